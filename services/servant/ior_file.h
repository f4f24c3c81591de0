// The file through which the host finds this server. Whoever can read it can call the server.

#pragma once

#include <string>

namespace hxlov::servant {

class IorFile {
public:
    /// The file appears whole, and only its owner may read it. Throws std::runtime_error.
    IorFile(std::u16string path, std::string ior);
    IorFile(const IorFile&) = delete;
    IorFile& operator=(const IorFile&) = delete;
    /// Removes the file, unless a successor has written its own at the same path.
    ~IorFile();

private:
    std::u16string m_path;
    std::string m_ior;
};

}  // namespace hxlov::servant
