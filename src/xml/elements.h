// Small steps on one DOM element. Failures are thrown as _com_error; a null element is E_POINTER.
//
// Only direct children count, and names are compared with regard to case.

#pragma once

#include <string_view>
#include <vector>

#include "msxml/dom.h"

namespace hxlov {

inline bool IsEmpty(LPCWSTR text) noexcept { return !text || !*text; }

/// The first child element of that name, or null.
CComPtr<IXMLDOMElement> FindChildElement(IXMLDOMElement* element, LPCWSTR name);
bool HasChildElement(IXMLDOMElement* element, LPCWSTR name);
/// All child elements, or all of that name, in document order.
std::vector<CComPtr<IXMLDOMElement>> childElements(IXMLDOMElement* element);
std::vector<CComPtr<IXMLDOMElement>> childElements(IXMLDOMElement* element, LPCWSTR name);

/// A new element of the document of `parent`, not yet appended.
CComPtr<IXMLDOMElement> newElement(IXMLDOMElement* parent, LPCWSTR name);
void appendChild(IXMLDOMElement* parent, IXMLDOMNode* child);

/// Null when there is no such attribute.
CComBSTR attributeOf(IXMLDOMElement* element, LPCWSTR name);
void setAttribute(IXMLDOMElement* element, LPCWSTR name, std::u16string_view text);

/// The first text among the children, wherever it stands, or null.
CComPtr<IXMLDOMText> GetFirstTextChild(IXMLDOMElement* element);
/// The data of the very first child when that is a text; null otherwise.
CComBSTR leadingText(IXMLDOMElement* element);
/// A null text appends an empty node.
void appendText(IXMLDOMElement* element, BSTR text);

/// The data of the first CDATA section among the children, or null.
CComBSTR ReadCDATA(IXMLDOMElement* element);
/// Appends a section, unless `text` is null.
void WriteCDATA(IXMLDOMElement* element, LPCWSTR text);

}  // namespace hxlov
