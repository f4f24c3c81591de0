/*
 * Checks text and names before they reach Xerces, and throws E_INVALIDARG for what XML 1.0 cannot
 * hold; what passes is handed back as a NUL-terminated pointer.
 */
#include "msxml/characters.h"

#include <xercesc/util/XMLChar.hpp>

#include <cstdio>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov::msxml {
namespace {

using xercesc::XMLChar1_0;

/// The error names the character but not the text, which may be a secret.
[[noreturn]] void refuse(WCHAR character) {
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", character);
    throwError(E_INVALIDARG, concat(u"XML cannot carry the character ", toUtf16(code), u"."));
}

}  // namespace

LPCWSTR carried(BSTR text, std::initializer_list<std::u16string_view> unescapable) {
    const std::u16string_view all = viewOf(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (XMLChar1_0::isXMLChar(all[i])) continue;
        // A character above U+FFFF takes two units, neither valid alone: U+1F600 is D83D DE00. The
        // pair is accepted together and its second half skipped; a lone surrogate is refused.
        const bool startsPair = i + 1 < all.size() && all[i + 1] != 0 && XMLChar1_0::isXMLChar(all[i], all[i + 1]);
        if (!startsPair) refuse(all[i]);
        ++i;
    }
    for (const std::u16string_view piece : unescapable) {
        if (all.find(piece) == std::u16string_view::npos) continue;
        if (piece.size() == 1) refuse(piece.front());
        throwError(E_INVALIDARG, concat(u"XML cannot carry \"", piece, u"\" in such a node."));
    }
    // An embedded NUL was refused above, so a reader that stops at the terminator still sees the
    // whole text.
    return text ? text : u"";
}

LPCWSTR validName(LPCWSTR name) {
    const std::u16string_view text = textOf(name);
    if (text.empty() || !XMLChar1_0::isValidName(name, text.size())) {
        throwError(E_INVALIDARG, concat(u"\"", text, u"\" is not an XML name."));
    }
    return name;
}

}  // namespace hxlov::msxml
