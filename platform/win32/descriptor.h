// An open file descriptor, for the code that stands directly on the system's calls.

#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>

#include "win32/errors.h"

namespace hxlov {

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) noexcept : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~Descriptor();

    /// As open(2), but no program that this process starts inherits the result. A failure leaves errno set.
    static Descriptor open(const std::string& nativePath, int flags, mode_t mode = 0) noexcept;

    explicit operator bool() const noexcept { return m_descriptor >= 0; }
    int get() const noexcept { return m_descriptor; }

    /// Whether the open file is the one that has this name now.
    bool isAt(const std::string& nativePath) const noexcept;

    /// Reads to the end of the file. More than `limit` bytes is ERROR_FILE_TOO_LARGE.
    LSTATUS readAll(std::string& content, std::size_t limit) const;
    LSTATUS writeAll(std::string_view content) const noexcept;

private:
    int m_descriptor = -1;
};

}  // namespace hxlov
