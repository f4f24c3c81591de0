/*
 * Implements the property bag on a map from names to variants. The typed getters share lookUp,
 * which finds the value, converts it and reports a missing name as S_FALSE; the setters end in
 * put_Item. The text form is written by appendEscaped and read by takeEscaped, so a change to the
 * escaping must be made in both.
 */
#include "objects/containers.h"

namespace hxlov::engine {
namespace {

constexpr WCHAR kEscape = u'\\';

void appendEscaped(std::u16string& out, std::u16string_view text, WCHAR end) {
    for (const WCHAR character : text) {
        if (character == u'=' || character == u';' || character == kEscape) out += kEscape;
        out += character;
    }
    out += end;
}

/// Takes the text before the first unescaped `end`, and that character, off `rest`.
CComBSTR takeEscaped(std::u16string_view& rest, WCHAR end) {
    std::u16string text;
    std::size_t at = 0;
    // An unescaped ";" also stops the scan while a name is read, so "a;b=1" is refused instead of
    // giving a name "a;b". An "=" inside a value needs no escape: "a=b=c" gives the value "b=c".
    for (; at < rest.size() && rest[at] != end && rest[at] != u';'; ++at) {
        // Skips the escape and takes the next character as it is. An escape at the very end has
        // nothing to protect and stands for itself.
        if (rest[at] == kEscape && at + 1 < rest.size()) ++at;
        text += rest[at];
    }
    // The end of the text counts as a ";", so the last pair may omit it, while a name with no "="
    // fails.
    const WCHAR found = at < rest.size() ? rest[at++] : u';';
    if (found != end) throwError(E_INVALIDARG, u"A property is not of the form name=value.");
    rest.remove_prefix(at);
    return CComBSTR(text);
}

}  // namespace

template <class T>
HRESULT PropertyBag::lookUp(BSTR id, T* out, auto convert) const noexcept {
    // Set inside the lambda and read after it, because the result of comMethod alone does not tell
    // a missing name from a found value.
    bool held = false;
    const HRESULT hr = comMethod(out, [&] {
        const auto found = m_values.find(CComBSTR::copyOf(id));
        held = found != m_values.end();
        return held ? Owner<T>(convert(found->second)) : Owner<T>{};
    });
    // A failed conversion keeps its own error; S_FALSE is left for the missing name, for which the
    // output is an empty value.
    return hr == S_OK && !held ? S_FALSE : hr;
}

HRESULT PropertyBag::get_Item(BSTR id, VARIANT* value) { return lookUp(id, value, std::identity{}); }

HRESULT PropertyBag::put_Item(BSTR id, VARIANT value) {
    return comMethod([&] {
        // The copy is complete before the map is touched, so a value that cannot be copied leaves
        // the old one in place.
        CComVariant copy;
        throwIfFailed(copyValueIn(copy, value));
        m_values.insert_or_assign(CComBSTR::copyOf(id), std::move(copy));
    });
}

HRESULT PropertyBag::Contains(BSTR id, VARIANT_BOOL* contained) {
    return comMethod(contained, [&] { return toVariantBool(m_values.contains(CComBSTR::copyOf(id))); });
}

HRESULT PropertyBag::Remove(BSTR id) {
    return comMethod([&] { return m_values.erase(CComBSTR::copyOf(id)) ? S_OK : S_FALSE; });
}

HRESULT PropertyBag::get_PropertyIDs(IOHXStrings** ids) {
    return comMethod(ids, [&] {
        std::vector<CComBSTR> names;
        // The names are copied, so the list does not follow later changes to the bag.
        for (const auto& entry : m_values) names.push_back(entry.first);
        return make<Strings>(std::move(names));
    });
}

HRESULT PropertyBag::ToString(BSTR* text) {
    return comMethod(text, [&] {
        std::u16string all;
        for (const auto& [id, value] : m_values) {
            appendEscaped(all, id.view(), u'=');
            // The converted variant is a temporary that owns the text. It lasts until the end of
            // this statement, so the view must not be kept beyond the call.
            appendEscaped(all, viewOf(changeType(value, VT_BSTR).bstrVal), u';');
        }
        return all;
    });
}

HRESULT PropertyBag::FromString(BSTR text) {
    return comMethod([&] {
        // Filled apart from m_values, so a malformed text leaves the contents unchanged. If a name
        // occurs twice, the later value wins.
        XmlMap<CComVariant> values;
        for (std::u16string_view rest = viewOf(text); !rest.empty();) {
            // A statement of its own, because the name must be taken off before the value, and the
            // arguments of one call have no fixed order.
            CComBSTR id = takeEscaped(rest, u'=');
            values.insert_or_assign(std::move(id), CComVariant(takeEscaped(rest, u';')));
        }
        m_values = std::move(values);
    });
}

HRESULT PropertyBag::get_BoolValue(BSTR id, VARIANT_BOOL* value) {
    return lookUp(id, value, [](const VARIANT& held) { return changeType(held, VT_BOOL).boolVal; });
}

HRESULT PropertyBag::get_LongValue(BSTR id, LONG* value) {
    return lookUp(id, value, [](const VARIANT& held) { return changeType(held, VT_I4).lVal; });
}

HRESULT PropertyBag::get_DoubleValue(BSTR id, double* value) {
    return lookUp(id, value, [](const VARIANT& held) { return changeType(held, VT_R8).dblVal; });
}

HRESULT PropertyBag::put_StringValue(BSTR id, BSTR value) {
    // The outer comMethod covers the copying of the text, which happens before put_Item is
    // entered; the result of put_Item passes through.
    return comMethod([&] { return put_Item(id, CComVariant(CComBSTR::copyOf(value))); });
}

HRESULT PropertyBag::get_StringValue(BSTR id, BSTR* value) {
    // Copies the text, since the converted variant that owns it ends with the lambda.
    return lookUp(id, value, [](const VARIANT& held) { return CComBSTR::copyOf(changeType(held, VT_BSTR).bstrVal); });
}

HRESULT PropertyBag::get_ObjectValue(BSTR id, IDispatch** value) {
    // CComPtr adds its own reference before the converted variant releases the one it holds.
    return lookUp(id, value, [](const VARIANT& held) { return CComPtr(changeType(held, VT_DISPATCH).pdispVal); });
}

}  // namespace hxlov::engine
