// From the names that a client asks for, and the fields of a schema, to the fields of a report's database.
//
// Failures are thrown. Those that a client can cause come with a description.

#pragma once

#include "hxlov/lov.h"
#include "hxlov/rowsets.h"

namespace hxlov {

/// The field of that name in the first table of that name (or alias) that has one, or null. Case counts only
/// between two fields of one table.
CComPtr<IOHXField> findFieldInTables(IOHXTables* tables, BSTR tableName, BSTR fieldName, bool compareTableAlias);

/// Throws E_UNEXPECTED when the database has no such table or field.
CComPtr<IOHXField> findFieldInDatabase(IOHXDatabase* database, BSTR formulaForm, BSTR tableAlias);

/// The first table with exactly that alias, or null.
CComPtr<IOHXTable> findItemByName(IOHXTables* tables, BSTR name);

/// Adds to `result` the tables' fields for `names`: a level of the schema, then description fields of that level in
/// the schema's order. Any other names give E_INVALIDARG.
void convertIOHXNamesToFields(IOHXTables* tables, IOHXStrings* names, ILOVField* schema, IOHXFields* result,
                              bool compareTableAlias);

/// Makes the database's fields for `names` the columns of `metadata`.
void buildRowsetMeta(IOHXDatabase* database, IOHXStrings* names, ILOVField* schema, IOHXRowsetMetaData* metadata,
                     bool compareTableAlias);

}  // namespace hxlov
