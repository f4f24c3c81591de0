// Any UTF-16 text as the content of an element, and back.
//
// XML cannot carry most control characters, U+FFFE, U+FFFF or half a surrogate pair, and a parser changes CR. So a
// tilde escapes them: "~@" to "~_" are U+0000 to U+001F, "~uD800" is any one unit, and "~~" is the tilde itself.
// The rows of a list cross the wire in these texts, so both directions work on runs of characters.

#pragma once

#include <optional>
#include <string>

#include "com/bstr.h"

namespace hxlov::engine {

/// Appends UTF-8, with the characters of markup as entities.
void appendEncodedText(std::string& out, std::u16string_view text);

/// The text of content that an XML parser has read, which is thus well-formed UTF-8. Nothing for a bad escape.
std::optional<CComBSTR> decodeText(std::string_view content);

}  // namespace hxlov::engine
