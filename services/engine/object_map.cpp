// The classes of the report engine, gathered from its folders.

#include "com/module.h"
#include "objects/classes.h"
#include "records/classes.h"
#include "report/classes.h"
#include "serializer/classes.h"

namespace hxlov {

std::vector<ObjectMapEntry> objectMap() {
    std::vector<ObjectMapEntry> classes;
    const auto add = [&](const auto& entries) { classes.insert(classes.end(), entries.begin(), entries.end()); };
    add(engine::objectClasses());
    add(engine::recordClasses());
    add(engine::reportClasses());
    add(engine::serializerClasses());
    return classes;
}

}  // namespace hxlov
