#include "xml/serializable.h"

#include "com/activation.h"
#include "msxml/dom.h"
#include "win32/text.h"

namespace hxlov {

HRESULT GetInterfaceIDs(std::span<const IID> map, ULONG* count, IID** ids) noexcept {
    if (!count || !ids) return E_POINTER;
    *count = 0;
    *ids = nullptr;
    if (map.empty()) return S_OK;

    *ids = static_cast<IID*>(CoTaskMemAlloc(map.size_bytes()));
    if (!*ids) return E_OUTOFMEMORY;
    std::uninitialized_copy(map.begin(), map.end(), *ids);
    *count = static_cast<ULONG>(map.size());
    return S_OK;
}

HRESULT SerializableBase::writeMembers(IXmlWriter* writer, IXmlSerializationContext* context) noexcept {
    if (!writer) return undescribed(E_INVALIDARG);
    return comMethod([&] { properties().SerializeMembers({*writer, context}); });
}

HRESULT SerializableBase::kindOfPath(LPCWSTR path, XmlValueKind* kind) noexcept {
    if (!kind) return undescribed(E_POINTER);
    *kind = xmlKindNone;
    return comMethod([&] {
        const auto text = textOf(path);
        if (text.empty()) {
            ResetMembers();
            *kind = xmlKindObject;
            return S_OK;
        }
        const auto found = properties().FindPropertyEntry(text);
        if (!found) return S_FALSE;
        *kind = found->handler.GetKind(found->member, text);
        return S_OK;
    });
}

HRESULT SerializableBase::notifyPath(LPCWSTR path) noexcept {
    return comMethod([&] {
        const auto text = textOf(path);
        if (text.empty()) return S_OK;
        const auto found = properties().FindPropertyEntry(text);
        if (!found) return S_FALSE;
        found->handler.Notify(found->member, text);
        return S_OK;
    });
}

HRESULT SerializableBase::loadPath(LPCWSTR path, const XmlValue& value) noexcept {
    return comMethod([&] {
        const auto text = textOf(path);
        const auto found = properties().FindPropertyEntry(text);
        if (!found) throw _com_error(E_UNEXPECTED);
        found->handler.Load(found->member, text, value);
    });
}

HRESULT SerializableBase::exchangeWithNode(IXMLDOMNode* node, bool load, IXmlSerializationContext* context) noexcept {
    // A node that is no element leaves the element null; another failure goes out with what the node left.
    return comMethod([&] { XmlSerialize(queryIfAny<IXMLDOMElement>(outside(node)), load, context); });
}

}  // namespace hxlov
