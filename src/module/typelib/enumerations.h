// The enumerations of the type library.

#pragma once

#include "com/type_library.h"

namespace hxlov::typelib {

// A const object at namespace scope is local to its source file by default. These extern
// declarations, included by enumerations.cpp too, let library.cpp link to it.
extern const TypeInfo kLOVDSSortOrderEnum;
extern const TypeInfo kHxFieldValueTypeEnum;
extern const TypeInfo kHnLocale;
extern const TypeInfo kHxFieldDisplayNameTypeEnum;
extern const TypeInfo kHxFieldKindEnum;
extern const TypeInfo kHxRangeValueBoundTypeEnum;
extern const TypeInfo kParameterValueType;
extern const TypeInfo kParameterSortingType;

}  // namespace hxlov::typelib
