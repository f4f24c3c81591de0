// Files and folders, named by the paths of paths.h. Any thread may call these functions.

#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/errors.h"

namespace hxlov {

struct FileStatus {
    bool isDirectory;
    bool isRegularFile;
    bool ownerMayExecute;
};

/// Of what `path` leads to, through links. Nothing when it does not exist.
std::optional<FileStatus> fileStatus(std::u16string_view path);

/// Whether `path` is itself a regular file, not a link to one, and belongs to the current user.
bool isOwnFile(std::u16string_view path);

/// $TMPDIR, or else /tmp, with a separator at its end.
std::u16string temporaryDirectory();

/// The short form of a path is its native form; empty when it does not exist.
std::u16string shortPathName(std::u16string_view path);

/// The sorted names in `directory` that match `pattern` ("*" and "?") without regard to case.
LSTATUS listDirectory(std::u16string_view directory, std::u16string_view pattern, std::vector<std::u16string>& names);

/// The whole file. More than `limit` bytes is ERROR_FILE_TOO_LARGE.
LSTATUS readFileContent(std::u16string_view path, std::string& content, std::size_t limit);

/// As readFileContent, for a file that nobody else can have written. A link, anything but a regular
/// file, another user's file and a file that others may write are ERROR_ACCESS_DENIED.
LSTATUS readPrivateFile(std::u16string_view path, std::string& content, std::size_t limit);

/// Gives the file new content and permissions in one step: a reader finds the old file or the new one, whole.
LSTATUS replaceNativeFile(const std::string& nativePath, std::string_view content, mode_t permissions);

/// As replaceNativeFile, through links. A file keeps its permissions, and a new one is its owner's alone. Anything
/// but a regular file that may be written is ERROR_ACCESS_DENIED.
LSTATUS writeFileContent(std::u16string_view path, std::string_view content);

/// Removes a file, or a link itself. A file that a FileLock holds stays, with ERROR_SHARING_VIOLATION.
LSTATUS deleteFile(std::u16string_view path);

}  // namespace hxlov
