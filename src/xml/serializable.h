// The mix-in that makes a COM class serialisable in both forms. It lies on a ComObject whose interface map has
// IXmlEventHandler, IHXXmlSerializer and IXmlSerializable, and asks three things of the class:
//
//     class Table final : public Serializable<ComObject<ITable, IXmlEventHandler, IHXXmlSerializer, IXmlSerializable>>
//     {
//         std::u16string_view xmlClassName() const override { return u"HXEngine.Table"; }
//         Properties properties() override {
//             static const PropertyMap<Table> map{{u"Name", &Table::m_name}};
//             return map.of(*this);
//         }
//         void XmlSerialize(IXMLDOMElement* element, bool load, IXmlSerializationContext* context) override;
//     };

#pragma once

#include "com/object.h"
#include "xml/property_map.h"

struct IXMLDOMElement;

namespace hxlov {

/// The version of every class's XML form.
inline constexpr WCHAR kXmlFormVersion[] = u"2";

/// Hands out a copy of `map` that the caller frees with CoTaskMemFree; null for an empty one.
HRESULT GetInterfaceIDs(std::span<const IID> map, ULONG* count, IID** ids) noexcept;

/// What the mix-in asks of a class, and the part of its work that is the same for all of them.
class SerializableBase {
protected:
    ~SerializableBase() = default;

    /// The type name by which an object creator knows the class.
    virtual std::u16string_view xmlClassName() const = 0;
    /// The members that make up the stream form.
    virtual Properties properties() = 0;
    /// Writes or reads the DOM form, and throws what fails. The element and the context may be null.
    virtual void XmlSerialize(IXMLDOMElement* element, bool load, IXmlSerializationContext* context) = 0;
    /// Runs before the stream form is read into the object.
    virtual void ResetMembers() { properties().ResetMembers(); }

    HRESULT writeMembers(IXmlWriter* writer, IXmlSerializationContext* context) noexcept;
    HRESULT kindOfPath(LPCWSTR path, XmlValueKind* kind) noexcept;
    HRESULT notifyPath(LPCWSTR path) noexcept;
    HRESULT loadPath(LPCWSTR path, const XmlValue& value) noexcept;
    HRESULT exchangeWithNode(IXMLDOMNode* node, bool load, IXmlSerializationContext* context) noexcept;
};

template <class Object>
class Serializable : public Object, protected SerializableBase {
public:
    using Object::Object;

    // IHXXmlSerializer
    HRESULT GetClassName(BSTR* name) override {
        return comMethod(name, [&] { return xmlClassName(); });
    }
    HRESULT GetVersion(BSTR* version) override { return copyOut(LPCWSTR{kXmlFormVersion}, version); }
    HRESULT Reserved(LONG) override { return S_OK; }
    HRESULT Serialize(IXmlWriter* writer, IXmlSerializationContext* context) override {
        return writeMembers(writer, context);
    }

    // IXmlSerializable
    HRESULT GetInterfaces(ULONG* count, IID** ids) override {
        return comMethod([&] {
            const HRESULT hr = GetInterfaceIDs(this->interfaceIds(), count, ids);
            return FAILED(hr) ? undescribed(hr) : hr;
        });
    }
    HRESULT SaveToElement(IXMLDOMNode* node, LONG, IXmlSerializationContext* context) override {
        return exchangeWithNode(node, false, context);
    }
    HRESULT LoadFromElement(IXMLDOMNode* node, IXmlSerializationContext* context) override {
        return exchangeWithNode(node, true, context);
    }
    HRESULT GetReservedValue(LONG* value) override {
        if (value) *value = 1;
        return S_OK;
    }

    // IXmlEventHandler
    HRESULT GetPropertyKind(LPCWSTR path, LONG, XmlValueKind* kind) override { return kindOfPath(path, kind); }
    HRESULT NotifyPropertyHandler(LPCWSTR path) override { return notifyPath(path); }
    HRESULT ReservedPropertyMethod(LONG) override { return E_NOTIMPL; }
    HRESULT SetObjectProperty(LPCWSTR path, IUnknown* value) override { return loadPath(path, value); }
    HRESULT SetStringProperty(LPCWSTR path, BSTR value) override { return loadPath(path, value); }
    HRESULT SetLongProperty(LPCWSTR path, LONG value) override { return loadPath(path, value); }
    HRESULT SetULongProperty(LPCWSTR path, ULONG value) override { return loadPath(path, value); }
    HRESULT SetDoubleProperty(LPCWSTR path, double value) override { return loadPath(path, value); }
    HRESULT SetVariantProperty(LPCWSTR path, VARIANT value) override { return loadPath(path, &value); }
    HRESULT SetBooleanProperty(LPCWSTR path, VARIANT_BOOL value) override { return loadPath(path, value != 0); }
};

}  // namespace hxlov
