#include "servant/ior_file.h"

#include <sys/stat.h>

#include <stdexcept>

#include "win32/files.h"
#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov::servant {

IorFile::IorFile(std::u16string path, std::string ior) : m_path(std::move(path)), m_ior(std::move(ior)) {
    if (replaceNativeFile(nativePath(m_path), m_ior, S_IRUSR | S_IWUSR) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot write " + toUtf8(m_path));
    }
}

IorFile::~IorFile() {
    try {
        std::string content;
        if (readPrivateFile(m_path, content, m_ior.size()) == ERROR_SUCCESS && content == m_ior) deleteFile(m_path);
    } catch (const std::bad_alloc&) {
        // The next host that starts a server clears the file away.
    }
}

}  // namespace hxlov::servant
