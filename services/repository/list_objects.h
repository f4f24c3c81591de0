// How a list of values is laid out in repository objects.
//
// The list is the object CUID. The field of level n is CUID/n, and its m-th description field CUID/n/m. Below each
// field, FIELD/column holds the type and the length. No property says how to log on to the database.

#pragma once

#include "hxlov/lov.h"
#include "hxlov/query.h"
#include "repository/stored_object.h"

namespace hxlov::repository {

struct List {
    std::u16string cuid;
    std::u16string name;
    std::u16string description;
    CComPtr<ILOVField> schema;
    CComPtr<IQueryDefinition> query;
};

/// Throws E_INVALIDARG, with the reason, for a list that these objects would not describe truly.
std::vector<StoredObject> objectsOf(const List& list);

}  // namespace hxlov::repository
