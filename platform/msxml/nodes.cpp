#include "msxml/nodes.h"

#include <vector>

#include "msxml/characters.h"

namespace hxlov::msxml {
namespace {

class Element final : public Node<IXMLDOMElement> {
public:
    using Node::Node;

    HRESULT get_tagName(BSTR* name) override { return get_nodeName(name); }

    HRESULT getAttribute(LPCOLESTR name, VARIANT* value) override {
        const HRESULT hr = method(value, [&] {
            const DOMNode* const attribute = element().getAttributeNode(required(name));
            return attribute ? CComVariant(valueOf(*attribute)) : CComVariant(VT_NULL);
        });
        return SUCCEEDED(hr) && value->vt == VT_NULL ? S_FALSE : hr;
    }

    HRESULT setAttribute(LPCOLESTR name, VARIANT value) override {
        return comMethod([&] {
            const CComVariant text = changeType(value, VT_BSTR);
            locked([&] { element().setAttribute(validName(name), carried(text.bstrVal)); });
        });
    }

private:
    xercesc::DOMElement& element() const noexcept { return static_cast<xercesc::DOMElement&>(node()); }
};

template <class Kind>
class DataNode final : public Node<Kind> {
public:
    using Node<Kind>::Node;

    HRESULT get_data(BSTR* data) override {
        return this->method(data, [&] { return CComBSTR(valueOf(this->node())); });
    }
};

class NodeList final : public ComObject<IXMLDOMNodeList> {
public:
    explicit NodeList(const Place& parent) {
        for (DOMNode* child = parent.node->getFirstChild(); child; child = child->getNextSibling()) {
            m_nodes.push_back(wrap(parent, child));
        }
    }

    HRESULT get_item(LONG index, IXMLDOMNode** node) override {
        if (index >= 0 && index < std::ssize(m_nodes)) return copyOut(m_nodes[index], node);
        return SUCCEEDED(copyOut(nullptr, node)) ? S_FALSE : E_POINTER;
    }

    HRESULT get_length(LONG* length) override { return copyOut(static_cast<LONG>(m_nodes.size()), length); }

private:
    std::vector<CComPtr<IXMLDOMNode>> m_nodes;
};

}  // namespace

CComPtr<IXMLDOMNode> wrap(const Place& neighbour, DOMNode* node) {
    if (!node) return {};
    Place place = neighbour;
    place.node = node;
    switch (node->getNodeType()) {
        case DOMNode::ELEMENT_NODE: return make<Element>(std::move(place));
        case DOMNode::TEXT_NODE: return make<DataNode<IXMLDOMText>>(std::move(place));
        case DOMNode::CDATA_SECTION_NODE: return make<DataNode<IXMLDOMCDATASection>>(std::move(place));
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            return make<DataNode<IXMLDOMProcessingInstruction>>(std::move(place));
        default: return make<DataNode<IXMLDOMCharacterData>>(std::move(place));
    }
}

CComPtr<IXMLDOMNodeList> listChildren(const Place& parent) { return make<NodeList>(parent); }

DOMNode* unwrap(const Place& neighbour, IXMLDOMNode* node) {
    const auto placed = tryQuery<IPlaced>(node);
    // Another document's tree is not ours to look at: its lock is not held.
    if (!placed || placed->place().document != neighbour.document || placed->place().tree != neighbour.tree) {
        throwError(E_INVALIDARG, u"The node does not belong to this document.");
    }
    return placed->place().node;
}

}  // namespace hxlov::msxml
