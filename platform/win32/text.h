// UTF-16 text: conversion to and from the ANSI code page, which is UTF-8, and letter case.
//
// Nothing here depends on the process's C locale, and everything may be called from any thread.

#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace hxlov {

/// Ill-formed input (a lone surrogate, a stray byte) becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
std::u16string toUtf16(std::string_view text);

/// The text that `text` points to; a null pointer is the empty text.
constexpr std::u16string_view textOf(LPCWSTR text) noexcept { return text ? text : std::u16string_view(); }

/// `number` in decimal.
std::u16string toText(std::integral auto number) { return toUtf16(std::to_string(number)); }

/// The pieces, joined: concat(u"no table ", alias).
template <std::convertible_to<std::u16string_view>... Pieces>
std::u16string concat(const Pieces&... pieces) {
    std::u16string text;
    (text.append(std::u16string_view(pieces)), ...);
    return text;
}

/// Case mapping is one character to one character, so the length never changes.
std::u16string toLower(std::u16string_view text);
WCHAR toUpper(WCHAR character) noexcept;

/// Negative, zero or positive, comparing without regard to case.
int compareNoCase(std::u16string_view left, std::u16string_view right) noexcept;

inline bool equalsNoCase(std::u16string_view left, std::u16string_view right) noexcept {
    return left.size() == right.size() && compareNoCase(left, right) == 0;
}

bool isSpace(WCHAR character) noexcept;

/// `text` without the white space at its ends.
std::u16string_view trimmed(std::u16string_view text) noexcept;

/// The pieces of `text` between any of the `separators`, without the empty ones. They point into `text`.
std::vector<std::u16string_view> split(std::u16string_view text, std::u16string_view separators);

}  // namespace hxlov
