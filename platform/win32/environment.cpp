#include "win32/environment.h"

#include <algorithm>
#include <cstdlib>

#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr std::u16string_view kPath = u"PATH";

bool holdsNul(std::u16string_view text) noexcept { return text.find(u'\0') != text.npos; }

/// Empty items, which a shell reads as the current folder, are dropped.
std::string nativePathList(std::u16string_view list) {
    std::string native;
    for (const std::u16string_view folder : split(list, u";")) {
        if (!native.empty()) native += ':';
        native += nativePath(folder);
    }
    return native;
}

}  // namespace

std::u16string environmentVariable(std::u16string_view name) {
    const char* const found = holdsNul(name) ? nullptr : std::getenv(toUtf8(name).c_str());
    std::u16string value = toUtf16(found ? found : "");
    if (name == kPath) std::ranges::replace(value, u':', u';');
    return value;
}

bool setEnvironmentVariable(std::u16string_view name, std::u16string_view value) {
    if (holdsNul(name) || holdsNul(value)) return false;
    return setenv(toUtf8(name).c_str(), (name == kPath ? nativePathList(value) : toUtf8(value)).c_str(), 1) == 0;
}

}  // namespace hxlov
