#include "win32/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "win32/descriptor.h"
#include "win32/environment.h"
#include "win32/paths.h"
#include "win32/text.h"
#include "win32/wildcard.h"

namespace hxlov {
namespace {

/// Without blocking, or a named pipe in a file's place would hold the caller for ever.
constexpr int kForReading = O_RDONLY | O_NONBLOCK;

bool isOwn(const struct stat& status) noexcept { return S_ISREG(status.st_mode) && status.st_uid == geteuid(); }

LSTATUS statusOfCall(int result) noexcept { return result == 0 ? ERROR_SUCCESS : statusFromErrno(errno); }

struct CloseDirectory {
    void operator()(DIR* directory) const noexcept { closedir(directory); }
};

}  // namespace

std::optional<FileStatus> fileStatus(std::u16string_view path) {
    struct stat status {};
    if (stat(nativePath(path).c_str(), &status) != 0) return std::nullopt;
    return FileStatus{S_ISDIR(status.st_mode), S_ISREG(status.st_mode), (status.st_mode & S_IXUSR) != 0};
}

bool isOwnFile(std::u16string_view path) {
    struct stat status {};
    return lstat(nativePath(path).c_str(), &status) == 0 && isOwn(status);
}

std::u16string temporaryDirectory() {
    std::u16string directory = environmentVariable(u"TMPDIR");
    if (directory.empty()) directory = u"/tmp";
    if (!isPathSeparator(directory.back())) directory += u'/';
    return directory;
}

std::u16string shortPathName(std::u16string_view path) {
    return fileStatus(path) ? toUtf16(nativePath(path)) : std::u16string();
}

LSTATUS listDirectory(std::u16string_view directory, std::u16string_view pattern, std::vector<std::u16string>& names) {
    names.clear();
    const std::string native = nativePath(directory);
    const std::unique_ptr<DIR, CloseDirectory> entries(opendir(native.c_str()));
    if (!entries) return statusFromErrno(errno);
    for (;;) {
        errno = 0;
        const dirent* const entry = readdir(entries.get());
        if (!entry) break;
        std::u16string name = toUtf16(entry->d_name);
        if (name != u"." && name != u".." && matchesWildcard(name, pattern)) names.push_back(std::move(name));
    }
    const LSTATUS status = statusFromErrno(errno);
    std::ranges::sort(names);
    return status;
}

LSTATUS readFileContent(std::u16string_view path, std::string& content, std::size_t limit) {
    const std::string native = nativePath(path);
    const Descriptor file = Descriptor::open(native, kForReading);
    return file ? file.readAll(content, limit) : statusFromErrno(errno);
}

LSTATUS readPrivateFile(std::u16string_view path, std::string& content, std::size_t limit) {
    const std::string native = nativePath(path);
    const Descriptor file = Descriptor::open(native, kForReading | O_NOFOLLOW);
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0) return statusFromErrno(errno);
    if (!isOwn(status) || (status.st_mode & (S_IWGRP | S_IWOTH))) return ERROR_ACCESS_DENIED;
    return file.readAll(content, limit);
}

LSTATUS replaceNativeFile(const std::string& nativePath, std::string_view content, mode_t permissions) {
    std::string draft = nativePath + ".XXXXXX";
    const Descriptor file(mkostemp(draft.data(), O_CLOEXEC));
    if (!file) return statusFromErrno(errno);

    LSTATUS status = file.writeAll(content);
    if (status == ERROR_SUCCESS) status = statusOfCall(fchmod(file.get(), permissions));
    if (status == ERROR_SUCCESS) status = statusOfCall(fsync(file.get()));
    if (status == ERROR_SUCCESS) status = statusOfCall(std::rename(draft.c_str(), nativePath.c_str()));
    if (status != ERROR_SUCCESS) unlink(draft.c_str());
    return status;
}

LSTATUS writeFileContent(std::u16string_view path, std::string_view content) {
    const std::string native = nativePath(path);
    char target[PATH_MAX];
    struct stat status {};
    if (!realpath(native.c_str(), target) || stat(target, &status) != 0) {
        return errno == ENOENT ? replaceNativeFile(native, content, S_IRUSR | S_IWUSR) : statusFromErrno(errno);
    }
    if (!S_ISREG(status.st_mode) || access(target, W_OK) != 0) return ERROR_ACCESS_DENIED;
    return replaceNativeFile(target, content, status.st_mode & ACCESSPERMS);
}

LSTATUS deleteFile(std::u16string_view path) {
    const std::string native = nativePath(path);
    for (;;) {
        // Holding the file's lock until it is gone keeps a FileLock from taking it meanwhile.
        const Descriptor file = Descriptor::open(native, kForReading | O_NOFOLLOW);
        if (!file && errno == ENOENT) return ERROR_FILE_NOT_FOUND;
        if (file && flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return ERROR_SHARING_VIOLATION;
        if (!file || file.isAt(native)) return statusOfCall(unlink(native.c_str()));
    }
}

}  // namespace hxlov
