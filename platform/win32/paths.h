// Paths as text. Nothing here touches the file system.
//
// A path may use "\" and "/" alike, and may begin with the drive "C:", which is the root. It is
// translated at the system call; the paths that this folder hands out are native.

#pragma once

#include <string>
#include <string_view>

#include "win32/types.h"

namespace hxlov {

inline constexpr std::u16string_view kPathSeparators = u"\\/";

constexpr bool isPathSeparator(WCHAR character) noexcept { return character == u'\\' || character == u'/'; }

/// `path` as the system's calls take it. A path that holds a NUL names no file, and becomes empty.
std::string nativePath(std::u16string_view path);

/// The pieces of a path; joined, they are the path again. They point into it.
struct PathParts {
    std::u16string_view drive;      ///< "C:"
    std::u16string_view directory;  ///< Up to and including the last separator.
    std::u16string_view name;
    std::u16string_view extension;  ///< From the name's last dot on.
};

PathParts splitPath(std::u16string_view path) noexcept;

}  // namespace hxlov
