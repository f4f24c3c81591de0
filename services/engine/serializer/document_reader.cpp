/*
 * Turns the stream form back into objects in one pass, driven by the events of the XML parser. A
 * start tag is classified by its attributes and, if it describes an object, that object is created
 * at once; its members are set as their elements end, and the finished object is then stored in
 * the one around it. Three pieces of state move together: the stack of open elements, the stack of
 * open objects and the path of names, whose tail is the current member's path. Objects with an id
 * are also kept in a map, so that later elements can refer to them.
 */
#include "serializer/document_reader.h"

#include <algorithm>
#include <unordered_map>

#include "com/calls.h"
#include "com/dispatch.h"
#include "serializer/stream_form.h"
#include "serializer/value_coding.h"
#include "serializer/xml_parser.h"
#include "win32/text.h"
#include "xml/nesting.h"

namespace hxlov::engine {
namespace {

/// Far more than any member needs. Each value's path is looked up whole, so a longer one would take quadratic time.
constexpr std::size_t kLongestMemberPath = 1000;

/// Whatever the writer wrote as a name is ASCII, which needs no conversion.
void appendName(std::u16string& out, std::string_view name) {
    if (std::ranges::all_of(name, [](unsigned char c) { return c < 0x80; })) {
        for (const char c : name) out += static_cast<char16_t>(c);
    } else {
        out += toUtf16(name);
    }
}

const StreamType& typeNamed(std::string_view name) {
    for (const auto& type : kStreamTypes) {
        if (type.name == name) return type;
    }
    throwError(E_FAIL, concat(u"there is no type \"", toUtf16(name), u"\""));
}

LONG idOf(std::string_view text) {
    LONG id = 0;
    if (!parseNumber(text, id)) throwError(E_FAIL, u"an id is not a number");
    return id;
}

// Reads the union of the VARIANT by `kind` without looking at its vt, so the two must agree. The
// table of stream types pairs them, "long" for example with VT_I4 and xmlKindLong, and store()
// lets no other kind through.
HRESULT setProperty(IXmlEventHandler& object, LPCWSTR path, XmlValueKind kind, const VARIANT& value) {
    switch (kind) {
        case xmlKindObject: return object.SetObjectProperty(path, value.punkVal);
        case xmlKindString: return object.SetStringProperty(path, value.bstrVal);
        case xmlKindLong: return object.SetLongProperty(path, value.lVal);
        case xmlKindULong: return object.SetULongProperty(path, value.ulVal);
        case xmlKindDouble: return object.SetDoubleProperty(path, value.dblVal);
        case xmlKindBoolean: return object.SetBooleanProperty(path, value.boolVal);
        default: return object.SetVariantProperty(path, value);
    }
}

class DocumentReader final : public XmlEvents {
public:
    DocumentReader(IXmlObjectCreator& creator, Cycles cycles) : m_creator(creator), m_cycles(cycles) {}

    CComPtr<IXmlEventHandler> read(IStream& stream) {
        try {
            parseXml(stream, *this);
        } catch (...) {
            breakCycles();
            throw;
        }
        return m_root;
    }

private:
    /// An object whose element is open.
    struct OpenObject {
        CComPtr<IXmlEventHandler> object;
        std::size_t pathStart;  ///< Where the paths of its members begin in m_path.
        std::optional<LONG> id;
        int height = 1;  ///< The longest chain of references from it. Releasing it recurses as deep.
    };

    struct KnownObject {
        CComPtr<IXmlEventHandler> object;
        int height = 0;  ///< 0 while its element is open.
    };

    // What an element may hold, settled at its start tag. Members and Object take child elements
    // and Text takes characters; Nil and Reference take neither.
    enum class Content { Members, Object, Text, Nil, Reference };

    struct Element {
        std::size_t outerPathSize;
        Content content = Content::Members;
        XmlValueKind kind = xmlKindNone;
        VARTYPE vt = VT_EMPTY;
        // Points into m_known. It stays valid while the map grows, because an unordered_map does
        // not move its entries and none is erased.
        const KnownObject* referent = nullptr;
    };

    /// A member that refers to an object around it. Every cycle has one.
    struct BackReference {
        CComPtr<IXmlEventHandler> holder;
        std::u16string path;
    };

    void startElement(std::string_view name, const XmlAttributes& attributes) override {
        const bool isRoot = m_elements.empty();
        if (!isRoot && m_elements.back().content != Content::Members && m_elements.back().content != Content::Object) {
            fail(u"has an element inside it");
        }

        // The length of the path before this name is added, to which endElement() cuts it back.
        // The reference stays good because nothing else is pushed onto m_elements during this
        // call.
        Element& element = m_elements.emplace_back(Element{m_path.size()});
        if (!isRoot) m_path += u'/';
        appendName(m_path, name);
        // The length counts from the innermost open object, not from the root, so deep nesting of
        // objects does not use it up.
        if (!isRoot && m_path.size() - m_objects.back().pathStart > kLongestMemberPath) fail(u"has too long a path");
        classify(element, attributes);
        // This guarantees an open object for every element below the root, which is why the other
        // methods can use m_objects.back() without a check.
        if (isRoot && element.content != Content::Object) fail(u"is not an object");
        if (element.content == Content::Object) openObject(attributes);
        // One buffer is enough for all elements, since an element that holds text can have no
        // other inside it.
        m_text.clear();
    }

    void characters(std::string_view text) override {
        if (m_elements.back().content == Content::Text) {
            // Appended, not assigned, so that a value which arrives in several pieces is joined
            // before it is decoded.
            m_text += text;
        } else if (text.find_first_not_of(" \t\r\n") != text.npos) {
            fail(u"has text that belongs to no value");
        }
    }

    void endElement() override {
        const Element& element = m_elements.back();
        switch (element.content) {
            case Content::Members: break;
            // The object is closed while its own element name still ends m_path, so the path that
            // remains is that of the member in the outer object.
            case Content::Object: closeObject(element); break;
            case Content::Reference: storeObject(element, *element.referent); break;
            case Content::Nil: store(element, CComVariant(static_cast<VARENUM>(element.vt))); break;
            case Content::Text:
                const auto value = decodeValue(m_text, element.vt);
                if (!value) fail(u"does not hold a value of its type");
                store(element, *value);
        }
        // Only now can the name go, since storing a value reads the member's path up to the end of
        // m_path.
        m_path.resize(element.outerPathSize);
        m_elements.pop_back();
    }

    void classify(Element& element, const XmlAttributes& attributes) const {
        // If both attributes are present, "type" wins. With neither, the element keeps
        // Content::Members and only lengthens the path.
        const auto plain = attributes.find(attribute::kType);
        const auto typeName = plain ? plain : attributes.find(attribute::kVariant);
        if (!typeName) return;

        const StreamType& type = typeNamed(*typeName);
        element.vt = type.vt;
        // A VARIANT has one kind whatever is in it, so variant="date" passes, while type="date"
        // has no kind and is refused on the next line.
        element.kind = plain ? type.kind : xmlKindVariant;
        if (element.kind == xmlKindNone) fail(u"has a type that only a VARIANT can have");

        // Tested before the object cases, so a null object needs neither a class nor a reference.
        if (attributes.find(attribute::kNil) == "true") {
            if (type.vt != VT_BSTR && !isObjectType(type.vt)) fail(u"cannot be nil");
            element.content = Content::Nil;
        } else if (!isObjectType(type.vt)) {
            element.content = Content::Text;
        } else if (const auto ref = attributes.find(attribute::kRef)) {
            const auto found = m_known.find(idOf(*ref));
            if (found == m_known.end()) fail(u"refers to an object that has not been read");
            element.content = Content::Reference;
            element.referent = &found->second;
        } else {
            element.content = Content::Object;
        }
    }

    void openObject(const XmlAttributes& attributes) {
        // Checked before the object is created, so that the stack of open objects never exceeds
        // the limit.
        if (m_objects.size() == kMaxObjectNesting) failAsTooDeep();
        const auto object = createObject(attributes);
        XmlValueKind kind = xmlKindNone;
        throwIfFailed(object->GetPropertyKind(u"", 0, &kind));

        std::optional<LONG> id;
        if (const auto text = attributes.find(attribute::kId)) {
            id = idOf(*text);
            // Registered before its members are read, with a height of 0, so that a member inside
            // can refer to it and be recognised as closing a cycle. A repeated id is an error and
            // does not replace the first object.
            if (!m_known.try_emplace(*id, KnownObject{object}).second) fail(u"has the id of another object");
        }
        // The 1 is for the slash before a member's name. For the root, m_path is "Object" with 6
        // characters, so its members begin at 7, and "Object/Values/Item" gives the member path
        // "Values/Item".
        m_objects.push_back({object, m_path.size() + 1, id});
    }

    CComPtr<IXmlEventHandler> createObject(const XmlAttributes& attributes) {
        const CComBSTR className = nameAsBstr(attributes.find(attribute::kClass).value_or(""));
        CComBSTR version;
        if (const auto text = attributes.find(attribute::kVersion)) version = nameAsBstr(*text);
        // No object is open only when the root is being created, so its version becomes the
        // default for every object without one.
        if (m_objects.empty()) m_rootVersion = version;

        CComPtr<IXmlEventHandler> object;
        const HRESULT hr = m_creator.CreateInstance(className, version.get() ? version : m_rootVersion,
                                                    IXmlEventHandler::kIid, object.putVoid());
        // A creator that reports success but returns no object counts as a failure too, with
        // E_POINTER.
        if (FAILED(hr) || !object) {
            throwError(FAILED(hr) ? hr : E_POINTER,
                       concat(u"no object of the class \"", className.view(), u"\" can be created"));
        }
        return object;
    }

    CComBSTR nameAsBstr(std::string_view name) {
        m_name.clear();
        appendName(m_name, name);
        return CComBSTR(m_name);
    }

    void closeObject(const Element& element) {
        // Taken out before pop_back() destroys the entry. After the pop, m_objects.back() is the
        // outer object, which is where storeObject() puts this one.
        const KnownObject closed{std::move(m_objects.back().object), m_objects.back().height};
        // From here on a reference to this object counts with its real height and no longer as a
        // cycle.
        if (const auto id = m_objects.back().id) m_known.at(*id).height = closed.height;
        m_objects.pop_back();

        if (m_objects.empty()) {
            m_root = closed.object;
        } else {
            storeObject(element, closed);
        }
    }

    void storeObject(const Element& element, const KnownObject& value) {
        OpenObject& holder = m_objects.back();
        // References can make a chain that is longer than the nesting of the elements.
        if (value.height == kMaxObjectNesting) failAsTooDeep();
        // A holder starts at 1; a member of height 1 makes it 2, and one of height 4 makes it 5. A
        // back reference has height 0 and so adds nothing.
        holder.height = std::max(holder.height, value.height + 1);
        // A height of 0 means that the element of the referenced object is still open, so the
        // holder lies inside it or is the object itself.
        if (value.height == 0) {
            if (m_cycles == Cycles::Refused) fail(u"closes a cycle", E_INVALIDARG);
            // Noted before the member is set, so that breakCycles() covers it even if a later step
            // fails.
            m_backReferences.push_back({holder.object, memberPath()});
        }

        if (element.vt == VT_DISPATCH) {
            store(element, CComVariant(query<IDispatch>(value.object).get()));
        } else {
            store(element, CComVariant(query<IUnknown>(value.object).get()));
        }
    }

    void store(const Element& element, const VARIANT& value) const {
        IXmlEventHandler& object = *m_objects.back().object;
        XmlValueKind kind = xmlKindNone;
        // A member that the object does not know is skipped without an error. If its value was an
        // object with an id, m_known still holds it for later references.
        if (throwIfFailed(object.GetPropertyKind(memberPath(), 0, &kind)) != S_OK || kind == xmlKindNone) return;
        if (kind == xmlKindString2) kind = xmlKindString;
        // Kinds must match exactly and nothing is converted: a "long" element is refused by a
        // double member, and a VARIANT member takes only elements with the "variant" attribute.
        if (kind != element.kind) fail(u"is not of its member's type");

        if (const HRESULT hr = setProperty(object, memberPath(), kind, value); FAILED(hr)) {
            fail(concat(u"was refused by its member: ", _com_error(hr).ErrorMessage()), hr);
        }
    }

    // Points into m_path, so the result is good only until the path next changes.
    LPCWSTR memberPath() const noexcept { return m_path.c_str() + m_objects.back().pathStart; }

    /// Nobody else will ever see the objects of a document that failed, and in a cycle they would never be freed.
    void breakCycles() noexcept {
        for (const auto& [holder, path] : m_backReferences) {
            XmlValueKind kind = xmlKindNone;
            // Results are ignored, since read() goes on to rethrow the error that brought it here.
            holder->SetObjectProperty(path.c_str(), nullptr);
            holder->GetPropertyKind(u"", 0, &kind);
        }
    }

    [[noreturn]] void fail(std::u16string_view what, HRESULT hr = E_FAIL) const {
        // Gives the last name of the path. For the root there is no slash, and npos + 1 wraps
        // round to 0, which takes the whole path.
        const auto name = std::u16string_view(m_path).substr(m_path.rfind(u'/') + 1);
        throwError(hr, concat(u"the element \"", name, u"\" ", what));
    }

    [[noreturn]] void failAsTooDeep() const { fail(u"is nested too deeply", kNestedTooDeeply); }

    IXmlObjectCreator& m_creator;
    const Cycles m_cycles;
    std::vector<Element> m_elements;
    std::vector<OpenObject> m_objects;
    std::unordered_map<LONG, KnownObject> m_known;
    std::vector<BackReference> m_backReferences;
    std::u16string m_path;  ///< The names of all open elements.
    std::u16string m_name;
    std::string m_text;
    CComBSTR m_rootVersion;
    CComPtr<IXmlEventHandler> m_root;
};

}  // namespace

CComPtr<IXmlEventHandler> readDocument(IStream& stream, IXmlObjectCreator& creator, Cycles cycles) {
    // A new reader for each document, because none of its state is reset after a read.
    return DocumentReader(creator, cycles).read(stream);
}

}  // namespace hxlov::engine
