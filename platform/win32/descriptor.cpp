#include "win32/descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace hxlov {

Descriptor::~Descriptor() {
    if (*this) close(m_descriptor);
}

Descriptor Descriptor::open(const std::string& nativePath, int flags, mode_t mode) noexcept {
    return Descriptor(
        static_cast<int>(TEMP_FAILURE_RETRY(::open(nativePath.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode))));
}

bool Descriptor::isAt(const std::string& nativePath) const noexcept {
    struct stat opened {};
    struct stat named {};
    return fstat(m_descriptor, &opened) == 0 && lstat(nativePath.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

LSTATUS Descriptor::readAll(std::string& content, std::size_t limit) const {
    content.clear();
    std::array<char, 8192> buffer;
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(m_descriptor, buffer.data(), buffer.size()))) {
        if (count < 0) return statusFromErrno(errno);
        if (content.size() + count > limit) return ERROR_FILE_TOO_LARGE;
        content.append(buffer.data(), count);
    }
    return ERROR_SUCCESS;
}

LSTATUS Descriptor::writeAll(std::string_view content) const noexcept {
    while (!content.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(m_descriptor, content.data(), content.size()));
        if (count < 0) return statusFromErrno(errno);
        content.remove_prefix(count);
    }
    return ERROR_SUCCESS;
}

}  // namespace hxlov
