#include "serializer/classes.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> serializerClasses() { return {}; }

}  // namespace hxlov::engine
