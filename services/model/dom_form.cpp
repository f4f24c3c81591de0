/*
 * Stores the members of model objects as DOM elements and loads them again. A MemberElement pairs
 * an element with the serialization context and hands that context on to its children, so that
 * nested objects are written and read in the same one. Each write has a read that takes its form
 * back and refuses text it cannot interpret. Those refusals give only a bare reason;
 * throwWithPlace puts the element and class in front.
 */
#include "model/dom_form.h"

#include <limits>

#include "win32/text.h"
#include "xml/element_values.h"
#include "xml/elements.h"
#include "xml/names.h"
#include "xml/nesting.h"
#include "xml/object_form.h"
#include "xml/serializable.h"

namespace hxlov::model {
namespace {

constexpr LPCWSTR kKeyAttribute = u"Name";
// Starts every message from throwWithPlace and also marks an error as already placed, so a bare
// reason must not begin with it.
constexpr std::u16string_view kPlaceLead = u"Cannot ";

bool hasAttribute(IXMLDOMElement* element, LPCWSTR name) { return attributeOf(element, name).get() != nullptr; }

// False as well when either object is no INode, so such an object is not written in the short form
// of writeObject.
bool isOfOneClass(IUnknown* left, IUnknown* right) {
    const auto one = tryQuery<INode>(left);
    const auto other = tryQuery<INode>(right);
    return one && other && one->classKey() == other->classKey();
}

CComPtr<IXmlSerializable> serializable(IUnknown* object) {
    auto result = tryQuery<IXmlSerializable>(object);
    if (!result) throwError(E_NOINTERFACE, u"its object has no XML form");
    return result;
}

}  // namespace

void detail::throwBadForm(std::u16string_view reason) { throwError(E_INVALIDARG, reason); }

void detail::throwNullItem() { throwBadForm(u"an item of the list is null"); }

// When nested members pass an error outwards, the innermost place stays, since a message that has
// one is thrown on unchanged. With the verb "read", the element "A" and the class "B", a reason
// becomes "Cannot read <A> of B: it is neither true nor false".
void detail::throwWithPlace(const _com_error& error, LPCWSTR verb, LPCWSTR element, LPCWSTR className) {
    const std::u16string reason = error.text();
    if (reason.starts_with(kPlaceLead)) throw error;
    throwError(error.Error(), concat(kPlaceLead, verb, u" <", element, u"> of ", className, u": ", reason));
}

// The child is already in the document when it is returned, so a failure while filling it leaves
// it there.
MemberElement MemberElement::addChild(LPCWSTR name) const {
    CComPtr<IXMLDOMElement> child = newElement(m_element, name);
    appendChild(m_element, child);
    return {std::move(child), m_context};
}

std::vector<MemberElement> MemberElement::children() const {
    std::vector<MemberElement> elements;
    for (auto& element : childElements(m_element)) elements.emplace_back(std::move(element), m_context);
    return elements;
}

CComBSTR MemberElement::name() const { return get(m_element, &IXMLDOMElement::get_tagName); }

CComBSTR MemberElement::key() const {
    CComBSTR text = attributeOf(m_element, kKeyAttribute);
    // A null text means that the attribute is absent.
    if (text == nullptr) detail::throwBadForm(u"it has no attribute Name");
    return text;
}

void MemberElement::setKey(const CComBSTR& text) const { setAttribute(m_element, kKeyAttribute, text.view()); }

void MemberElement::writeVersion() const { WriteVersionAttribute(m_element, m_context, kXmlFormVersion); }

void MemberElement::write(const CComBSTR& text, Plain) const { WriteText(m_element, text.get()); }

void MemberElement::read(CComBSTR& text, Plain) const { text = ReadText(m_element); }

void MemberElement::write(const CComBSTR& password, Password) const { WritePasswordText(m_element, password); }

// An element without text passes even when it lacks the attribute; only text without it is
// refused.
void MemberElement::read(CComBSTR& password, Password) const {
    // Any text unscrambles to something, so a password typed in the clear would load as nonsense.
    if (!hasAttribute(m_element, xmlname::kPasswordAttribute) && !ReadText(m_element).empty()) {
        detail::throwBadForm(u"a password is not stored in the clear; leave it out, and it is asked for");
    }
    password = ReadPasswordText(m_element);
}

void MemberElement::write(LONG number, Plain) const { WriteText(m_element, number); }

void MemberElement::read(LONG& number, Plain) const { ReadText(m_element, number); }

void MemberElement::write(bool flag, Plain) const { WriteText(m_element, flag ? xmlname::kTrue : xmlname::kFalse); }

void MemberElement::read(bool& flag, Plain) const {
    const CComBSTR text = ReadText(m_element);
    // Case and surrounding blanks do not count. The flag is already false when other text is
    // refused, so the caller's old value is lost.
    flag = equalsNoCase(trimmed(text.view()), xmlname::kTrue);
    if (!flag && !equalsNoCase(trimmed(text.view()), xmlname::kFalse)) {
        detail::throwBadForm(u"it is neither true nor false");
    }
}

void MemberElement::write(const CComVariant& value, Plain) const {
    // Called only for its exception: an object without an XML form is refused before anything is
    // written.
    if (objectOf(value)) serializable(objectOf(value));
    switch (value.vt) {
        case VT_BSTR: return WriteText(m_element, value.bstrVal);
        case VT_INT:
        case VT_UINT:
        case VT_I8:
        // A DECIMAL has 96 bits for its digits and so holds any 64-bit integer exactly, up to
        // 18446744073709551615. The element then describes a DECIMAL, not the original integer
        // type.
        case VT_UI8: return WriteVariantValue(m_element, changeType(value, VT_DECIMAL), m_context);
        default: return WriteVariantValue(m_element, value, m_context);
    }
}

void MemberElement::read(CComVariant& value, Plain) const {
    const CComBSTR type = attributeOf(m_element, xmlname::kTypeAttribute);
    // A declared variant type or a date goes to the general reader. Bare text without a type is a
    // string, which is how write leaves a VT_BSTR. Anything else is refused rather than guessed
    // at.
    if (hasAttribute(m_element, xmlname::kVariantTypeAttribute) || equalsNoCase(type.view(), xmlname::kDateType)) {
        value = ReadVariantValue(m_element, nullptr, m_context);
    } else if (type.empty() && children().empty()) {
        value = CComVariant(ReadText(m_element));
    } else {
        detail::throwBadForm(u"it has no attribute VariantType");
    }
}

void MemberElement::writeWord(LONG value, const XmlTagMap& tags) const {
    const CComBSTR word = tags.ValueToTag(value);
    // Refused on writing, since readWord could not turn an empty word back into the value.
    if (word.empty()) detail::throwBadForm(concat(toText(value), u" is none of its values"));
    write(word, Plain{});
}

LONG MemberElement::readWord(const XmlTagMap& tags) const {
    // Tells a missing word from a real value, so no tag map may use -2147483648 as a value.
    constexpr LONG kUnknown = std::numeric_limits<LONG>::min();
    // Copied because the trimmed view points into a temporary, and TagToValue needs a terminated
    // string.
    const std::u16string word(trimmed(ReadText(m_element).view()));
    const LONG value = tags.TagToValue(word.c_str(), kUnknown);
    if (value == kUnknown) detail::throwBadForm(concat(u"\"", word, u"\" is none of its values"));
    return value;
}

// A null object leaves the element empty. One of the same class as `usual` is saved straight into
// the element, so the reader must supply a `usual` of that class too.
void MemberElement::writeObject(IUnknown* object, IUnknown* usual) const {
    if (!object) return;
    if (!isOfOneClass(object, usual)) return WriteObjectToElement(m_element, serializable(object), m_context);
    const NestingLevel level;
    const auto context = tryQuery<IXmlSerializationContext>(m_context);
    throwIfFailed(serializable(object)->SaveToElement(m_element, xmlSkipNullValues, context));
}

CComPtr<IUnknown> MemberElement::readObject(IUnknown* usual) const {
    if (auto object = ReadObjectFromElement(m_element, nullptr, m_context)) return object;
    // Must come before `usual` is tried, or a reference that leads nowhere would load as an
    // ordinary object with its content missing.
    if (hasAttribute(m_element, xmlname::kIdAttribute) || hasAttribute(m_element, xmlname::kContentIdAttribute)) {
        detail::throwBadForm(u"no element before it has that id, and it has no attribute xsi:type");
    }
    if (usual) {
        // Fills the caller's own object, which is then returned, so it must not be one that others
        // still use unchanged.
        LoadIntoObject(serializable(usual), m_context, m_element);
    } else if (!children().empty() || !trimmed(ReadText(m_element).view()).empty()) {
        detail::throwBadForm(u"it has no attribute xsi:type");
    }
    return usual;
}

}  // namespace hxlov::model
