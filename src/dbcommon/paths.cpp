/*
 * Tests Windows paths and turns a relative one into a full one. ResolveRelativePath hands back
 * full paths unchanged, puts the starting directory on a drive, and has resolvedComponents merge
 * the folder names of both before it joins them again.
 */
#include "dbcommon/paths.h"

#include <vector>

#include "diagnostics/log_source.h"
#include "tavlib/files.h"
#include "win32/paths.h"
#include "win32/system.h"

namespace hxlov {
namespace {

using Tavlib301::SFileSys;

constexpr LogSource kLog{"dbdllcommon"};

// A relative path that begins with a separator starts at the root, so the directory's own names
// are left out.
std::vector<std::u16string_view> resolvedComponents(std::u16string_view relative, std::u16string_view directory) {
    std::vector<std::u16string_view> components;
    if (relative.find_first_of(kPathSeparators) != 0) components = split(directory, kPathSeparators);
    for (const std::u16string_view piece : split(relative, kPathSeparators)) {
        if (piece == u"..") {
            // A ".." above the root is dropped: "..\..\b" seen from "\a" gives just "b".
            if (!components.empty()) components.pop_back();
        } else if (piece != u".") {
            components.push_back(piece);
        }
    }
    return components;
}

}  // namespace

bool IsWindowsNT() noexcept {
    OSVERSIONINFOW version{};
    // GetVersionExW fails unless the size is filled in first.
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::u16string GetTempDirectory() { return SFileSys::getTempDirname(); }

bool PathExists(std::u16string_view path, bool& isDirectory) {
    if (!SFileSys::exists(path)) {
        isDirectory = false;
        return false;
    }
    try {
        isDirectory = SFileSys::isDir(path);
    } catch (const Tavlib301::SFileSysException&) {
        // It exists all the same; only what it is could not be told.
        kLog.assertionFailed("false");
    }
    return true;
}

bool IsRelativePath(std::u16string_view path) noexcept {
    // The colon may stand anywhere, so "C:x" is not relative either.
    return !trimmed(path).starts_with(u"\\\\") && path.find(u':') == path.npos;
}

std::u16string ResolveRelativePath(std::u16string_view relativePath, std::u16string_view startingDirectory) {
    if (relativePath.empty() || !IsRelativePath(relativePath)) return std::u16string(relativePath);

    const std::u16string_view relative = trimmed(relativePath);
    const std::u16string_view given = trimmed(startingDirectory);
    const std::u16string onDrive = concat(given.starts_with(u'/') ? u"C:" : u"", given);
    kLog.assertThat(!IsRelativePath(onDrive), "!IsRelativePath (startingDirectory)");
    // The closing separator makes the last folder part of the directory; without it the split
    // could take that folder for a file name.
    const std::u16string start = concat(onDrive, u"\\");

    const PathParts parts = splitPath(start);
    const std::vector<std::u16string_view> components = resolvedComponents(relative, parts.directory);
    // A start without a drive ends here, and so does a path whose names cancel out, such as ".."
    // seen from "C:\a". The caller then gets the trimmed text.
    if (!kLog.assertThat(!parts.drive.empty() && !components.empty(), "false")) return std::u16string(relative);

    std::u16string result(parts.drive);
    for (const std::u16string_view component : components) result += concat(u"\\", component);
    // A path of blanks trims to nothing, and back() needs a character.
    if (!relative.empty() && isPathSeparator(relative.back())) result += u'\\';
    return result;
}

}  // namespace hxlov
