#include "missinginfo/parameter_values.h"

#include "com/activation.h"
#include "com/calls.h"
#include "missinginfo/log.h"
#include "missinginfo/prompt_groups.h"
#include "missinginfo/type_maps.h"

namespace hxlov {
namespace {

CComVariant textToValue(IValueConverter& converter, ParameterValueType type, BSTR text) {
    return get(&converter, &IValueConverter::TextToValue, type, text);
}

CComPtr<IRangeValue> toPromptRange(IValueConverter& converter, ParameterValueType type, IOHXRangeValue* range) {
    const LONG lower = mapFieldBoundToPromptBound(get(range, &IOHXRangeValue::get_LowerBoundType));
    const LONG upper = mapFieldBoundToPromptBound(get(range, &IOHXRangeValue::get_UpperBoundType));

    auto result = create<IRangeValue>(CLSID_PromptRangeValue);
    throwIfFailed(result->put_Begin(valueToText(converter, type, get(range, &IOHXRangeValue::get_BeginValue))));
    throwIfFailed(result->put_End(valueToText(converter, type, get(range, &IOHXRangeValue::get_EndValue))));
    throwIfFailed(result->put_UpperBoundType(upper));
    throwIfFailed(result->put_LowerBoundType(lower));
    return result;
}

void addFieldRange(IValueConverter& converter, ParameterValueType type, IRangeValue* range, IOHXValues* result) {
    const auto lower = mapPromptBoundToFieldBound(get(range, &IRangeValue::get_LowerBoundType));
    const auto upper = mapPromptBoundToFieldBound(get(range, &IRangeValue::get_UpperBoundType));
    const auto begin = textToValue(converter, type, get(range, &IRangeValue::get_Begin));
    const auto end = textToValue(converter, type, get(range, &IRangeValue::get_End));
    throwIfFailed(result->AddRangeValue(begin, lower, end, upper));
}

}  // namespace

CComBSTR valueToText(IValueConverter& converter, ParameterValueType type, const VARIANT& value) {
    return get(&converter, &IValueConverter::ValueToText, type, hnLocaleUserDefault, value);
}

CComPtr<IOHXDiscreteValue> createEngineValue(const VARIANT& value) {
    auto result = create<IOHXDiscreteValue>(CLSID_EngineDiscreteValue);
    throwIfFailed(result->put_Value(value));
    return result;
}

CComPtr<IValues> fieldValuesToPromptValues(IValueConverter& converter, IOHXValues* values, ParameterValueType type,
                                           IValues* descriptions) {
    auto result = create<IValues>(CLSID_PromptValues);
    const auto add = [&](IValue* value, const CComBSTR& description) {
        throwIfFailed(result->Add(value));
        if (descriptions) throwIfFailed(descriptions->Add(createDiscreteValue(CComBSTR(description.view()))));
    };
    for (const auto& item : items(values)) {
        if (const auto discrete = tryQuery<IOHXDiscreteValue>(item)) {
            const auto text = valueToText(converter, type, get(discrete, &IOHXDiscreteValue::get_Value));
            add(createDiscreteValue(text), get(discrete, &IOHXDiscreteValue::get_Description));
        } else if (const auto range = tryQuery<IOHXRangeValue>(item)) {
            add(toPromptRange(converter, type, range), get(range, &IOHXRangeValue::get_Description));
        } else {
            kMissingInfoLog.assertionFailed("spParamDiscreteValue != NULL || spParamRangeValue != NULL");
        }
    }
    return result;
}

CComPtr<IOHXValues> promptValuesToFieldValues(IValueConverter& converter, IValues* values, ParameterValueType type) {
    auto result = create<IOHXValues>(CLSID_EngineValues);
    if (!values) return result;

    throwIfFailed(result->EnsureCapacity(get(values, &IValues::get_Count)));
    for (const auto& item : items(values)) {
        if (const auto discrete = tryQuery<IDiscreteValue>(item)) {
            const auto value =
                createEngineValue(textToValue(converter, type, get(discrete, &IDiscreteValue::get_Value)));
            throwIfFailed(result->Insert(get(result, &IOHXValues::get_Count), value));
        } else if (const auto range = tryQuery<IRangeValue>(item)) {
            addFieldRange(converter, type, range, result);
        } else {
            kMissingInfoLog.assertionFailed("spDiscreteValue != NULL || spRangeValue != NULL");
        }
    }
    return result;
}

}  // namespace hxlov
