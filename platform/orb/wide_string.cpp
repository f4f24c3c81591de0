#include "orb/wide_string.h"

namespace hxlov::orb {

std::wstring toWide(std::u16string_view text) { return {text.begin(), text.end()}; }

std::u16string fromWide(const wchar_t* text) {
    const std::wstring_view units = text ? text : L"";
    return {units.begin(), units.end()};
}

}  // namespace hxlov::orb
