// The creatable classes among the engine's plain data objects.

#pragma once

#include "com/module.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> objectClasses();

}  // namespace hxlov::engine
