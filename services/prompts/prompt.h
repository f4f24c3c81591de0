// Prompts and their groups. A new prompt allows nothing, and has an empty list of values but no pick list.

#pragma once

#include "prompts/values.h"

namespace hxlov::prompts {

/// The whole of a FindByName.
template <class I>
HRESULT findByName(const std::vector<CComPtr<I>>& list, BSTR name, I** found) noexcept {
    const HRESULT hr = comMethod(found, [&] {
        const LONG index = model::indexOf(list, [&](I* item) { return sameName(get(item, &I::get_Name), name); });
        return index < 0 ? CComPtr<I>() : list[index];
    });
    return hr == S_OK && !*found ? S_FALSE : hr;
}

class Prompt final : public model::Object<Prompt, IPrompt> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.Prompt";
    static constexpr auto members() {
        return std::tuple(
            Member{u"Name", &Prompt::m_name}, Member{u"FieldID", &Prompt::m_fieldId},
            Member{u"Description", &Prompt::m_description}, Member{u"ValueType", &Prompt::m_valueType},
            Member{u"Nullable", &Prompt::m_nullable}, Member{u"AllowMultipleValues", &Prompt::m_allowMultiple},
            Member{u"AllowDiscreteValue", &Prompt::m_allowDiscrete}, Member{u"AllowRangeValue", &Prompt::m_allowRange},
            Member{u"AllowCustomValue", &Prompt::m_allowCustom}, Member{u"HasRangeLimit", &Prompt::m_hasRangeLimit},
            Member{u"Min", &Prompt::m_min}, Member{u"Max", &Prompt::m_max}, Member{u"EditMask", &Prompt::m_editMask},
            Member{u"PickList", &Prompt::m_pickList}, Member{u"Values", &Prompt::m_values},
            Member{u"IsPassword", &Prompt::m_isPassword});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_FieldID(BSTR* value) override { return copyOut(m_fieldId, value); }
    HRESULT put_FieldID(BSTR value) override { return copyIn(m_fieldId, value); }
    HRESULT get_Description(BSTR* value) override { return copyOut(m_description, value); }
    HRESULT put_Description(BSTR value) override { return copyIn(m_description, value); }
    HRESULT get_ValueType(ParameterValueType* value) override { return copyOut(m_valueType, value); }
    HRESULT put_ValueType(ParameterValueType value) override { return copyIn(m_valueType, value); }
    HRESULT get_Nullable(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_nullable), value); }
    HRESULT put_Nullable(VARIANT_BOOL value) override { return copyIn(m_nullable, value); }
    HRESULT get_AllowMultipleValues(VARIANT_BOOL* value) override {
        return copyOut(toVariantBool(m_allowMultiple), value);
    }
    HRESULT put_AllowMultipleValues(VARIANT_BOOL value) override { return copyIn(m_allowMultiple, value); }
    HRESULT get_AllowDiscreteValue(VARIANT_BOOL* value) override {
        return copyOut(toVariantBool(m_allowDiscrete), value);
    }
    HRESULT put_AllowDiscreteValue(VARIANT_BOOL value) override { return copyIn(m_allowDiscrete, value); }
    HRESULT get_AllowRangeValue(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_allowRange), value); }
    HRESULT put_AllowRangeValue(VARIANT_BOOL value) override { return copyIn(m_allowRange, value); }
    HRESULT get_AllowCustomValue(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_allowCustom), value); }
    HRESULT put_AllowCustomValue(VARIANT_BOOL value) override { return copyIn(m_allowCustom, value); }
    HRESULT get_HasRangeLimit(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_hasRangeLimit), value); }
    HRESULT put_HasRangeLimit(VARIANT_BOOL value) override { return copyIn(m_hasRangeLimit, value); }
    HRESULT get_Min(BSTR* value) override { return copyOut(m_min, value); }
    HRESULT put_Min(BSTR value) override { return copyIn(m_min, value); }
    HRESULT get_Max(BSTR* value) override { return copyOut(m_max, value); }
    HRESULT put_Max(BSTR value) override { return copyIn(m_max, value); }
    HRESULT get_EditMask(BSTR* value) override { return copyOut(m_editMask, value); }
    HRESULT put_EditMask(BSTR value) override { return copyIn(m_editMask, value); }
    HRESULT get_pickList(IPromptPickList** value) override { return copyOut(m_pickList, value); }
    HRESULT put_pickList(IPromptPickList* value) override { return copyIn(m_pickList, value); }
    HRESULT get_Values(IValues** value) override { return copyOut(m_values, value); }
    HRESULT put_Values(IValues* value) override { return copyIn(m_values, value); }
    HRESULT get_IsPassword(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_isPassword), value); }
    HRESULT put_IsPassword(VARIANT_BOOL value) override { return copyIn(m_isPassword, value); }

private:
    CComBSTR m_name;
    CComBSTR m_fieldId;
    CComBSTR m_description;
    ParameterValueType m_valueType = ParameterValueType_String;
    bool m_nullable = false;
    bool m_allowMultiple = false;
    bool m_allowDiscrete = false;
    bool m_allowRange = false;
    bool m_allowCustom = false;
    bool m_hasRangeLimit = false;
    CComBSTR m_min;
    CComBSTR m_max;
    CComBSTR m_editMask;
    CComPtr<IPromptPickList> m_pickList;
    CComPtr<IValues> m_values = make<Values>();
    bool m_isPassword = false;
};

class Prompts final : public model::Collection<model::Object<Prompts, IPrompts>> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.Prompts";

    HRESULT FindByName(BSTR name, IPrompt** prompt) override { return findByName(m_items, name, prompt); }
};

class PromptGroup final : public model::Object<PromptGroup, IPromptGroup> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptGroup";
    static constexpr auto members() {
        return std::tuple(Member{u"Name", &PromptGroup::m_name}, Member{u"Description", &PromptGroup::m_description},
                          Member{u"Prompts", &PromptGroup::m_prompts}, Member{u"LOVInfo", &PromptGroup::m_lovInfo});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_Description(BSTR* value) override { return copyOut(m_description, value); }
    HRESULT put_Description(BSTR value) override { return copyIn(m_description, value); }
    HRESULT get_prompts(IPrompts** value) override { return copyOut(m_prompts, value); }
    HRESULT put_prompts(IPrompts* value) override { return copyIn(m_prompts, value); }
    HRESULT get_LOVInfo(BSTR* value) override { return copyOut(m_lovInfo, value); }
    HRESULT put_LOVInfo(BSTR value) override { return copyIn(m_lovInfo, value); }

    HRESULT get_PromptCount(LONG* count) override { return forward(&IPrompts::get_Count, count); }
    HRESULT get_Prompt(LONG index, IPrompt** prompt) override { return forward(&IPrompts::get_Item, index, prompt); }
    HRESULT put_Prompt(LONG index, IPrompt* prompt) override { return forward(&IPrompts::put_Item, index, prompt); }
    HRESULT AddPrompt(IPrompt* prompt) override { return forward(&IPrompts::Add, prompt); }
    HRESULT InsertPrompt(LONG index, IPrompt* prompt) override { return forward(&IPrompts::Insert, index, prompt); }
    HRESULT RemovePrompt(LONG index) override { return forward(&IPrompts::Remove, index); }
    HRESULT RemoveAllPrompts() override { return forward(&IPrompts::RemoveAll); }

private:
    /// Calls the collection, after making a new one if it was taken away.
    HRESULT forward(auto method, auto... arguments) noexcept {
        return comMethod([&] {
            if (!m_prompts) m_prompts = make<Prompts>();
            return (m_prompts.get()->*method)(arguments...);
        });
    }

    CComBSTR m_name;
    CComBSTR m_description;
    CComPtr<IPrompts> m_prompts = make<Prompts>();
    CComBSTR m_lovInfo;
};

class PromptGroups final : public model::Collection<model::Object<PromptGroups, IPromptGroups>> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptGroups";

    HRESULT AddItems(IPromptGroups* groups) override {
        return comMethod([&] {
            const auto added = items(groups);
            for (const auto& group : added) required(group.get());
            m_items.insert(m_items.end(), added.begin(), added.end());
        });
    }

    HRESULT FindByName(BSTR name, IPromptGroup** group) override { return findByName(m_items, name, group); }
};

}  // namespace hxlov::prompts
