// The name under which all the files of the missing-information handler write to the log.

#pragma once

#include "diagnostics/log_source.h"

namespace hxlov {

inline constexpr LogSource kMissingInfoLog{"MissingInfoHandler"};

}  // namespace hxlov
