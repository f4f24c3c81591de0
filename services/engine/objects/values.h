// Single values, ranges, and lists of them: a parameter's values, and the choices in a context.

#pragma once

#include "objects/containers.h"
#include "objects/words.h"

namespace hxlov::engine {

/// A formula writes "text", 1.5, True, Null or #2004-03-07 09:05:00#. The description, if any, is what is displayed.
class DiscreteValue final : public model::Persistent<DiscreteValue, IOHXDiscreteValue> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.EngineDiscreteValue";
    static constexpr auto members() {
        return std::tuple(Member{u"Value", &DiscreteValue::m_value},
                          Member{u"Description", &DiscreteValue::m_description});
    }

    HRESULT get_Value(VARIANT* value) override { return copyOut(m_value, value); }
    HRESULT put_Value(VARIANT value) override { return copyValueIn(m_value, value); }
    HRESULT get_Description(BSTR* value) override { return copyOut(m_description, value); }
    HRESULT put_Description(BSTR value) override { return copyIn(m_description, value); }
    HRESULT ComputeText(BSTR* text) override;
    HRESULT DisplayText(HnLocale locale, BSTR* text) override;

private:
    CComVariant m_value;
    CComBSTR m_description;
};

/// It is written as an interval: [1, 5), or (, 5] without a lower bound. A new one has no bounds.
class RangeValue final : public model::Persistent<RangeValue, IOHXRangeValue> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.EngineRangeValue";
    static constexpr auto members() {
        return std::tuple(Member{u"BeginValue", &RangeValue::m_begin},
                          Member{u"LowerBoundType", &RangeValue::m_lower, Words{words::boundTypes}},
                          Member{u"EndValue", &RangeValue::m_end},
                          Member{u"UpperBoundType", &RangeValue::m_upper, Words{words::boundTypes}},
                          Member{u"Description", &RangeValue::m_description});
    }

    HRESULT get_BeginValue(VARIANT* value) override { return copyOut(m_begin, value); }
    HRESULT put_BeginValue(VARIANT value) override { return copyValueIn(m_begin, value); }
    HRESULT get_EndValue(VARIANT* value) override { return copyOut(m_end, value); }
    HRESULT put_EndValue(VARIANT value) override { return copyValueIn(m_end, value); }
    HRESULT get_LowerBoundType(HxRangeValueBoundTypeEnum* value) override { return copyOut(m_lower, value); }
    HRESULT put_LowerBoundType(HxRangeValueBoundTypeEnum value) override { return copyIn(m_lower, value); }
    HRESULT get_UpperBoundType(HxRangeValueBoundTypeEnum* value) override { return copyOut(m_upper, value); }
    HRESULT put_UpperBoundType(HxRangeValueBoundTypeEnum value) override { return copyIn(m_upper, value); }
    HRESULT get_Description(BSTR* value) override { return copyOut(m_description, value); }
    HRESULT put_Description(BSTR value) override { return copyIn(m_description, value); }
    HRESULT ComputeText(BSTR* text) override;
    HRESULT DisplayText(HnLocale locale, BSTR* text) override;

private:
    std::u16string interval(auto textOfBound) const;

    CComVariant m_begin;
    CComVariant m_end;
    HxRangeValueBoundTypeEnum m_lower = hxRangeValueBoundTypeNoBound;
    HxRangeValueBoundTypeEnum m_upper = hxRangeValueBoundTypeNoBound;
    CComBSTR m_description;
};

class Values final : public model::Persistent<Values, IOHXValues> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.EngineValues";
    static constexpr auto members() { return std::tuple(Member{u"Item", &Values::m_items, model::NullItems{}}); }

    HRESULT get__NewEnum(IUnknown** enumerator) override { return model::getEnumerator(m_items, enumerator); }
    HRESULT get_Item(LONG index, IOHXValue** value) override { return model::getAt(m_items, index, value); }
    HRESULT put_Item(LONG index, IOHXValue* value) override { return model::putAt(m_items, index, value); }
    HRESULT get_Count(LONG* count) override { return model::getCount(m_items, count); }
    HRESULT Add(VARIANT value) override;
    HRESULT Remove(LONG index) override { return model::removeAt(m_items, index); }
    HRESULT Insert(LONG index, IOHXValue* value) override { return model::insertAt(m_items, index, value); }
    HRESULT RemoveAll() override { return model::removeAll(m_items); }
    HRESULT EnsureCapacity(LONG capacity) override { return model::ensureCapacity(m_items, capacity); }
    HRESULT FindIndexOf(IOHXValue* value, LONG* index) override;
    HRESULT AddRangeValue(VARIANT begin, HxRangeValueBoundTypeEnum lowerBound, VARIANT end,
                          HxRangeValueBoundTypeEnum upperBound) override;

private:
    std::vector<CComPtr<IOHXValue>> m_items;
};

}  // namespace hxlov::engine
