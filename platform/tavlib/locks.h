// Locks: between the threads of a process, and between processes.

#pragma once

#include <mutex>
#include <string_view>

#include "win32/file_lock.h"

namespace Tavlib301 {

/// The thread that holds it may take it again. Usually taken through std::lock_guard.
class CS_Wrapper {
public:
    void Lock() { m_mutex.lock(); }
    void Unlock() noexcept { m_mutex.unlock(); }

    void lock() { Lock(); }
    void unlock() noexcept { Unlock(); }

private:
    std::recursive_mutex m_mutex;
};

/// Held from a successful `lock` until the object is destroyed; see win32/file_lock.h.
class SFileLock {
public:
    /// Every lock is exclusive and covers the whole file, whatever is asked for.
    SFileLock(std::u16string_view path, int /*start*/, int /*length*/, bool /*exclusive*/) : m_lock(path) {}

    /// 0 when this object now holds the lock, else the system's error code. Does not wait.
    int lock() noexcept { return m_lock.tryLock(); }

private:
    hxlov::FileLock m_lock;
};

}  // namespace Tavlib301
