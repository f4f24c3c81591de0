#include "win32/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win32/paths.h"

namespace hxlov {

FileLock::FileLock(std::u16string_view path) : m_path(nativePath(path)) {}

FileLock::~FileLock() {
    if (!m_file || m_holder != getpid()) return;  // A forked child's copy is not the lock.
    if (m_file.isAt(m_path)) unlink(m_path.c_str());
}

LSTATUS FileLock::tryLock() noexcept {
    while (!m_file) {
        Descriptor file = Descriptor::open(m_path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
        struct stat status {};
        if (!file || fstat(file.get(), &status) != 0) return statusFromErrno(errno);
        if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) return ERROR_ACCESS_DENIED;
        if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            return errno == EWOULDBLOCK ? ERROR_LOCK_VIOLATION : statusFromErrno(errno);
        }
        // If the file was removed between the open and the lock, the lock on it excludes nobody.
        if (file.isAt(m_path)) m_file = std::move(file);
        m_holder = getpid();
    }
    return ERROR_SUCCESS;
}

}  // namespace hxlov
