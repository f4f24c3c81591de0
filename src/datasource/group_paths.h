// The levels of a list in their two forms: a schema made from fields, and the engine's group paths made from the
// choices in a context. Failures are thrown.

#pragma once

#include <vector>

#include "hxlov/lov.h"
#include "hxlov/rowsets.h"

namespace hxlov {

/// The name under which a level's property bag holds its LOVDSSortOrderEnum.
inline constexpr LPCWSTR kFieldSortType = u"LOV_Field_Sort_Type";

/// A Sibling chain with a node for each field, named after it; null when there is no field.
CComPtr<ILOVField> buildGroupPaths(IOHXFields* fields);

/// A schema with a level for each group field; null when there is none. For each level, `sortTypes` holds an
/// IOHXPropertyBag and `descriptionLists` an IOHXFields. Either may be null.
CComPtr<ILOVField> buildGroupPaths(IOHXFields* groupFields, IOHXObjects* sortTypes, IOHXObjects* descriptionLists);

/// A path for each value of the context's last node, under all the values of the nodes above it. A context that is
/// null or has no node gives one path, which selects everything.
std::vector<CComPtr<IOHXGroupPath>> buildGroupPaths(ILOVContext* context, ILOVField* schema);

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
