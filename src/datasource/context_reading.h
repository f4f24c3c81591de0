// Whether the engine reads a context's values on the levels that its nodes name, where levels share a column's name.

#pragma once

#include "hxlov/lov.h"
#include "hxlov/rowsets.h"

namespace hxlov {

/// A segment names its level by the field's name alone, so where levels share that name, the engine takes its values
/// for those of them above the level it reads, in order, or for all of them when none is above it. And a rowset names
/// a level by its fields alone, so for a level that shows the very same column of `database` as one above it, the
/// engine reads the first such level that holds all the fields of `names`. Throws E_INVALIDARG, with a description of
/// what a context can ask, when the engine would read the context's values on other levels than its nodes name, or
/// refuse them; when it would sort the values in another direction than the level of `names` says; and when a node with
/// values names no level. A context whose last node has no value passes, since it asks for nothing. Nothing is checked
/// when the first of `names` names no level.
void requireContextLevelsInPaths(IOHXDatabase* database, ILOVContext* context, ILOVField* schema, IOHXStrings* names);

}  // namespace hxlov
