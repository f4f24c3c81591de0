// What the module writes into the registry for each of its classes.

#pragma once

#include "com/module.h"

namespace hxlov {

void updateClassRegistry(const ObjectMapEntry& entry, std::u16string_view path, bool registering,
                         RegistryUpdate& classes);

}  // namespace hxlov
