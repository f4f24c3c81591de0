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

/// The text that a segment gives a context's value: "*" for a null item, which stands for any value.
CComBSTR valueText(IOHXValue* item);

}  // namespace hxlov
