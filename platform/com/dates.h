// DATE: days since 30 December 1899 on the Gregorian calendar, for the years 100 to 9999.
//
// Before that day the whole part is negative, while the fraction still counts forward from midnight:
// -1.25 is 29 December 1899, 06:00. Both conversions are exact to the millisecond.

#pragma once

#include "com/variant.h"

/// FALSE when a field is out of range; the day of the week is not looked at.
BOOL SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date) noexcept;

/// FALSE when the date is out of range.
BOOL VariantTimeToSystemTime(DATE date, SYSTEMTIME* time) noexcept;
