// From a tree to XML text. Xerces's own serializer recurses, and so would overflow the stack on a deep document.

#pragma once

#include <string>

#include "msxml/tree.h"

namespace hxlov::msxml {

enum class Layout {
    Exact,
    Indented,  ///< The children of a node that holds no text each have a line of their own.
};

/// `top` and all below it. Throws E_FAIL for an XML declaration that does not stand first in its document.
std::u16string writeXml(const DOMNode& top, Layout layout);

}  // namespace hxlov::msxml
