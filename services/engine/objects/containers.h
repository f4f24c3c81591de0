// The engine's general containers: texts, objects, and values by name.

#pragma once

#include "hxlov/query.h"
#include "model/persistent.h"

namespace hxlov::engine {

using model::copyValueIn;
using model::Member;
using model::Words;

// A list of texts kept in one vector. The methods pass that vector to the shared model helpers,
// which apply the index and pointer rules, so a change of such a rule belongs there and not here.
class Strings final : public model::Persistent<Strings, IOHXStrings> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Strings";
    static constexpr auto members() { return std::tuple(Member{u"String", &Strings::m_texts}); }

    // Takes the vector by value and moves it in, so a caller with a finished list, such as
    // PropertyBag::get_PropertyIDs, hands it over without copying the texts.
    explicit Strings(std::vector<CComBSTR> texts = {}) noexcept : m_texts(std::move(texts)) {}

    HRESULT get_Count(LONG* count) override { return model::getCount(m_texts, count); }
    HRESULT get_Item(LONG index, BSTR* text) override { return model::getAt(m_texts, index, text); }
    HRESULT put_Item(LONG index, BSTR text) override { return model::putAt(m_texts, index, text); }
    HRESULT get__NewEnum(IUnknown** enumerator) override { return model::getEnumerator(m_texts, enumerator); }
    HRESULT Add(BSTR text) override { return model::append(m_texts, text); }
    HRESULT Remove(LONG index) override { return model::removeAt(m_texts, index); }
    HRESULT EnsureCapacity(LONG capacity) override { return model::ensureCapacity(m_texts, capacity); }
    HRESULT RemoveAll() override { return model::removeAll(m_texts); }

    HRESULT FindIndexOf(BSTR text, LONG* index) override {
        // Compares the characters and not the pointers, with regard to case: "Name" does not find
        // "name".
        return copyOut(model::indexOf(m_texts, [&](const CComBSTR& item) { return item.view() == viewOf(text); }),
                       index);
    }

private:
    std::vector<CComBSTR> m_texts;
};

// The list operations come from Collection; this class adds the two names that tell it apart from
// other collections.
class Objects final : public model::Collection<model::Persistent<Objects, IOHXObjects>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Objects";
    static constexpr LPCWSTR kItemName = u"Object";
};

/// Names are compared with regard to case, and listed in alphabetical order.
class PropertyBag final : public model::Persistent<PropertyBag, IOHXPropertyBag> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.PropertyBag";
    static constexpr auto members() {
        // The map is described as one member, Property. Keyed is given the address of
        // m_pendingKey, which has no other use in this class: the methods that read or change the
        // contents leave it alone.
        return std::tuple(
            Member{u"Property", &PropertyBag::m_values, model::Keyed<PropertyBag>{&PropertyBag::m_pendingKey}});
    }

    HRESULT get_Count(LONG* count) override { return model::getCount(m_values, count); }
    HRESULT get_Item(BSTR id, VARIANT* value) override;
    HRESULT put_Item(BSTR id, VARIANT value) override;
    // Adding a name that is already held is no error: put_Item replaces the old value.
    HRESULT Add(BSTR id, VARIANT value) override { return put_Item(id, value); }
    HRESULT Contains(BSTR id, VARIANT_BOOL* contained) override;
    /// S_FALSE for a name that it does not hold.
    HRESULT Remove(BSTR id) override;
    HRESULT RemoveAll() override { return model::removeAll(m_values); }
    // The values are in a map, which has no room to reserve, so the capacity is checked for its
    // sign and otherwise has no effect.
    HRESULT EnsureCapacity(LONG capacity) override { return capacity < 0 ? E_INVALIDARG : S_OK; }
    HRESULT get_PropertyIDs(IOHXStrings** ids) override;

    /// "name=value;" for each, with "\" before any "=", ";" or "\" inside. A value that has no text is a failure.
    HRESULT ToString(BSTR* text) override;
    /// Replaces the contents; every value is a text.
    HRESULT FromString(BSTR text) override;

    // The comparison yields a bool, so a value such as 1 counts as true as well as VARIANT_TRUE,
    // and the variant is made from a bool rather than from the short that VARIANT_BOOL is.
    HRESULT put_BoolValue(BSTR id, VARIANT_BOOL value) override { return put_Item(id, CComVariant(value != 0)); }
    HRESULT get_BoolValue(BSTR id, VARIANT_BOOL* value) override;
    HRESULT put_LongValue(BSTR id, LONG value) override { return put_Item(id, CComVariant(value)); }
    HRESULT get_LongValue(BSTR id, LONG* value) override;
    HRESULT put_DoubleValue(BSTR id, double value) override { return put_Item(id, CComVariant(value)); }
    HRESULT get_DoubleValue(BSTR id, double* value) override;
    HRESULT put_StringValue(BSTR id, BSTR value) override;
    HRESULT get_StringValue(BSTR id, BSTR* value) override;
    HRESULT put_ObjectValue(BSTR id, IDispatch* value) override { return put_Item(id, CComVariant(value)); }
    HRESULT get_ObjectValue(BSTR id, IDispatch** value) override;

private:
    /// The whole of a getter: hands out what `convert` makes of the value.
    template <class T>
    HRESULT lookUp(BSTR id, T* out, auto convert) const noexcept;

    // A name has one value at most. The order of this map is the order in which get_PropertyIDs
    // and ToString list the names.
    XmlMap<CComVariant> m_values;
    CComBSTR m_pendingKey;
};

}  // namespace hxlov::engine
