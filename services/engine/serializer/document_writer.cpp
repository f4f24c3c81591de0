/*
 * Writes an object and all that it refers to into one string. The writer opens the element of an
 * object and then calls the object's Serialize, which calls back into the writer for each member;
 * member objects make this recursive. The serialization context remembers which objects have been
 * written, so that with xmlShareContent a second occurrence becomes a short reference. Groups that
 * an object opens with StartElement are tracked on a stack, and it must close them itself before
 * its Serialize returns.
 */
#include "serializer/document_writer.h"

#include "serializer/serialization_context.h"
#include "serializer/stream_form.h"
#include "serializer/value_coding.h"
#include "win32/text.h"
#include "xml/nesting.h"

namespace hxlov::engine {
namespace {

/// Most documents need no more.
constexpr std::size_t kFirstCapacity = 1000;

// Only ASCII passes here and in continuesName(), which is narrower than what XML allows in names.
constexpr bool beginsName(char16_t c) noexcept {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
constexpr bool continuesName(char16_t c) noexcept {
    return beginsName(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

[[noreturn]] void refuseName(std::u16string_view name) {
    throwError(E_INVALIDARG, concat(u"The name \"", name, u"\" cannot be written as XML."));
}

/// A name or a version, which come from code and need no escapes.
void appendWord(std::string& out, std::u16string_view word) {
    for (const char16_t c : word) {
        // Only the characters of a name's continuation are tested, so a version such as "2"
        // passes; beginTag() tests the first character of element names. The cast below loses
        // nothing, as whatever passes is ASCII.
        if (!continuesName(c)) refuseName(word);
        out += static_cast<char>(c);
    }
}

// Types outside the table, arrays among them, are refused here, before any value is encoded.
std::string_view typeNameOf(VARTYPE vt) {
    for (const auto& type : kStreamTypes) {
        if (type.vt == vt) return type.name;
    }
    throwError(DISP_E_BADVARTYPE, concat(u"A VARIANT of type ", toText(vt), u" cannot be written as XML."));
}

class XmlWriter final : public ComObject<IXmlWriter> {
public:
    explicit XmlWriter(LONG flags) : m_flags(flags), m_context(make<XmlSerializationContext>(flags)) {
        m_out.reserve(kFirstCapacity);
    }

    std::string write(IHXXmlSerializer& root) {
        writeObject(kRootElement, attribute::kType, VT_UNKNOWN, &root);
        // Moves the text out, so a writer serves for one document only.
        return std::move(m_out);
    }

    HRESULT StartElement(LPCWSTR name, Context*, LONG) override {
        return comMethod([&] {
            beginTag(name);
            m_out += '>';
            // Pushed last, so that a name which is refused leaves no group behind.
            m_groups.emplace_back(name);
        });
    }

    HRESULT EndElement(LPCWSTR name, Context*) override {
        return comMethod([&] {
            // The first test keeps an object from closing a group of the object around it, and
            // also protects back() when there are no groups. If the outer object has opened one
            // group, m_outerGroups is 1 while the inner one is written, and an EndElement by the
            // inner one before its own StartElement fails.
            if (m_groups.size() == m_outerGroups || m_groups.back() != textOf(name)) refuseUnbalanced();
            endElement(name);
            m_groups.pop_back();
        });
    }

    HRESULT WriteObject(LPCWSTR name, IHXXmlSerializer* object, Context*, LONG) override {
        return comMethod([&] { writeObject(name, attribute::kType, VT_UNKNOWN, object); });
    }

    HRESULT WriteString(LPCWSTR name, BSTR value, Context*, LONG) override {
        // A plain VARIANT only borrows the caller's string: it makes no copy and frees nothing at
        // the end.
        VARIANT borrowed{};
        borrowed.vt = VT_BSTR;
        borrowed.bstrVal = value;
        return writeMember(name, borrowed);
    }

    HRESULT WriteLong(LPCWSTR name, LONG value, Context*, LONG) override {
        return writeMember(name, CComVariant(value));
    }
    HRESULT WriteULong(LPCWSTR name, ULONG value, Context*, LONG) override {
        return writeMember(name, CComVariant(value));
    }
    HRESULT WriteDouble(LPCWSTR name, double value, Context*, LONG) override {
        return writeMember(name, CComVariant(value));
    }
    HRESULT WriteBool(LPCWSTR name, VARIANT_BOOL value, Context*, LONG) override {
        // The comparison makes a real bool. VARIANT_BOOL is a short integer, so the value itself
        // could not be told from a number.
        return writeMember(name, CComVariant(value != 0));
    }

    HRESULT WriteVariant(LPCWSTR name, VARIANT value, Context*, LONG) override {
        return comMethod([&] {
            CComVariant referent;
            // A VARIANT by reference is resolved first, since the table of types has no
            // by-reference entries. `referent` owns the copy and `value` merely shares it, so
            // `referent` must outlive the writing below.
            if (value.vt & VT_BYREF) {
                throwIfFailed(VariantCopyInd(&referent, &value));
                value = referent;
            }
            if (isObjectType(value.vt)) {
                // The original vt is passed on, so that a VT_DISPATCH is written as "dispatch"
                // although the object is used through another interface.
                writeObject(name, attribute::kVariant, value.vt, tryQuery<IHXXmlSerializer>(objectOf(value)));
            } else {
                writeValue(name, attribute::kVariant, value);
            }
        });
    }

    HRESULT WriteString2(LPCWSTR name, BSTR value, Context* context, LONG reserved) override {
        return WriteString(name, value, context, reserved);
    }
    HRESULT WriteStringItem(LPCWSTR name, BSTR value, LONG, Context* context, LONG reserved) override {
        return WriteString(name, value, context, reserved);
    }
    HRESULT WriteObjectItem(LPCWSTR name, IHXXmlSerializer* object, LONG, Context* context, LONG reserved) override {
        return WriteObject(name, object, context, reserved);
    }

private:
    [[noreturn]] static void refuseUnbalanced() {
        throwError(E_UNEXPECTED, u"An object does not end the XML elements that it starts.");
    }

    // Leaves the start tag open for attributes; the caller has to finish it with ">" or "/>".
    void beginTag(LPCWSTR name) {
        if (!name || !beginsName(*name)) refuseName(textOf(name));
        appendWord(m_out += '<', name);
    }

    void endElement(LPCWSTR name) {
        appendWord(m_out += "</", name);
        m_out += '>';
    }

    // Nothing is escaped. Numbers need no escapes and a CComBSTR is checked by appendWord(), but
    // other text goes in as it is and must be fit for an attribute.
    template <class T>
    void addAttribute(std::string_view name, const T& value) {
        m_out += ' ';
        m_out.append(name).append("=\"");
        if constexpr (std::same_as<T, LONG>) {
            appendNumber(m_out, value);
        } else if constexpr (std::same_as<T, CComBSTR>) {
            appendWord(m_out, value.view());
        } else {
            m_out += value;
        }
        m_out += '"';
    }

    /// Ends an element that is all said by one more attribute.
    void endWithAttribute(std::string_view name, const auto& value) {
        addAttribute(name, value);
        m_out += "/>";
    }

    HRESULT writeMember(LPCWSTR name, const VARIANT& value) noexcept {
        return comMethod([&] { writeValue(name, attribute::kType, value); });
    }

    void writeValue(LPCWSTR name, std::string_view typeAttribute, const VARIANT& value) {
        beginTag(name);
        addAttribute(typeAttribute, typeNameOf(value.vt));
        // Keeps null apart from empty: a null string becomes an element with nil="true", an empty
        // one a start tag and an end tag with nothing between.
        if (value.vt == VT_BSTR && !value.bstrVal) return endWithAttribute(attribute::kNil, "true");
        appendEncodedValue(m_out += '>', value);
        endElement(name);
    }

    void writeObject(LPCWSTR name, std::string_view typeAttribute, VARTYPE vt, IHXXmlSerializer* object) {
        beginTag(name);
        addAttribute(typeAttribute, typeNameOf(vt));
        if (!object) return endWithAttribute(attribute::kNil, "true");
        // The id is 0 until describe() registers the object, which it does only with
        // xmlShareContent. Without that flag this branch is not taken and the object is written in
        // full again.
        if (const LONG id = get(m_context, &Context::GetContentID, object)) {
            return endWithAttribute(attribute::kRef, id);
        }
        // Must come before Serialize, so that a member which leads back to this object finds it
        // registered and becomes a reference.
        describe(object);

        const NestingLevel level;
        // Groups open at this point belong to the outer objects. With two of them open, this
        // object starts at 2 and must be back at 2 when its Serialize returns; then the outer
        // count is restored.
        const std::size_t outerGroups = std::exchange(m_outerGroups, m_groups.size());
        throwIfFailed(object->Serialize(this, m_context));
        if (m_groups.size() != m_outerGroups) refuseUnbalanced();
        m_outerGroups = outerGroups;
        endElement(name);
    }

    /// The rest of the start tag of an object whose members follow.
    void describe(IHXXmlSerializer* object) {
        addAttribute(attribute::kClass, get(object, &IHXXmlSerializer::GetClassName));

        auto version = get(object, &IHXXmlSerializer::GetVersion);
        // An empty optional differs from any version, so the root always states its own. With
        // xmlKeepVersion, later objects state theirs only if it differs from the root's; without
        // the flag, all do.
        if (m_rootVersion != version || !(m_flags & xmlKeepVersion)) addAttribute(attribute::kVersion, version);
        if (!m_rootVersion) {
            throwIfFailed(m_context->put_Version(version));
            m_rootVersion = std::move(version);
        }

        if (m_flags & xmlShareContent) {
            // GetObjectID only assigns a number. RegisterObject makes it the content id, which is
            // what writeObject() asks for.
            const LONG id = get(m_context, &Context::GetObjectID, object);
            throwIfFailed(m_context->RegisterObject(id, object));
            addAttribute(attribute::kId, id);
        }
        m_out += '>';
    }

    const LONG m_flags;
    const CComPtr<Context> m_context;
    std::string m_out;
    // Empty until the root is described, which a null version alone could not show.
    std::optional<CComBSTR> m_rootVersion;
    std::vector<std::u16string> m_groups;  ///< The elements that StartElement has left open.
    std::size_t m_outerGroups = 0;         ///< How many of them are not the current object's.
};

}  // namespace

std::string writeDocument(IHXXmlSerializer& root, LONG flags) { return make<XmlWriter>(flags)->write(root); }

}  // namespace hxlov::engine
