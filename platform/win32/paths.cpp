#include "win32/paths.h"

#include <algorithm>

#include "win32/text.h"

namespace hxlov {

std::string nativePath(std::u16string_view path) {
    if (path.find(u'\0') != path.npos) return {};
    std::string native = toUtf8(path);
    std::ranges::replace(native, '\\', '/');
    if (equalsNoCase(splitPath(path).drive, u"C:")) native.replace(0, native[2] == '/' ? 3 : 2, 1, '/');
    return native;
}

PathParts splitPath(std::u16string_view path) noexcept {
    const auto take = [&path](std::size_t count) {
        const std::u16string_view piece = path.substr(0, count);
        path.remove_prefix(piece.size());
        return piece;
    };
    PathParts parts;
    if (path.size() >= 2 && path[1] == u':' && !isPathSeparator(path[0])) parts.drive = take(2);
    if (const auto last = path.find_last_of(kPathSeparators); last != path.npos) parts.directory = take(last + 1);
    parts.name = take(path.rfind(u'.'));
    parts.extension = path;
    return parts;
}

}  // namespace hxlov
