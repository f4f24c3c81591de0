// The values of a prompt, as texts.

#pragma once

#include "hxlov/prompts.h"
#include "model/collection.h"

namespace hxlov::prompts {

using model::Member;

class DiscreteValue final : public model::Object<DiscreteValue, IDiscreteValue> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptDiscreteValue";
    static constexpr auto members() {
        return std::tuple(Member{u"IsNull", &DiscreteValue::m_isNull}, Member{u"Value", &DiscreteValue::m_value});
    }

    HRESULT get_IsNull(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_isNull), value); }
    HRESULT put_IsNull(VARIANT_BOOL value) override { return copyIn(m_isNull, value); }
    HRESULT get_Value(BSTR* value) override { return copyOut(m_value, value); }
    HRESULT put_Value(BSTR value) override { return copyIn(m_value, value); }

private:
    bool m_isNull = false;
    CComBSTR m_value;
};

class RangeValue final : public model::Object<RangeValue, IRangeValue> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptRangeValue";
    static constexpr auto members() {
        return std::tuple(Member{u"IsNull", &RangeValue::m_isNull}, Member{u"Begin", &RangeValue::m_begin},
                          Member{u"End", &RangeValue::m_end}, Member{u"LowerBoundType", &RangeValue::m_lowerBoundType},
                          Member{u"UpperBoundType", &RangeValue::m_upperBoundType});
    }

    HRESULT get_IsNull(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_isNull), value); }
    HRESULT put_IsNull(VARIANT_BOOL value) override { return copyIn(m_isNull, value); }
    HRESULT get_Begin(BSTR* value) override { return copyOut(m_begin, value); }
    HRESULT put_Begin(BSTR value) override { return copyIn(m_begin, value); }
    HRESULT get_End(BSTR* value) override { return copyOut(m_end, value); }
    HRESULT put_End(BSTR value) override { return copyIn(m_end, value); }
    HRESULT get_LowerBoundType(LONG* value) override { return copyOut(m_lowerBoundType, value); }
    HRESULT put_LowerBoundType(LONG value) override { return copyIn(m_lowerBoundType, value); }
    HRESULT get_UpperBoundType(LONG* value) override { return copyOut(m_upperBoundType, value); }
    HRESULT put_UpperBoundType(LONG value) override { return copyIn(m_upperBoundType, value); }

private:
    bool m_isNull = false;
    CComBSTR m_begin;
    CComBSTR m_end;
    LONG m_lowerBoundType = 0;
    LONG m_upperBoundType = 0;
};

class Values final : public model::Collection<model::Object<Values, IValues>> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptValues";

    HRESULT Find(IValue* value, LONG startFrom, LONG* index) override {
        return comMethod(index, [&] {
            if (startFrom < 0) throw _com_error(DISP_E_BADINDEX);
            return model::indexOf(
                m_items, [&](IValue* item) { return get(item, &IValue::Equals, value); }, startFrom);
        });
    }
};

}  // namespace hxlov::prompts
