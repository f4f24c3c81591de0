// An object as a DOM element: its class in "xsi:type", its identity in "id" and "content-id", its "version", and
// then whatever the object itself saves.
//
// `context` is the bookkeeping of one document. It may be null, and counts as none unless it answers
// IXmlSerializationContext. Failures are thrown as _com_error; what was written until then stays. Objects nested
// too deeply, as a cycle is without content sharing, fail with kNestedTooDeeply (nesting.h). A document belongs to
// one thread at a time.

#pragma once

#include "com/error.h"
#include "hxlov/serialization.h"
#include "msxml/dom.h"

namespace hxlov {

/// Does nothing without an element or an object.
void WriteObjectToElement(IXMLDOMElement* element, IXmlSerializable* object, IUnknown* context);

/// The object that the context knows under the element's ids, or else a new one, loaded. Null without an element
/// or a type. Without a `creator`, the context's is used.
CComPtr<IXmlSerializable> ReadObjectFromElement(IXMLDOMElement* element, IXmlObjectCreator* creator, IUnknown* context);

/// Throws E_INVALIDARG when any element from `element` down refers to the object of one around it. Loaded with a
/// context, their objects would hold each other and never be freed. Does nothing without an element.
void refuseCycles(IXMLDOMElement* element);

/// The element's version, or else the document's, which the first element read fixes. Null when there is neither
/// a version nor a context.
CComBSTR ReadVersionAttribute(IXMLDOMElement* element, IUnknown* context);
/// Leaves the attribute out when the context keeps the document's version and this is the same.
void WriteVersionAttribute(IXMLDOMElement* element, IUnknown* context, LPCWSTR version);

/// The object as a root element with the namespace declarations, not yet attached. A null `name` is the class name.
CComPtr<IXMLDOMElement> CreateRootElement(IXmlSerializable* object, IUnknown* context, IXMLDOMDocument* document,
                                          LPCWSTR name = nullptr);
CComPtr<IXMLDOMDocument> SaveToDocument(IXmlSerializable* object, IUnknown* context);
void SaveToStream(IXmlSerializable* object, IUnknown* context, IUnknown* destination);
CComBSTR SaveToXmlString(IXmlSerializable* object, IUnknown* context);

void LoadIntoObject(IXmlSerializable* object, IUnknown* context, IXMLDOMElement* element);
/// Does nothing for an empty document.
void LoadFromDocument(IXmlSerializable* object, IUnknown* context, IXMLDOMDocument* document);
void LoadFromSource(IXmlSerializable* object, IUnknown* context, IUnknown* source);
void LoadFromXmlString(IXmlSerializable* object, IUnknown* context, BSTR xml);

/// A new object of the root's type, loaded; null when the root names no type. A root has no id.
CComPtr<IXmlSerializable> CreateFromRootElement(IXMLDOMElement* element, IXmlObjectCreator* creator, IUnknown* context);
CComPtr<IXmlSerializable> CreateFromDocument(IXMLDOMDocument* document, IXmlObjectCreator* creator, IUnknown* context);
CComPtr<IXmlSerializable> CreateFromXmlString(BSTR xml, IXmlObjectCreator* creator, IUnknown* context);

}  // namespace hxlov
