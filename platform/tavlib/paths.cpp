#include "tavlib/paths.h"

#include "win32/paths.h"

namespace Tavlib301 {

void AppendSlashToDir(std::u16string& directory) {
    if (!directory.empty() && !hxlov::isPathSeparator(directory.back())) directory += u'\\';
}

void StripSlashOffDirEnd(std::u16string& directory) {
    if (directory.size() > 1 && hxlov::isPathSeparator(directory.back())) directory.pop_back();
}

SWCharString GetParentLevelDir(std::u16string_view path) {
    std::u16string component(path);
    StripSlashOffDirEnd(component);
    return SplitPathEx(component).directory;
}

SPathParts SplitPathEx(std::u16string_view path) {
    const hxlov::PathParts parts = hxlov::splitPath(path);
    return {hxlov::concat(parts.drive, parts.directory), parts.name, parts.extension};
}

}  // namespace Tavlib301
