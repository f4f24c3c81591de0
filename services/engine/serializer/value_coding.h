// A VARIANT that holds no object as the content of an element, and back, bit for bit.

#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "com/variant.h"

namespace hxlov::engine {

void appendEncodedValue(std::string& out, const VARIANT& value);

/// Nothing when `content` is not a value of that type.
std::optional<CComVariant> decodeValue(std::string_view content, VARTYPE type);

/// The shortest text that reads back as `number`.
void appendNumber(std::string& out, auto number) {
    char digits[32];
    out.append(digits, static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits));
}

/// Whether the whole of `text` is a number in the range of the type.
bool parseNumber(std::string_view text, auto& number) noexcept {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace hxlov::engine
