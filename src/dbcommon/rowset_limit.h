// The user's limit on the number of records in a list of values.

#pragma once

#include "win32/types.h"

namespace hxlov {

inline constexpr LPCWSTR kMaxRowsetRecords = u"MaxRowsetRecords";

/// The setting of that name under DatabaseOptions\LOV; 1000 when it is absent or no number. To the
/// callers, 0 or less means no limit.
LONG getMaxRowsetRecords(LPCWSTR valueName);

}  // namespace hxlov
