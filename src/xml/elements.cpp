#include "xml/elements.h"

#include "com/calls.h"
#include "xml/arguments.h"

namespace hxlov {
namespace {

CComPtr<IXMLDOMNode> firstChild(IXMLDOMElement* element) {
    return get(outside(given(element, "pEl != NULL")), &IXMLDOMNode::get_firstChild);
}

CComPtr<IXMLDOMDocument> documentOf(IXMLDOMElement* element) {
    return get(outside(given(element, "pEl")), &IXMLDOMNode::get_ownerDocument);
}

/// Null when the node is of another kind.
template <class Kind>
CComPtr<Kind> nodeAs(IXMLDOMNode* node) {
    return queryIfAny<Kind>(outside(node));
}

/// The first child of that kind for which `accept` holds, or null.
template <class Kind>
CComPtr<Kind> findChild(IXMLDOMElement* element, std::predicate<Kind*> auto accept) {
    for (auto node = firstChild(element); node; node = get(outside(node), &IXMLDOMNode::get_nextSibling)) {
        if (auto child = nodeAs<Kind>(node); child && accept(child.get())) return child;
    }
    return {};
}

bool isNamed(IXMLDOMElement* element, LPCWSTR name) {
    return get(outside(element), &IXMLDOMElement::get_tagName) == name;
}

}  // namespace

CComPtr<IXMLDOMElement> FindChildElement(IXMLDOMElement* element, LPCWSTR name) {
    given(name, "pwzName");
    return findChild<IXMLDOMElement>(element, [&](IXMLDOMElement* child) { return isNamed(child, name); });
}

bool HasChildElement(IXMLDOMElement* element, LPCWSTR name) { return FindChildElement(element, name) != nullptr; }

std::vector<CComPtr<IXMLDOMElement>> childElements(IXMLDOMElement* element) {
    std::vector<CComPtr<IXMLDOMElement>> children;
    findChild<IXMLDOMElement>(element, [&](IXMLDOMElement* child) {
        children.emplace_back(child);
        return false;
    });
    return children;
}

std::vector<CComPtr<IXMLDOMElement>> childElements(IXMLDOMElement* element, LPCWSTR name) {
    given(name, "pwzItemName");
    auto children = childElements(element);
    std::erase_if(children, [&](IXMLDOMElement* child) { return !isNamed(child, name); });
    return children;
}

CComPtr<IXMLDOMElement> newElement(IXMLDOMElement* parent, LPCWSTR name) {
    return get(outside(documentOf(parent)), &IXMLDOMDocument::createElement, given(name, "pwzName"));
}

void appendChild(IXMLDOMElement* parent, IXMLDOMNode* child) {
    call(outside(given(parent, "pParentEl")), &IXMLDOMNode::appendChild, child, nullptr);
}

CComBSTR attributeOf(IXMLDOMElement* element, LPCWSTR name) {
    const CComVariant value = get(outside(given(element, "pEl")), &IXMLDOMElement::getAttribute, name);
    return CComBSTR::copyOf(value.vt == VT_BSTR ? value.bstrVal : nullptr);
}

void setAttribute(IXMLDOMElement* element, LPCWSTR name, std::u16string_view text) {
    call(outside(given(element, "pEl")), &IXMLDOMElement::setAttribute, name, CComVariant(text));
}

CComPtr<IXMLDOMText> GetFirstTextChild(IXMLDOMElement* element) {
    return findChild<IXMLDOMText>(element, [](IXMLDOMText*) { return true; });
}

CComBSTR leadingText(IXMLDOMElement* element) {
    const auto text = nodeAs<IXMLDOMText>(firstChild(element));
    return text ? get(outside(text), &IXMLDOMCharacterData::get_data) : CComBSTR();
}

void appendText(IXMLDOMElement* element, BSTR text) {
    appendChild(element, get(outside(documentOf(element)), &IXMLDOMDocument::createTextNode, text));
}

CComBSTR ReadCDATA(IXMLDOMElement* element) {
    const auto children = get(outside(given(element, "pEl")), &IXMLDOMNode::get_childNodes);
    const LONG count = get(outside(children), &IXMLDOMNodeList::get_length);
    for (LONG index = 0; index < count; ++index) {
        const auto section = nodeAs<IXMLDOMCDATASection>(get(outside(children), &IXMLDOMNodeList::get_item, index));
        if (section) return get(outside(section), &IXMLDOMCharacterData::get_data);
    }
    return {};
}

void WriteCDATA(IXMLDOMElement* element, LPCWSTR text) {
    if (!text) return;
    appendChild(element, get(outside(documentOf(element)), &IXMLDOMDocument::createCDATASection, CComBSTR(text)));
}

}  // namespace hxlov
