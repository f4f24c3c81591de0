// A lock on a file, which one object in all processes holds at a time.
//
// It ends with the object or with its process, however that ends; no program that the process starts
// keeps it alive. The file is empty, exists only to be locked, and is removed when the lock is released.

#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "win32/descriptor.h"

namespace hxlov {

class FileLock {
public:
    explicit FileLock(std::u16string_view path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    /// Does not wait: ERROR_LOCK_VIOLATION while someone else holds the lock. A link at the path, or
    /// another user's file, is ERROR_ACCESS_DENIED.
    LSTATUS tryLock() noexcept;

private:
    std::string m_path;
    Descriptor m_file;  ///< Open while the lock is held.
    pid_t m_holder = 0;
};

}  // namespace hxlov
