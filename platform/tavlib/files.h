// The file system, and reading a text file line by line. An SFile is for one thread at a time.

#pragma once

#include <stdexcept>
#include <vector>

#include "tavlib/wide_string.h"

namespace Tavlib301 {

struct SFileSysException : std::runtime_error {
    using runtime_error::runtime_error;
};

struct SFileException : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The tests follow links, and are false for a path that does not exist.
struct SFileSys {
    static bool exists(std::u16string_view path);
    static bool isDir(std::u16string_view path);
    static bool isFile(std::u16string_view path);
    static bool HasOwnerExePermission(std::u16string_view path);

    /// With a separator at its end.
    static SWCharString getTempDirname();

    /// The sorted names in `directory` that match `pattern` without regard to case. Throws SFileSysException.
    static std::vector<SWCharString> listing(std::u16string_view directory, std::u16string_view pattern);
};

/// Reads UTF-8, or UTF-16 (little-endian) after a byte order mark. Lines end with LF or CR LF.
class SFile {
public:
    /// For reading; others may use the file meanwhile. Throws SFileException, also above 64 MiB.
    void open(std::u16string_view path);
    void close() noexcept;

    bool eof() const noexcept { return m_next >= m_text.size(); }
    /// Without the line's end. Throws SFileException when there is no line left.
    SWCharString readLine();

private:
    std::u16string m_text;
    std::size_t m_next = 0;
};

}  // namespace Tavlib301
