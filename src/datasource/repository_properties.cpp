/*
 * Looks properties up in a repository object's collection and converts their values to text or to
 * a number. Required and optional readers share the same conversion helpers, so they differ only
 * in what a missing property does. A nested list is read through a further RepositoryProperties,
 * made over the collection that belongs to the property itself.
 */
#include "datasource/repository_properties.h"

#include "tavlib/assertion.h"
#include "win32/text.h"

namespace hxlov {
namespace {

CComBSTR textIn(ISProperty* property) {
    const CComVariant value = get(property, &ISProperty::Value);
    // A value of another type may raise the assertion, but still goes on to the conversion below.
    if (value.vt != VT_BSTR && Tavlib301::ShouldAssert("VELOVDataSource")) {
        Tavlib301::SAssert("VELOVDataSource", __LINE__, "VV_VT(vtPropVal) == VT_BSTR");
    }
    return CComBSTR::copyOf(changeType(value, VT_BSTR).bstrVal);
}

LONG numberIn(ISProperty* property) { return changeType(get(property, &ISProperty::Value), VT_I4).lVal; }

}  // namespace

CComBSTR RepositoryProperties::text(std::u16string_view name) const { return textIn(property(name)); }

CComBSTR RepositoryProperties::optionalText(std::u16string_view name) const {
    const auto found = optionalProperty(name);
    return found ? textIn(found) : CComBSTR(u"");
}

LONG RepositoryProperties::number(std::u16string_view name) const { return numberIn(property(name)); }

LONG RepositoryProperties::optionalNumber(std::u16string_view name) const {
    const auto found = optionalProperty(name);
    return found ? numberIn(found) : 0;
}

LONG RepositoryProperties::itemCount() const {
    return get(query<ISIndexedProperties>(m_properties), &ISIndexedProperties::Count);
}

std::vector<CComBSTR> RepositoryProperties::texts(std::u16string_view name) const {
    const RepositoryProperties list = nested(name);
    // With a KP_TOTAL of 3 the names read are "1", "2" and "3"; a total of 0 or less gives an
    // empty vector. A missing entry throws, so a list is not returned with gaps.
    const LONG total = list.number(u"KP_TOTAL");
    std::vector<CComBSTR> result;
    // NOLINTNEXTLINE(performance-inefficient-vector-operation): a stored total may claim any size
    for (LONG index = 0; index < total; ++index) result.push_back(list.text(toText(index + 1)));
    return result;
}

RepositoryProperties RepositoryProperties::nestedIn(const VARIANT& key) const {
    return RepositoryProperties(required(get(get(m_properties, &ISProperties::Item, key), &ISProperty::Properties)));
}

CComPtr<ISProperty> RepositoryProperties::property(std::u16string_view name) const {
    return get(m_properties, &ISProperties::Item, CComVariant(name));
}

CComPtr<ISProperty> RepositoryProperties::optionalProperty(std::u16string_view name) const {
    try {
        return property(name);
    } catch (const _com_error& error) {
        // Only this code means that the name is absent. Other failures go on to the caller, so
        // that they don't pass for a missing property.
        if (error.Error() != DISP_E_BADINDEX) throw;
        return {};
    }
}

}  // namespace hxlov
