#include "objects/values.h"

#include "objects/value_converter.h"

namespace hxlov::engine {
namespace {

std::u16string formulaText(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return u"Null";
    const std::u16string text = valueToText(ParameterValueType_String, value);
    if (value.vt != VT_BSTR) return value.vt == VT_DATE ? concat(u"#", text, u"#") : text;

    std::u16string quoted = u"\"";
    for (const WCHAR character : text) quoted.append(character == u'"' ? 2 : 1, character);
    return quoted + u'"';
}

std::u16string localText(const VARIANT& value, HnLocale locale) {
    if (value.vt != VT_DATE) return valueToText(ParameterValueType_String, value);
    return std::u16string(viewOf(changeType(value, VT_BSTR, locale).bstrVal));
}

}  // namespace

HRESULT DiscreteValue::ComputeText(BSTR* text) {
    return comMethod(text, [&] { return formulaText(m_value); });
}

HRESULT DiscreteValue::DisplayText(HnLocale locale, BSTR* text) {
    if (!m_description.empty()) return copyOut(m_description, text);
    return comMethod(text, [&] { return localText(m_value, locale); });
}

std::u16string RangeValue::interval(auto textOfBound) const {
    return concat(m_lower == hxRangeValueBoundTypeInclusive ? u"[" : u"(",
                  m_lower == hxRangeValueBoundTypeNoBound ? u"" : textOfBound(m_begin), u", ",
                  m_upper == hxRangeValueBoundTypeNoBound ? u"" : textOfBound(m_end),
                  m_upper == hxRangeValueBoundTypeInclusive ? u"]" : u")");
}

HRESULT RangeValue::ComputeText(BSTR* text) {
    return comMethod(text, [&] { return interval(formulaText); });
}

HRESULT RangeValue::DisplayText(HnLocale locale, BSTR* text) {
    if (!m_description.empty()) return copyOut(m_description, text);
    return comMethod(text, [&] { return interval([&](const VARIANT& bound) { return localText(bound, locale); }); });
}

HRESULT Values::Add(VARIANT value) {
    return comMethod([&] {
        CComVariant direct;
        throwIfFailed(copyValueIn(direct, value));
        if (direct.vt == VT_UNKNOWN || direct.vt == VT_DISPATCH) {
            IUnknown* const object = objectOf(direct);
            m_items.push_back(object ? query<IOHXValue>(object) : CComPtr<IOHXValue>());
        } else {
            const auto discrete = make<DiscreteValue>();
            throwIfFailed(discrete->put_Value(direct));
            m_items.emplace_back(discrete);
        }
    });
}

HRESULT Values::FindIndexOf(IOHXValue* value, LONG* index) {
    return comMethod(index, [&] {
        const CComPtr<IOHXValue> wanted = value;
        return model::indexOf(m_items, [&](const auto& item) { return model::Comparer::equalValues(item, wanted); });
    });
}

HRESULT Values::AddRangeValue(VARIANT begin, HxRangeValueBoundTypeEnum lowerBound, VARIANT end,
                              HxRangeValueBoundTypeEnum upperBound) {
    return comMethod([&] {
        const auto range = make<RangeValue>();
        throwIfFailed(range->put_BeginValue(begin));
        throwIfFailed(range->put_LowerBoundType(lowerBound));
        throwIfFailed(range->put_EndValue(end));
        throwIfFailed(range->put_UpperBoundType(upperBound));
        m_items.emplace_back(range);
    });
}

}  // namespace hxlov::engine
