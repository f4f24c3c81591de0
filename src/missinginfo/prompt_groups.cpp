#include "missinginfo/prompt_groups.h"

#include <optional>

#include "com/activation.h"
#include "com/calls.h"

namespace hxlov {
namespace {

std::optional<LONG> indexOf(BSTR name, IPromptGroups* groups) {
    for (LONG index = 0; const auto& group : items(groups)) {
        if (sameName(get(group, &IPromptGroup::get_Name), name)) return index;
        ++index;
    }
    return std::nullopt;
}

}  // namespace

CComPtr<IPromptGroup> findPromptGroup(BSTR name, IPromptGroups* groups) {
    const auto index = indexOf(name, groups);
    return index ? get(groups, &IPromptGroups::get_Item, *index) : nullptr;
}

bool removePromptGroup(BSTR name, IPromptGroups* groups) {
    const auto index = indexOf(name, groups);
    if (index) throwIfFailed(groups->Remove(*index));
    return index.has_value();
}

void mergePromptGroups(IPromptGroups* target, std::span<const CComPtr<IPromptGroup>> source, bool append) {
    for (const auto& group : source) {
        removePromptGroup(get(group, &IPromptGroup::get_Name), target);
        if (append) throwIfFailed(target->Add(group));
    }
}

std::vector<CComPtr<IPrompt>> promptsOf(IPromptGroup* group) {
    const auto prompts = get(group, &IPromptGroup::get_prompts);
    if (!prompts) return {};
    return items(prompts);
}

CComPtr<IPrompt> findPrompt(BSTR name, IPromptGroup* group) {
    for (const auto& prompt : promptsOf(group)) {
        if (sameName(get(prompt, &IPrompt::get_Name), name)) return prompt;
    }
    return {};
}

CComPtr<IPromptGroup> createPromptGroup(BSTR name, std::span<const CComPtr<IPrompt>> prompts) {
    const auto collection = create<IPrompts>(CLSID_Prompts);
    for (const auto& prompt : prompts) throwIfFailed(collection->Add(prompt));

    auto group = create<IPromptGroup>(CLSID_PromptGroup);
    throwIfFailed(group->put_Name(name));
    throwIfFailed(group->put_prompts(collection));
    return group;
}

CComPtr<IPrompt> createPrompt(BSTR name, BSTR description, ParameterValueType type) {
    auto prompt = create<IPrompt>(CLSID_Prompt);
    throwIfFailed(prompt->put_Name(name));
    throwIfFailed(prompt->put_Description(viewOf(description).empty() ? name : description));
    throwIfFailed(prompt->put_ValueType(type));
    return prompt;
}

CComPtr<IDiscreteValue> createDiscreteValue(BSTR text) {
    auto value = create<IDiscreteValue>(CLSID_PromptDiscreteValue);
    throwIfFailed(value->put_Value(text));
    return value;
}

void setSingleDiscreteValue(IPrompt* prompt, BSTR text, bool allowCustom) {
    throwIfFailed(required(prompt)->put_AllowDiscreteValue(VARIANT_TRUE));
    throwIfFailed(prompt->put_AllowRangeValue(VARIANT_FALSE));
    throwIfFailed(prompt->put_AllowMultipleValues(VARIANT_FALSE));
    throwIfFailed(prompt->put_AllowCustomValue(toVariantBool(allowCustom)));

    const auto values = create<IValues>(CLSID_PromptValues);
    throwIfFailed(values->Add(createDiscreteValue(text)));
    throwIfFailed(prompt->put_Values(values));
}

CComBSTR getFirstDiscreteValue(IPrompt* prompt) {
    const auto first = get(get(prompt, &IPrompt::get_Values), &IValues::get_Item, 0);
    return get(query<IDiscreteValue>(first), &IDiscreteValue::get_Value);
}

CComVariant promptValueToVariant(IPrompt* prompt, IValueConverter& converter) {
    const auto text = getFirstDiscreteValue(prompt);
    return get(&converter, &IValueConverter::TextToValue, get(prompt, &IPrompt::get_ValueType), text);
}

}  // namespace hxlov
