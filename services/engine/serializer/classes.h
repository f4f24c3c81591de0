// The creatable classes of the stream serializer.

#pragma once

#include "com/module.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> serializerClasses();

}  // namespace hxlov::engine
