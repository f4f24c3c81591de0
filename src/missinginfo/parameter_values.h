// Between the engine's values of a parameter and the texts of a prompt. Failures are thrown.
//
// In both directions, an item that is neither discrete nor a range is skipped, and leaves an assertion record.

#pragma once

#include "hxlov/query.h"

namespace hxlov {

CComBSTR valueToText(IValueConverter& converter, ParameterValueType type, const VARIANT& value);

/// When `descriptions` is given, each value's description is added to it, so that the two lists run in parallel.
CComPtr<IValues> fieldValuesToPromptValues(IValueConverter& converter, IOHXValues* values, ParameterValueType type,
                                           IValues* descriptions);

/// A null list counts as an empty one.
CComPtr<IOHXValues> promptValuesToFieldValues(IValueConverter& converter, IValues* values, ParameterValueType type);

CComPtr<IOHXDiscreteValue> createEngineValue(const VARIANT& value);

}  // namespace hxlov
