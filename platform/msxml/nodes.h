// The COM objects that stand for Xerces's nodes. They are made as they are asked for, and hold no content.

#pragma once

#include <xercesc/util/OutOfMemoryException.hpp>

#include <mutex>

#include "com/object.h"
#include "msxml/dom.h"
#include "msxml/tree.h"
#include "msxml/writer.h"

namespace hxlov::msxml {

/// Where a node is. A load gives the document a new tree; nodes that were handed out keep the old one.
struct Place {
    IXMLDOMDocument* document;
    std::mutex* mutex;  ///< The document's.
    Tree tree;
    DOMNode* node;
};

/// How a node that comes back as an argument is recognised.
struct IPlaced : Extends<IUnknown, "6B0F4C52-7D1E-4A39-9C55-2E8A41D7B306"_guid> {
    virtual const Place& place() const noexcept = 0;
};

/// The object for `node`, which is in the same tree as `neighbour`; null for null.
CComPtr<IXMLDOMNode> wrap(const Place& neighbour, DOMNode* node);
CComPtr<IXMLDOMNodeList> listChildren(const Place& parent);
/// Throws E_INVALIDARG unless `node` is in the same tree as `neighbour`.
DOMNode* unwrap(const Place& neighbour, IXMLDOMNode* node);

/// All that the kinds of node have in common.
template <class Kind>
class Node : public ComObject<Kind, IPlaced> {
public:
    explicit Node(Place place) noexcept : m_place(std::move(place)), m_owner(m_place.document) {}

    const Place& place() const noexcept override { return m_place; }

    HRESULT get_nodeName(BSTR* name) override {
        return method(name, [&] { return CComBSTR(nameOf(node())); });
    }
    HRESULT get_childNodes(IXMLDOMNodeList** children) override {
        return method(children, [&] { return listChildren(m_place); });
    }
    HRESULT get_firstChild(IXMLDOMNode** child) override {
        return handOut(child, [&] { return node().getFirstChild(); });
    }
    HRESULT get_nextSibling(IXMLDOMNode** sibling) override {
        return handOut(sibling, [&] { return node().getNextSibling(); });
    }
    HRESULT insertBefore(IXMLDOMNode* child, IXMLDOMNode* before, IXMLDOMNode** inserted) override {
        CComPtr<IXMLDOMNode> unwanted;
        return method(inserted ? inserted : unwanted.put(), [&] {
            node().insertBefore(unwrap(m_place, child), before ? unwrap(m_place, before) : nullptr);
            return child;
        });
    }
    HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** appended) override {
        return insertBefore(child, nullptr, appended);
    }
    HRESULT get_ownerDocument(IXMLDOMDocument** document) override {
        return falseIfNull(copyOut(m_owner, document), document);
    }
    HRESULT get_xml(BSTR* xml) override {
        return method(xml, [&] { return writeXml(node(), Layout::Exact); });
    }

protected:
    /// For the document, which must not keep itself alive.
    Node() = default;

    DOMNode& node() const noexcept { return *m_place.node; }

    /// Runs `body` under the document's lock, and turns Xerces's exceptions into ours.
    auto locked(auto body) const {
        const std::lock_guard lock(*m_place.mutex);
        try {
            return body();
        } catch (const xercesc::OutOfMemoryException&) {
            throw std::bad_alloc();
        } catch (const xercesc::DOMException& error) {
            throwError(E_INVALIDARG, textOf(error.getMessage()));
        }
    }

    HRESULT method(auto* out, auto body) const noexcept {
        return comMethod(out, [&] { return locked(body); });
    }

    /// A method whose result is the node that `find` gives.
    template <class Result>
    HRESULT handOut(Result** out, auto find) const noexcept {
        return falseIfNull(method(out, [&] { return tryQuery<Result>(wrap(m_place, find())); }), out);
    }

    Place m_place{};

private:
    static HRESULT falseIfNull(HRESULT hr, auto** out) noexcept { return SUCCEEDED(hr) && !*out ? S_FALSE : hr; }

    CComPtr<IXMLDOMDocument> m_owner;
};

}  // namespace hxlov::msxml
