// From the text that a database writes for a value to a VARIANT of the column's type.

#pragma once

#include <optional>

#include "hxlov/report_objects.h"

namespace hxlov::engine {

/// Nothing when the text is no value of that type, or one that the VARIANT could hold only by changing it.
/// An integer that is too large for its column's declared type comes as VT_I8.
std::optional<CComVariant> cellValue(std::string_view text, HxFieldValueTypeEnum type);

}  // namespace hxlov::engine
