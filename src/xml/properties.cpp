#include "xml/properties.h"

#include "com/calls.h"
#include "win32/text.h"
#include "xml/element_values.h"
#include "xml/elements.h"
#include "xml/names.h"
#include "xml/object_form.h"

namespace hxlov {
namespace {

/// The child is appended once it is whole, so a failure leaves no half of it behind.
void writeChild(IXMLDOMElement* parent, LPCWSTR name, std::invocable<IXMLDOMElement*> auto fill) {
    const CComPtr<IXMLDOMElement> child = newElement(parent, name);
    fill(child.get());
    appendChild(parent, child);
}

template <class T>
void writeNumber(IXMLDOMElement* parent, LPCWSTR name, T number) {
    WriteValueProperty(parent, name, CComVariant(number));
}

CComVariant readAs(IXMLDOMElement* parent, LPCWSTR name, VARTYPE type) {
    return convertXmlValue(ReadValueProperty(parent, name), type);
}

}  // namespace

bool SkipNullValues(IUnknown* context) {
    const auto books = tryQuery<IXmlSerializationContext>(context);
    return books && (get(outside(books), &IXmlSerializationContext::get_Flags) & xmlSkipNullValues);
}

void WriteValueProperty(IXMLDOMElement* parent, LPCWSTR name, const VARIANT& value) {
    writeChild(parent, name, [&](IXMLDOMElement* child) { WriteValueText(child, value); });
}

CComVariant ReadValueProperty(IXMLDOMElement* parent, LPCWSTR name) {
    const auto child = FindChildElement(parent, name);
    return child ? ReadValueText(child) : CComVariant();
}

void WriteStringProperty(IXMLDOMElement* parent, LPCWSTR name, BSTR value, IUnknown* context) {
    if (value || !SkipNullValues(context)) WriteValueProperty(parent, name, CComVariant(CComBSTR::copyOf(value)));
}

void WriteStringProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR value, IUnknown* context) {
    WriteStringProperty(parent, name, CComBSTR(value).get(), context);
}

void WriteStringProperty(IXMLDOMElement* parent, LPCWSTR name, const char* value, IUnknown* context) {
    WriteStringProperty(parent, name, value ? toUtf16(value).c_str() : nullptr, context);
}

CComBSTR ReadStringProperty(IXMLDOMElement* parent, LPCWSTR name) {
    return CComBSTR::copyOf(readAs(parent, name, VT_BSTR).bstrVal);
}

void WriteLongProperty(IXMLDOMElement* parent, LPCWSTR name, LONG value) { writeNumber(parent, name, value); }

LONG ReadLongProperty(IXMLDOMElement* parent, LPCWSTR name) { return readAs(parent, name, VT_I4).lVal; }

void WriteShortProperty(IXMLDOMElement* parent, LPCWSTR name, SHORT value) { writeNumber<LONG>(parent, name, value); }

SHORT ReadShortProperty(IXMLDOMElement* parent, LPCWSTR name) { return readAs(parent, name, VT_I2).iVal; }

void WriteCharProperty(IXMLDOMElement* parent, LPCWSTR name, signed char value) {
    writeNumber<LONG>(parent, name, value);
}

signed char ReadCharProperty(IXMLDOMElement* parent, LPCWSTR name) { return readAs(parent, name, VT_I1).cVal; }

void WriteDoubleProperty(IXMLDOMElement* parent, LPCWSTR name, double value) { writeNumber(parent, name, value); }

double ReadDoubleProperty(IXMLDOMElement* parent, LPCWSTR name) { return readAs(parent, name, VT_R8).dblVal; }

void WriteBooleanProperty(IXMLDOMElement* parent, LPCWSTR name, bool value) {
    WriteStringProperty(parent, name, value ? xmlname::kTrue : xmlname::kFalse, nullptr);
}

bool ReadBooleanProperty(IXMLDOMElement* parent, LPCWSTR name) {
    return equalsNoCase(ReadStringProperty(parent, name).view(), xmlname::kTrue);
}

void WriteObjectProperty(IXMLDOMElement* parent, LPCWSTR name, IXmlSerializable* object, IUnknown* context) {
    if (!object && SkipNullValues(context)) return;
    writeChild(parent, name, [&](IXMLDOMElement* child) { WriteObjectToElement(child, object, context); });
}

CComPtr<IXmlSerializable> ReadObjectProperty(IXMLDOMElement* parent, LPCWSTR name, IXmlObjectCreator* creator,
                                             IUnknown* context) {
    return ReadObjectFromElement(FindChildElement(parent, name), creator, context);
}

void WriteVariantProperty(IXMLDOMElement* parent, LPCWSTR name, const VARIANT& value, IUnknown* context) {
    writeChild(parent, name, [&](IXMLDOMElement* child) { WriteVariantValue(child, value, context); });
}

CComVariant ReadVariantProperty(IXMLDOMElement* parent, LPCWSTR name, IXmlObjectCreator* creator, IUnknown* context) {
    const auto child = FindChildElement(parent, name);
    return child ? ReadVariantValue(child, creator, context) : CComVariant();
}

void WriteCDATAProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR text) {
    if (!name) return WriteCDATA(parent, text);
    writeChild(parent, name, [&](IXMLDOMElement* child) { WriteCDATA(child, text); });
}

CComBSTR ReadCDATAProperty(IXMLDOMElement* parent, LPCWSTR name) {
    if (!name) return ReadCDATA(parent);
    const auto child = FindChildElement(parent, name);
    return child ? ReadCDATA(child) : CComBSTR();
}

void WritePasswordProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR password, IUnknown* context) {
    if (!password && SkipNullValues(context)) return;
    writeChild(parent, name, [&](IXMLDOMElement* child) { WritePasswordText(child, password); });
}

CComBSTR ReadPasswordProperty(IXMLDOMElement* parent, LPCWSTR name) {
    const auto child = FindChildElement(parent, name);
    return child ? ReadPasswordText(child) : CComBSTR();
}

void WriteItemList(IXMLDOMElement* element, LPCWSTR itemName, XmlItemList& list, IUnknown* context) {
    const LONG count = list.GetCount();
    for (LONG index = 0; index < count; ++index) {
        writeChild(element, itemName, [&](IXMLDOMElement* item) { list.WriteItem(item, context, index); });
    }
}

void ReadItemList(IXMLDOMElement* element, LPCWSTR itemName, XmlItemList& list, IUnknown* context) {
    list.Clear();
    for (const auto& item : childElements(element, itemName)) list.ReadItem(item, context);
}

void WriteListProperty(IXMLDOMElement* parent, LPCWSTR listName, LPCWSTR itemName, XmlItemList& list,
                       IUnknown* context) {
    if (IsEmpty(listName)) return WriteItemList(parent, itemName, list, context);
    const CComPtr<IXMLDOMElement> wrapper = newElement(parent, listName);
    appendChild(parent, wrapper);
    WriteItemList(wrapper, itemName, list, context);
}

void ReadListProperty(IXMLDOMElement* parent, LPCWSTR listName, LPCWSTR itemName, XmlItemList& list,
                      IUnknown* context) {
    list.Clear();
    if (IsEmpty(listName)) return ReadItemList(parent, itemName, list, context);
    if (const auto wrapper = FindChildElement(parent, listName)) ReadItemList(wrapper, itemName, list, context);
}

}  // namespace hxlov
