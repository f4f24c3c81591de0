#include "xml/object_form.h"

#include <optional>
#include <unordered_set>

#include "com/calls.h"
#include "win32/text.h"
#include "xml/arguments.h"
#include "xml/documents.h"
#include "xml/elements.h"
#include "xml/names.h"
#include "xml/nesting.h"
#include "xml/type_names.h"

namespace hxlov {
namespace {

using namespace xmlname;
using Context = IXmlSerializationContext;

/// The flags that every object is saved with.
constexpr LONG kSaveFlags = 1;

CComPtr<Context> contextOf(IUnknown* context) { return queryIfAny<Context>(outside(context)); }

/// Whether the call, which gives a result code, succeeded. A context may decline a call, and the work goes on without
/// it and without what the call left on the thread. Not so when memory is short: an object would silently lose its
/// identity.
bool granted(std::invocable auto call) {
    return SUCCEEDED(callOutside(call, [](HRESULT hr) { return hr == E_OUTOFMEMORY; }));
}

bool granted(Context* context, auto method, const auto&... arguments) {
    return granted([&] { return (context->*method)(arguments...); });
}

LONG orZero(Context* context, auto method, const auto&... arguments) {
    LONG number = 0;
    return granted(context, method, arguments..., &number) ? number : 0;
}

void saveContent(IXMLDOMElement* element, IXmlSerializable* object, Context* context) {
    const NestingLevel level;
    call(outside(object), &IXmlSerializable::SaveToElement, element, kSaveFlags, context);
}

/// Whether the element now refers to content that was written before.
bool writeIdentity(IXMLDOMElement* element, IXmlSerializable* object, Context* context) {
    const CComPtr<IUnknown> identity = query<IUnknown>(outside(object));
    const LONG id = orZero(context, &Context::GetObjectID, identity.get());
    if (id == 0) return false;
    setAttribute(element, kIdAttribute, toText(id));

    const bool sharesContent = orZero(context, &Context::get_Flags) & xmlShareContent;
    const LONG contentId = sharesContent ? orZero(context, &Context::GetContentID, identity.get()) : 0;
    if (contentId > 0) {
        setAttribute(element, kContentIdAttribute, toText(contentId));
    } else {
        granted(context, &Context::RegisterObject, id, identity.get());
    }
    return contentId > 0;
}

std::optional<LONG> idIn(IXMLDOMElement* element, LPCWSTR attribute) {
    CComBSTR text = attributeOf(element, attribute);
    if (!text) return std::nullopt;
    return changeType(CComVariant(std::move(text)), VT_I4).lVal;
}

/// For an element that may be no object's, and so may have an id of any form.
LONG idOrZero(IXMLDOMElement* element, LPCWSTR attribute) {
    CComVariant id(attributeOf(element, attribute));
    return id.bstrVal && granted([&] { return VariantChangeType(&id, &id, 0, VT_I4); }) ? id.lVal : 0;
}

CComPtr<IXmlSerializable> findKnownObject(IXMLDOMElement* element, std::optional<LONG> id, Context* context) {
    CComPtr<IUnknown> object;
    if (id) granted(context, &Context::GetObjectByID, *id, object.put());
    if (auto known = tryQuery<IXmlSerializable>(object)) return known;

    const std::optional<LONG> contentId = idIn(element, kContentIdAttribute);
    if (!contentId) return {};
    kXmlLog.assertThat(id != contentId, "nID != nContentID");
    granted(context, &Context::GetObjectByContentID, *contentId, object.put());
    return tryQuery<IXmlSerializable>(object);
}

/// A new, empty object of the element's type; null when it names none.
CComPtr<IXmlSerializable> createFor(IXMLDOMElement* element, CComPtr<IXmlObjectCreator> creator, Context* context) {
    const CComBSTR typeName = attributeOf(element, kTypeAttribute);
    if (!typeName) return {};
    const CComBSTR version = ReadVersionAttribute(element, context);
    if (!creator && context) granted(context, &Context::get_ObjectCreator, creator.put());
    return CreateSerializableObject(creator, typeName, version);
}

template <class Source>
CComPtr<IXMLDOMDocument> parse(HRESULT (IXMLDOMDocument::*load)(Source, VARIANT_BOOL*), const auto& source) {
    CComPtr<IXMLDOMDocument> document = CreateDomDocument();
    if (!get(outside(document), load, source)) ThrowParseError(document);
    return document;
}

CComPtr<IXMLDOMElement> rootOf(IXMLDOMDocument* document) {
    return get(outside(given(document, "pXmlDoc")), &IXMLDOMDocument::get_documentElement);
}

}  // namespace

void WriteObjectToElement(IXMLDOMElement* element, IXmlSerializable* object, IUnknown* context) {
    if (!element || !object) return;
    setAttribute(element, kTypeAttribute, get(outside(object), &IXmlSerializable::GetClassName).view());
    const auto books = tryQuery<Context>(context);
    if (!books || !writeIdentity(element, object, books)) saveContent(element, object, books);
}

CComPtr<IXmlSerializable> ReadObjectFromElement(IXMLDOMElement* element, IXmlObjectCreator* creator,
                                                IUnknown* context) {
    if (!element) return {};
    const CComPtr<Context> books = contextOf(context);
    std::optional<LONG> id;
    if (books) {
        id = idIn(element, kIdAttribute);
        if (auto known = findKnownObject(element, id, books)) return known;
    }

    CComPtr<IXmlSerializable> object = createFor(element, creator, books);
    if (!object) return {};
    if (books) {
        // Before the content, which may refer to the object itself.
        const CComPtr<IUnknown> identity = query<IUnknown>(outside(object));
        granted(books, &Context::SetObjectID, id.value_or(0), identity.get());
        granted(books, &Context::RegisterObject, id.value_or(0), identity.get());
    }
    LoadIntoObject(object, books, element);
    return object;
}

void refuseCycles(IXMLDOMElement* element) {
    struct Step {
        CComPtr<IXMLDOMElement> entered;
        LONG leftId = 0;  ///< Without an element to enter: the id of the one that is left.
    };
    std::unordered_set<LONG> outerIds;
    for (std::vector<Step> pending{{element}}; !pending.empty();) {
        const Step step = std::move(pending.back());
        pending.pop_back();
        if (!step.entered) {
            outerIds.erase(step.leftId);
            continue;
        }

        const LONG id = idOrZero(step.entered, kIdAttribute);
        if (outerIds.contains(id) || outerIds.contains(idOrZero(step.entered, kContentIdAttribute))) {
            const CComBSTR name = get(outside(step.entered), &IXMLDOMElement::get_tagName);
            throwReported(E_INVALIDARG, kXmlFunction, concat(u"The element <", name.view(), u"> closes a cycle."));
        }
        if (id != 0) outerIds.insert(id);
        pending.push_back({nullptr, id});
        for (auto& child : childElements(step.entered)) pending.push_back({std::move(child)});
    }
}

CComBSTR ReadVersionAttribute(IXMLDOMElement* element, IUnknown* context) {
    CComBSTR version = attributeOf(element, kVersionAttribute);
    const CComPtr<Context> books = contextOf(context);
    if (!books) return version.empty() ? CComBSTR() : version;

    CComBSTR documentVersion;
    granted(books, &Context::get_Version, documentVersion.put());
    if (!documentVersion.empty()) return version.empty() ? documentVersion : version;
    if (version.empty()) version = CComBSTR(kDefaultVersion);
    granted(books, &Context::put_Version, version.get());
    return version;
}

void WriteVersionAttribute(IXMLDOMElement* element, IUnknown* context, LPCWSTR version) {
    given(element, "pEl", E_INVALIDARG);
    if (IsEmpty(version)) return;

    const auto books = tryQuery<Context>(context);
    CComBSTR kept;
    if (books && (get(outside(books), &Context::get_Flags) & xmlKeepVersion)) {
        granted(books, &Context::get_Version, kept.put());
    }
    if (equalsNoCase(kept.view(), version)) return;
    setAttribute(element, kVersionAttribute, version);
    if (books && kept.empty()) granted(books, &Context::put_Version, CComBSTR(version).get());
}

CComPtr<IXMLDOMElement> CreateRootElement(IXmlSerializable* object, IUnknown* context, IXMLDOMDocument* document,
                                          LPCWSTR name) {
    const CComBSTR className = get(outside(given(object, "pXmlSerializable != NULL")), &IXmlSerializable::GetClassName);
    auto root =
        get(outside(given(document, "pXmlDoc")), &IXMLDOMDocument::createElement, name ? name : className.get());
    setAttribute(root, kDefaultNamespaceAttribute, kReportNamespace);
    setAttribute(root, kSchemaInstancePrefixAttribute, kSchemaInstanceNamespace);
    setAttribute(root, kSchemaPrefixAttribute, kSchemaNamespace);
    setAttribute(root, kTypeAttribute, className.view());
    saveContent(root, object, tryQuery<Context>(context));
    return root;
}

CComPtr<IXMLDOMDocument> SaveToDocument(IXmlSerializable* object, IUnknown* context) {
    CComPtr<IXMLDOMDocument> document = CreateDomDocument();
    call(outside(document), &IXMLDOMDocument::putref_documentElement, CreateRootElement(object, context, document));
    return document;
}

void SaveToStream(IXmlSerializable* object, IUnknown* context, IUnknown* destination) {
    call(outside(SaveToDocument(object, context)), &IXMLDOMDocument::save, CComVariant(destination));
}

CComBSTR SaveToXmlString(IXmlSerializable* object, IUnknown* context) {
    return get(outside(SaveToDocument(object, context)), &IXMLDOMNode::get_xml);
}

void LoadIntoObject(IXmlSerializable* object, IUnknown* context, IXMLDOMElement* element) {
    const NestingLevel level;
    const auto loaded = given(object, "pXmlSerializable != NULL");
    call(outside(loaded), &IXmlSerializable::LoadFromElement, element, contextOf(context));
}

void LoadFromDocument(IXmlSerializable* object, IUnknown* context, IXMLDOMDocument* document) {
    if (const auto root = rootOf(document)) LoadIntoObject(object, context, root);
}

void LoadFromSource(IXmlSerializable* object, IUnknown* context, IUnknown* source) {
    LoadFromDocument(object, context, parse(&IXMLDOMDocument::load, CComVariant(given(source, "pXmlData"))));
}

void LoadFromXmlString(IXmlSerializable* object, IUnknown* context, BSTR xml) {
    LoadFromDocument(object, context, parse(&IXMLDOMDocument::loadXML, xml));
}

CComPtr<IXmlSerializable> CreateFromRootElement(IXMLDOMElement* element, IXmlObjectCreator* creator,
                                                IUnknown* context) {
    CComPtr<IXmlSerializable> object = createFor(given(element, "pEl", E_INVALIDARG), creator, contextOf(context));
    if (object) LoadIntoObject(object, context, element);
    return object;
}

CComPtr<IXmlSerializable> CreateFromDocument(IXMLDOMDocument* document, IXmlObjectCreator* creator, IUnknown* context) {
    return CreateFromRootElement(rootOf(document), creator, context);
}

CComPtr<IXmlSerializable> CreateFromXmlString(BSTR xml, IXmlObjectCreator* creator, IUnknown* context) {
    return CreateFromDocument(parse(&IXMLDOMDocument::loadXML, xml), creator, context);
}

}  // namespace hxlov
