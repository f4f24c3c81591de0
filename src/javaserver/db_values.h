// For a client of DbDLL: defaults for its records, and a native value in its wire form.

#pragma once

#include <cstdint>

#include "idl/VRAdbdll.h"

namespace hxlov {

struct NativeDbValue {
    std::uint32_t structSize;
    VRAdbdll::DbValueKind valueKind;
    VRAdbdll::DbValueType dataType;
    /// Borrowed, and of the type that `dataType` says: an integer of that width, a double, a float for a
    /// decimal, one byte for a boolean, a NUL-terminated UTF-16 text, or a DbDateTime.
    const void* value;
};

/// Without a native value, or a value in it, `wire` gets the defaults. A date or a time travels as an OLE
/// date; a currency, a memo, a blob and the types that cannot travel, as an empty text.
void toDbValue(VRAdbdll::DbValue& wire, const NativeDbValue* native);

// Each gives every member but `structSize` its default.
void initDefaults(VRAdbdll::DbValue& value);
void initDefaults(VRAdbdll::DbInitializationInfo& info);
void initDefaults(VRAdbdll::DbParameterInfo& parameter);
void initDefaults(VRAdbdll::SeqWstring& texts);
void initDefaults(VRAdbdll::DbQueryModifications& modifications);
void initDefaults(VRAdbdll::DbQueryOptions& options);
void initDefaults(VRAdbdll::DbTableLinkInfo& link);
void initDefaults(VRAdbdll::DbRelationshipInfo& relationship);
void initDefaults(VRAdbdll::DbRelationshipValue& value);
void initDefaults(VRAdbdll::DbFetchTableOptions& options);
void initDefaults(VRAdbdll::DbLogonInfo& logon);
void initDefaults(VRAdbdll::DbTableInfo& table);
void initDefaults(VRAdbdll::DbFieldInfo& field);
void initDefaults(VRAdbdll::DbGroupFieldInfo& group);
void initDefaults(VRAdbdll::DbTopNInfo& topN);
void initDefaults(VRAdbdll::DbRangeInfo& range);
void initDefaults(VRAdbdll::DbFieldRangeNode& node);

/// Sets only `nSortFields`, to 0.
void initDefaults(VRAdbdll::DbQueryDefinition2& definition);

}  // namespace hxlov
