// The settings with which the host starts and finds its server.
//
// They are read again before every start. Most stay texts, since the server gets them as they were written.

#pragma once

#include <string>

namespace hxlov {

struct ServerSettings {
    /// Reads HXConfig.xml. Whatever cannot be read takes its default, except that `classpath` and
    /// `orbPort` keep their values when the file leaves them empty.
    void readConfig();

    /// For when there is no usable file. Replaces everything but `orbPort`.
    void setDefaults();

    std::u16string classpath;  ///< As cleanPathList leaves it; may be empty.
    std::u16string javaExecutable;
    std::u16string iorFile;            ///< <directory>\<this process's id>.IOR
    std::u16string javaServerTimeout;  ///< Seconds without a call, after which the server ends.
    std::u16string numberOfThreads;
    std::u16string orbPort;  ///< Empty unless configured.
    std::u16string jvmMaxHeap;
    std::u16string jvmMinHeap;
    int startupTimeout = 0;  ///< Seconds to wait for the IOR file.
};

}  // namespace hxlov
