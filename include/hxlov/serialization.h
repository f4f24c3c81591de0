// Objects as XML, in two forms.
//
// The DOM form is for files: an object saves itself into an element and loads itself from one (IXmlSerializable).
// The stream form is for the wire: an object writes its members to an IXmlWriter (IHXXmlSerializer) and has them
// pushed back in by path (IXmlEventHandler).

#pragma once

#include "com/stream.h"
#include "com/variant.h"

struct IXMLDOMNode;

struct IXmlObjectCreator : hxlov::Extends<IUnknown, "9147EE82-19E3-4340-A88C-1C3CF48EB7EC"_guid> {
    /// CLASS_E_CLASSNOTAVAILABLE for a type that it does not know.
    virtual HRESULT CreateInstance(BSTR typeName, BSTR version, REFIID iid, void** object) = 0;
};

enum XmlSerializationFlags : LONG {
    xmlSkipNullValues = 1,
    xmlShareContent = 2,  ///< An object that was written before is written as a reference to that element.
    xmlKeepVersion = 4,   ///< A "version" attribute equal to the document's is left out.
};

namespace hxlov {

/// How the documents are written that travel between the module and the servant.
inline constexpr LONG kPayloadFlags = xmlSkipNullValues | xmlShareContent | xmlKeepVersion;

}  // namespace hxlov

/// The bookkeeping of one document. Use a new context for each save and each load.
struct IXmlSerializationContext : hxlov::Extends<IUnknown, "46447C07-4F83-43AB-9720-A3C93704AC1D"_guid> {
    /// The id under which the object is written; 0 is none.
    virtual HRESULT GetObjectID(IUnknown* object, LONG* id) = 0;
    /// Null when no object was read under that id.
    virtual HRESULT GetObjectByID(LONG id, IUnknown** object) = 0;
    virtual HRESULT SetObjectID(LONG id, IUnknown* object) = 0;
    virtual HRESULT get_Flags(LONG* flags) = 0;
    virtual HRESULT put_Flags(LONG flags) = 0;
    virtual HRESULT get_ObjectCreator(IXmlObjectCreator** creator) = 0;
    virtual HRESULT put_ObjectCreator(IXmlObjectCreator* creator) = 0;
    /// The id under which the object's content was written; 0 when it was not.
    virtual HRESULT GetContentID(IUnknown* object, LONG* contentId) = 0;
    virtual HRESULT GetObjectByContentID(LONG contentId, IUnknown** object) = 0;
    virtual HRESULT RegisterObject(LONG id, IUnknown* object) = 0;
    virtual HRESULT get_Version(BSTR* version) = 0;
    virtual HRESULT put_Version(BSTR version) = 0;
};

struct IXmlSerializable : hxlov::Extends<IUnknown, "2DFA4072-3464-4A74-BFD7-44AECBA28CE5"_guid> {
    /// The ids of the object's interfaces. The caller frees them with CoTaskMemFree.
    virtual HRESULT GetInterfaces(ULONG* count, IID** ids) = 0;
    virtual HRESULT GetClassName(BSTR* name) = 0;
    /// The context may be null.
    virtual HRESULT SaveToElement(IXMLDOMNode* element, LONG flags, IXmlSerializationContext* context) = 0;
    virtual HRESULT LoadFromElement(IXMLDOMNode* element, IXmlSerializationContext* context) = 0;
    virtual HRESULT GetReservedValue(LONG* value) = 0;
};

struct IHXXmlSerializer;

/// Callers pass 0 as `reserved` and -1 as `index`.
struct IXmlWriter : hxlov::Extends<IUnknown, "9565BCE4-1D91-4C60-9E21-190D36FFB6E6"_guid> {
    using Context = IXmlSerializationContext;

    virtual HRESULT StartElement(LPCWSTR name, Context* context, LONG reserved) = 0;
    virtual HRESULT EndElement(LPCWSTR name, Context* context) = 0;
    virtual HRESULT WriteObject(LPCWSTR name, IHXXmlSerializer* object, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteString(LPCWSTR name, BSTR value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteLong(LPCWSTR name, LONG value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteULong(LPCWSTR name, ULONG value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteDouble(LPCWSTR name, double value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteBool(LPCWSTR name, VARIANT_BOOL value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteVariant(LPCWSTR name, VARIANT value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteString2(LPCWSTR name, BSTR value, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteStringItem(LPCWSTR name, BSTR value, LONG index, Context* context, LONG reserved) = 0;
    virtual HRESULT WriteObjectItem(LPCWSTR name, IHXXmlSerializer* object, LONG index, Context* context,
                                    LONG reserved) = 0;
};

struct IHXXmlSerializer : hxlov::Extends<IUnknown, "1CBE0A49-90AA-4006-8A5F-8EC5AECB27D2"_guid> {
    virtual HRESULT GetClassName(BSTR* name) = 0;
    virtual HRESULT GetVersion(BSTR* version) = 0;
    virtual HRESULT Reserved(LONG ignored) = 0;
    virtual HRESULT Serialize(IXmlWriter* writer, IXmlSerializationContext* context) = 0;
};

/// What an element path carries.
enum XmlValueKind : LONG {
    xmlKindNone = 0,
    xmlKindObject = 2,
    xmlKindString = 3,
    xmlKindLong = 4,
    xmlKindULong = 5,
    xmlKindDouble = 6,
    xmlKindVariant = 7,
    xmlKindBoolean = 8,
    xmlKindString2 = 9,  ///< Written with WriteString2, and set as a string.
};

/// A reader first asks for the kind of the empty path, which empties the object's containers. Then, for each value,
/// it asks for the kind of its path (names joined by "/") and calls the setter of that kind.
struct IXmlEventHandler : hxlov::Extends<IUnknown, "D95A0007-10A7-41D6-AF44-9F0D75CEB1B1"_guid> {
    /// S_FALSE for a path that names no member.
    virtual HRESULT GetPropertyKind(LPCWSTR path, LONG reserved, XmlValueKind* kind) = 0;
    virtual HRESULT NotifyPropertyHandler(LPCWSTR path) = 0;
    virtual HRESULT ReservedPropertyMethod(LONG ignored) = 0;
    virtual HRESULT SetObjectProperty(LPCWSTR path, IUnknown* value) = 0;
    virtual HRESULT SetStringProperty(LPCWSTR path, BSTR value) = 0;
    virtual HRESULT SetLongProperty(LPCWSTR path, LONG value) = 0;
    virtual HRESULT SetULongProperty(LPCWSTR path, ULONG value) = 0;
    virtual HRESULT SetDoubleProperty(LPCWSTR path, double value) = 0;
    virtual HRESULT SetVariantProperty(LPCWSTR path, VARIANT value) = 0;
    virtual HRESULT SetBooleanProperty(LPCWSTR path, VARIANT_BOOL value) = 0;
};

struct IXmlStreamSerializer : hxlov::Extends<IUnknown, "E747094E-AAC6-43A4-AC00-0ECA28B8021A"_guid> {
    virtual HRESULT put_ObjectCreator(IXmlObjectCreator* creator) = 0;
    /// Writes one document. `flags` are XmlSerializationFlags.
    virtual HRESULT Serialize(IHXXmlSerializer* object, IStream* stream, LONG flags) = 0;
    /// Reads the stream from its first byte, wherever it stands.
    virtual HRESULT Deserialize(IStream* stream, IXmlEventHandler** object) = 0;
    /// From now on, a document in which an object contains itself gives E_INVALIDARG. For a reader that would not
    /// break such a cycle, without which its objects are never freed.
    virtual HRESULT RefuseCycles() = 0;
};

struct IMemoryStream : hxlov::Extends<IStream, "0AAFDD2A-467A-4C28-AC0C-32576A6FCC20"_guid> {};

/// Classes of the report engine.
inline constexpr CLSID CLSID_XmlSerializationContext = "E4F3C3E0-E426-469C-8624-101917F637BB"_guid;
inline constexpr CLSID CLSID_XmlObjectCreator = "0BE4FDF7-4549-4ED7-8600-9B476389F1E3"_guid;
inline constexpr CLSID CLSID_XmlStreamSerializer = "3047B3C3-1716-4729-A2C8-B030D30DDCDE"_guid;
inline constexpr CLSID CLSID_MemoryStream = "920D16A8-2570-4F4B-B128-459B1E3C22D7"_guid;
