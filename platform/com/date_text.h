// Dates and times as text, in the forms that variant.h lists. For this folder only.

#pragma once

#include <optional>
#include <string>

#include "com/variant.h"

namespace hxlov {

/// Nothing for a date that is out of range.
std::optional<std::string> formatDate(DATE date, LCID locale);

/// Reads a date, a time, or both. The seconds may be left out or have a fraction; the year has at least three digits.
std::optional<DATE> parseDate(std::string_view text, LCID locale);

}  // namespace hxlov
