// An object's members as named child elements of its own element; element_values.h has the form of each value.
//
// A writer appends one child. A reader takes the first child of that name, and a missing one is no error: it reads
// as VT_EMPTY, the empty string, 0, false or null. Null strings, objects and passwords are left out when the
// context, which may be null, says so. Failures are thrown as _com_error; a null parent is E_POINTER.

#pragma once

#include "hxlov/serialization.h"
#include "msxml/dom.h"

namespace hxlov {

/// Whether the context has the flag xmlSkipNullValues.
bool SkipNullValues(IUnknown* context);

void WriteValueProperty(IXMLDOMElement* parent, LPCWSTR name, const VARIANT& value);
CComVariant ReadValueProperty(IXMLDOMElement* parent, LPCWSTR name);

void WriteStringProperty(IXMLDOMElement* parent, LPCWSTR name, BSTR value, IUnknown* context);
void WriteStringProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR value, IUnknown* context);
void WriteStringProperty(IXMLDOMElement* parent, LPCWSTR name, const char* value, IUnknown* context);
CComBSTR ReadStringProperty(IXMLDOMElement* parent, LPCWSTR name);

void WriteLongProperty(IXMLDOMElement* parent, LPCWSTR name, LONG value);
LONG ReadLongProperty(IXMLDOMElement* parent, LPCWSTR name);
void WriteShortProperty(IXMLDOMElement* parent, LPCWSTR name, SHORT value);
SHORT ReadShortProperty(IXMLDOMElement* parent, LPCWSTR name);
void WriteCharProperty(IXMLDOMElement* parent, LPCWSTR name, signed char value);
signed char ReadCharProperty(IXMLDOMElement* parent, LPCWSTR name);
void WriteDoubleProperty(IXMLDOMElement* parent, LPCWSTR name, double value);
double ReadDoubleProperty(IXMLDOMElement* parent, LPCWSTR name);

void WriteBooleanProperty(IXMLDOMElement* parent, LPCWSTR name, bool value);
/// Only "true", in any case, is true.
bool ReadBooleanProperty(IXMLDOMElement* parent, LPCWSTR name);

void WriteObjectProperty(IXMLDOMElement* parent, LPCWSTR name, IXmlSerializable* object, IUnknown* context);
CComPtr<IXmlSerializable> ReadObjectProperty(IXMLDOMElement* parent, LPCWSTR name, IXmlObjectCreator* creator,
                                             IUnknown* context);

void WriteVariantProperty(IXMLDOMElement* parent, LPCWSTR name, const VARIANT& value, IUnknown* context);
CComVariant ReadVariantProperty(IXMLDOMElement* parent, LPCWSTR name, IXmlObjectCreator* creator, IUnknown* context);

/// With a null name the section lies in the parent itself.
void WriteCDATAProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR text);
CComBSTR ReadCDATAProperty(IXMLDOMElement* parent, LPCWSTR name);

void WritePasswordProperty(IXMLDOMElement* parent, LPCWSTR name, LPCWSTR password, IUnknown* context);
CComBSTR ReadPasswordProperty(IXMLDOMElement* parent, LPCWSTR name);

/// A list as the operations below see it. Its members throw their failures.
class XmlItemList {
public:
    virtual LONG GetCount() = 0;
    virtual void Clear() = 0;
    /// Adds the item that the element holds.
    virtual void ReadItem(IXMLDOMElement* item, IUnknown* context) = 0;
    virtual void WriteItem(IXMLDOMElement* item, IUnknown* context, LONG index) = 0;

protected:
    ~XmlItemList() = default;
};

/// One child `itemName` for each item. Reading clears the list first, and skips all other children.
void WriteItemList(IXMLDOMElement* element, LPCWSTR itemName, XmlItemList& list, IUnknown* context);
void ReadItemList(IXMLDOMElement* element, LPCWSTR itemName, XmlItemList& list, IUnknown* context);

/// The same inside a child `listName`, or in the parent itself when that name is null or empty.
void WriteListProperty(IXMLDOMElement* parent, LPCWSTR listName, LPCWSTR itemName, XmlItemList& list,
                       IUnknown* context);
void ReadListProperty(IXMLDOMElement* parent, LPCWSTR listName, LPCWSTR itemName, XmlItemList& list, IUnknown* context);

}  // namespace hxlov
