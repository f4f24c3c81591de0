#include "missinginfo/parameter_prompts.h"

#include <algorithm>

#include "com/activation.h"
#include "com/calls.h"
#include "diagnostics/report_error.h"
#include "missinginfo/log.h"
#include "missinginfo/parameter_values.h"
#include "missinginfo/prompt_groups.h"
#include "missinginfo/type_maps.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LONG kValueColumn = 0;
constexpr LONG kDescriptionColumn = 1;

constexpr double kShortestString = 1;
constexpr double kLongestString = 65534;

ParameterValueType promptTypeOf(IOHXField* field) {
    return fieldValueTypeToPromptType(get(field, &IOHXField::get_Type));
}

void copyInputRules(IOHXParameterField* field, IPrompt* prompt) {
    throwIfFailed(prompt->put_AllowMultipleValues(get(field, &IOHXParameterField::get_AllowMultipleValues)));
    throwIfFailed(prompt->put_Nullable(get(field, &IOHXParameterField::get_Nullable)));

    const auto editMask = get(field, &IOHXParameterField::get_EditMask);
    throwIfFailed(editMask == u"password" ? prompt->put_IsPassword(VARIANT_TRUE) : prompt->put_EditMask(editMask));
    throwIfFailed(prompt->put_AllowCustomValue(get(field, &IOHXParameterField::get_AllowCustomValues)));

    const LONG kind = get(field, &IOHXParameterField::get_ValueRangeKind);
    const bool ranges = kind == hxValueRangeKindRange || kind == hxValueRangeKindDiscreteAndRange;
    const bool discrete = kind == hxValueRangeKindDiscrete || kind == hxValueRangeKindDiscreteAndRange;
    kMissingInfoLog.assertThat(ranges || discrete, "FALSE");
    if (ranges) throwIfFailed(prompt->put_AllowRangeValue(VARIANT_TRUE));
    if (discrete) throwIfFailed(prompt->put_AllowDiscreteValue(VARIANT_TRUE));
}

void addColumn(IPromptPickList* pickList, LPCWSTR name, ParameterValueType type, bool visible) {
    const auto column = create<IPromptPickListColumn>(CLSID_PromptPickListColumn);
    throwIfFailed(column->put_Name(CComBSTR(name)));
    throwIfFailed(column->put_ValueType(type));
    throwIfFailed(column->put_Visible(toVariantBool(visible)));
    throwIfFailed(pickList->AddColumn(column));
}

void addDefaultRows(IValueConverter& converter, IOHXParameterField* field, IPromptPickList* pickList) {
    const auto descriptions = create<IValues>(CLSID_PromptValues);
    const auto values = fieldValuesToPromptValues(converter, get(field, &IOHXParameterField::get_DefaultValues),
                                                  promptTypeOf(field), descriptions);
    for (LONG index = 0; const auto& value : items(values)) {
        const auto row = create<IValues>(CLSID_PromptValues);
        throwIfFailed(row->Insert(kValueColumn, value));
        throwIfFailed(row->Insert(kDescriptionColumn, get(descriptions, &IValues::get_Item, index++)));
        throwIfFailed(pickList->AddRow(row));
    }
}

CComPtr<IPromptPickList> createPickList(IValueConverter& converter, IOHXParameterField* field) {
    LONG displayKind = hxValueDisplayKindValueAndDescription;
    throwIfFailed(field->get_ValueDisplayKind(&displayKind));

    auto pickList = create<IPromptPickList>(CLSID_PromptPickList);
    addColumn(pickList, u"Value", promptTypeOf(field), displayKind == hxValueDisplayKindValueAndDescription);
    addColumn(pickList, u"Description", ParameterValueType_String, true);

    const bool byDescription = get(field, &IOHXParameterField::get_SortByDescription) != 0;
    throwIfFailed(pickList->put_SortingType(mapSortMethod(get(field, &IOHXParameterField::get_SortMethod))));
    throwIfFailed(pickList->put_SortingIndex(byDescription ? kDescriptionColumn : kValueColumn));

    addDefaultRows(converter, field, pickList);
    return pickList;
}

void copyLimits(IValueConverter& converter, IOHXParameterField* field, IPrompt* prompt) {
    const auto text = [&](IOHXDiscreteValue* limit) {
        return valueToText(converter, promptTypeOf(field), get(limit, &IOHXDiscreteValue::get_Value));
    };
    if (const auto least = get(field, &IOHXParameterField::get_MinimumValue)) {
        throwIfFailed(prompt->put_Min(text(least)));
    }
    if (const auto most = get(field, &IOHXParameterField::get_MaximumValue)) throwIfFailed(prompt->put_Max(text(most)));
}

/// The converter reads a blank number or date as no value at all, which the engine takes for NULL.
bool isBlank(IOHXValue* item, bool nullable) {
    if (const auto range = tryQuery<IOHXRangeValue>(item)) {
        const auto lacks = [&](auto bound, auto value) {
            return get(range, bound) != hxRangeValueBoundTypeNoBound && get(range, value).vt == VT_EMPTY;
        };
        return lacks(&IOHXRangeValue::get_LowerBoundType, &IOHXRangeValue::get_BeginValue) ||
               lacks(&IOHXRangeValue::get_UpperBoundType, &IOHXRangeValue::get_EndValue);
    }
    return !nullable && get(query<IOHXDiscreteValue>(item), &IOHXDiscreteValue::get_Value).vt == VT_EMPTY;
}

}  // namespace

ParameterIdentity buildParameterGroupName(IOHXField* field) {
    ParameterIdentity identity;
    identity.name = get(field, &IOHXField::get_Name);
    const auto typeWord = fieldValueTypeToName(get(field, &IOHXField::get_Type));
    identity.description = get(field, &IOHXField::get_Description);
    identity.groupName = CComBSTR(
        concat(kParameterGroupPrefix, identity.name.view(), u";", typeWord, u";", identity.description.view(), u";"));
    return identity;
}

void fillPromptFromParameterField(IValueConverter& converter, IOHXParameterField* field, IPrompt* prompt) {
    copyInputRules(field, required(prompt));
    throwIfFailed(prompt->put_pickList(createPickList(converter, field)));
    copyLimits(converter, field, prompt);
}

CComPtr<IPromptGroup> createParameterGroup(IValueConverter& converter, const ParameterIdentity& identity,
                                           IOHXParameterField* field) {
    const auto prompt = createPrompt(identity.name, identity.description, promptTypeOf(field));
    fillPromptFromParameterField(converter, field, prompt);
    return createPromptGroup(identity.groupName, {&prompt, 1});
}

CComPtr<IOHXValues> answeredValues(IValueConverter& converter, IPrompt* prompt) {
    auto values =
        promptValuesToFieldValues(converter, get(prompt, &IPrompt::get_Values), get(prompt, &IPrompt::get_ValueType));
    const bool nullable = get(prompt, &IPrompt::get_Nullable);
    if (std::ranges::any_of(items(values), [&](const auto& item) { return isBlank(item, nullable); })) {
        throwReported(DISP_E_TYPEMISMATCH, u"MissingInfoHandler",
                      concat(u"The parameter \"", get(prompt, &IPrompt::get_Name).view(), u"\" needs a value."));
    }
    return values;
}

void fillParameterFieldFromGroup(IValueConverter& converter, IPromptGroup* group, IOHXParameterField* field) {
    for (const auto& prompt : promptsOf(group)) {
        throwIfFailed(field->put_Name(get(prompt, &IPrompt::get_Name)));
        throwIfFailed(field->put_Description(get(prompt, &IPrompt::get_Description)));
        throwIfFailed(field->put_Type(promptTypeToFieldValueType(get(prompt, &IPrompt::get_ValueType))));
        throwIfFailed(field->put_CurrentValues(answeredValues(converter, prompt)));
    }
}

void setDefaultRangeLimits(IOHXParameterField* field) {
    const auto setLimits = [&](const CComVariant& least, const CComVariant& most) {
        throwIfFailed(field->put_MinimumValue(createEngineValue(least)));
        throwIfFailed(field->put_MaximumValue(createEngineValue(most)));
    };
    const auto type = get(field, &IOHXField::get_Type);
    if ((type >= hxFieldValueTypeInt8sField && type <= hxFieldValueTypeCurrencyField) ||
        type == hxFieldValueTypeDecimalField) {
        setLimits(CComVariant(0.0), CComVariant(0.0));
    } else if (type == hxFieldValueTypeDateField || type == hxFieldValueTypeTimeField ||
               type == hxFieldValueTypeDateTimeField) {
        setLimits(CComVariant::fromDate(0), CComVariant::fromDate(0));
    } else if (type == hxFieldValueTypeStringField) {
        setLimits(CComVariant(kShortestString), CComVariant(kLongestString));
    }
}

}  // namespace hxlov
