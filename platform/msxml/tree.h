// A Xerces document. Its nodes lie in its own memory pool, so it is freed without recursion however deep it is.

#pragma once

#include <xercesc/dom/DOM.hpp>

#include <memory>

#include "win32/text.h"

namespace hxlov::msxml {

using xercesc::DOMNode;
using Tree = std::shared_ptr<xercesc::DOMDocument>;

inline Tree adoptTree(xercesc::DOMDocument* document) {
    return {document, [](xercesc::DOMDocument* owned) { owned->release(); }};
}

inline Tree emptyTree() { return adoptTree(xercesc::DOMImplementation::getImplementation()->createDocument()); }

inline std::u16string_view nameOf(const DOMNode& node) noexcept { return textOf(node.getNodeName()); }
inline std::u16string_view valueOf(const DOMNode& node) { return textOf(node.getNodeValue()); }

}  // namespace hxlov::msxml
