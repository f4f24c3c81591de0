// The creatable classes of this folder: records, their batches, and the cursor over them.

#pragma once

#include "com/module.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> recordClasses();

}  // namespace hxlov::engine
