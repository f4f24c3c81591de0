// Between the report engine's codes and the prompt model's: value types, range bounds and sort methods.

#pragma once

#include <string_view>

#include "hxlov/prompts.h"
#include "hxlov/report_objects.h"

namespace hxlov {

/// The word for the type in a parameter's group name. These two throw E_UNEXPECTED for a type that cannot be typed in.
std::u16string_view fieldValueTypeToName(HxFieldValueTypeEnum type);
ParameterValueType fieldValueTypeToPromptType(HxFieldValueTypeEnum type);

HxFieldValueTypeEnum promptTypeToFieldValueType(ParameterValueType type) noexcept;

/// An unknown code leaves an assertion record, and gives "no bound" or "no sort".
LONG mapFieldBoundToPromptBound(HxRangeValueBoundTypeEnum bound) noexcept;
HxRangeValueBoundTypeEnum mapPromptBoundToFieldBound(LONG bound) noexcept;
ParameterSortingType mapSortMethod(LONG method) noexcept;

}  // namespace hxlov
