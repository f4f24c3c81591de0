// Identifiers of classes, interfaces and type libraries, and their text form.

#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "win32/types.h"

// 128 bits, split as in the text form: the first three groups are numbers, while the last two are
// the eight bytes of Data4 in order.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];

    // Compares field by field in declared order, and supplies equality too.
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};

namespace hxlov {

/// Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", with or without braces around it.
constexpr std::optional<GUID> parseGuid(std::string_view text) noexcept {
    // A single brace stays in place and fails the length check.
    if (text.starts_with('{') && text.ends_with('}')) text = text.substr(1, text.size() - 2);
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() != kShape.size()) return std::nullopt;

    // 32 hexadecimal digits, 16 to each half; hyphens are not counted.
    std::uint64_t halves[2] = {};
    for (std::size_t i = 0, digits = 0; i < text.size(); ++i) {
        if (kShape[i] == '-' && text[i] == '-') continue;
        const std::size_t digit = std::string_view("0123456789abcdefABCDEF").find(text[i]);
        // Refuses a digit where a hyphen belongs, and anything but a digit elsewhere.
        if (kShape[i] == '-' || digit == std::string_view::npos) return std::nullopt;
        std::uint64_t& half = halves[digits++ / 16];
        // Upper-case letters come six places after their lower-case twins: 'B' is found at 17 and
        // counts as 11.
        half = half << 4 | (digit < 16 ? digit : digit - 6);
    }
    GUID guid{
        static_cast<DWORD>(halves[0] >> 32), static_cast<WORD>(halves[0] >> 16), static_cast<WORD>(halves[0]), {}};
    // Highest byte first, so a text ending in "46" gives Data4[7] = 0x46.
    for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<BYTE>(halves[1] >> (56 - 8 * i));
    return guid;
}

/// The registry's form: braced, in upper case.
std::u16string toText(REFGUID guid);

}  // namespace hxlov

/// A malformed literal does not compile.
consteval GUID operator""_guid(const char* text, std::size_t length) {
    // On an empty result value() throws, which a constant expression cannot do.
    return hxlov::parseGuid({text, length}).value();
}
