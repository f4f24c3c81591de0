// From XML 1.0 text to a tree. A document type declaration is refused, so nothing but the given bytes is ever read.

#pragma once

#include <string>
#include <string_view>

#include "msxml/dom.h"
#include "msxml/tree.h"

namespace hxlov::msxml {

/// What the parser throws, and a document remembers. The default stands for a success.
struct ParseFailure {
    HRESULT code = S_OK;
    std::u16string reason;
    LONG line = 0;
    LONG column = 0;
};

/// In the encoding that the bytes themselves declare.
Tree parseBytes(std::string_view bytes, bool preserveWhiteSpace);
/// A declared encoding is ignored.
Tree parseText(std::u16string_view text, bool preserveWhiteSpace);

}  // namespace hxlov::msxml
