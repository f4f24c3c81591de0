#include "javaserver/db_values.h"

#include <algorithm>
#include <string_view>

#include "dbcommon/db_types.h"
#include "orb/orb.h"
#include "orb/wide_string.h"

namespace hxlov {
namespace {

using namespace VRAdbdll;

/// Makes each member 0, false or the empty text.
template <typename... Members>
void clear(Members&... members) {
    const auto clearOne = []<typename Member>(Member& member) {
        if constexpr (std::is_arithmetic_v<Member>) {
            member = {};
        } else {
            member = L"";
        }
    };
    (clearOne(members), ...);
}

void setBinaryData(auto& record, std::string_view bytes) {
    record.binaryData.length(static_cast<CORBA::ULong>(bytes.size()));
    std::ranges::copy(bytes, record.binaryData.get_buffer());
    record.binaryDataLength = 1;
    record.canFreeBinaryData = true;
}

template <typename T>
const T& as(const void* value) {
    return *static_cast<const T*>(value);
}

void insert(CORBA::Any& any, DbValueType type, const void* value) {
    switch (type) {
        case int8sValue: return any <<= CORBA::Any::from_char(as<CORBA::Char>(value));
        case int8uValue: return any <<= CORBA::Any::from_octet(as<CORBA::Octet>(value));
        case int16sValue: return any <<= as<CORBA::Short>(value);
        case int16uValue: return any <<= as<CORBA::UShort>(value);
        case int32sValue: return any <<= as<CORBA::Long>(value);
        case int32uValue: return any <<= as<CORBA::ULong>(value);
        case int64sValue: return any <<= CORBA::LongLong{as<std::int64_t>(value)};
        case int64uValue: return any <<= CORBA::ULongLong{as<std::uint64_t>(value)};
        case numberValue: return any <<= as<double>(value);
        case decimalValue: return any <<= as<float>(value);
        case booleanValue: return any <<= CORBA::Any::from_boolean(as<std::uint8_t>(value) != 0);
        case dateValue:
        case timeValue:
        case datetimeValue: return any <<= DateTimeToOleDate(as<DbDateTime>(value));
        case stringValue: return any <<= orb::toWide(static_cast<const char16_t*>(value)).c_str();
        default: return any <<= L"";
    }
}

}  // namespace

void toDbValue(DbValue& wire, const NativeDbValue* native) {
    if (!native || !native->value) return initDefaults(wire);
    static const CORBA::ORB_var orb = orb::initialize();  // An `any` encodes characters in the ORB's code sets.
    wire.valueKind = native->valueKind;
    wire.dataType = native->dataType;
    insert(wire.value, native->dataType, native->value);
}

void initDefaults(DbValue& value) {
    value.valueKind = DbSingleValueKind;
    value.dataType = stringValue;
    value.value = CORBA::Any();
}

void initDefaults(DbInitializationInfo& info) {
    clear(info.dllSearchPath, info.tempFilePath);
    info.runtimeLocation = 30;
    info.inThreadSafeMode = true;
    info.productCode = DbProduct_Standard;
    info.OEMMode = DbOEMMode_RegularRetail;
}

void initDefaults(DbParameterInfo& parameter) {
    clear(parameter.name, parameter.description, parameter.nBytesInField, parameter.attributes, parameter.precision,
          parameter.groupNumber, parameter.isMutuallyExclusiveGroup, parameter.isRadioButton, parameter.isCheckBox);
    parameter.paramDirection = UnknownParameterDirection;
    parameter.dataType = stringValue;
    parameter.nullable = true;
    parameter.allowMultipleValues = true;
    parameter.allowRanges = true;
    parameter.allowDiscreteValues = true;
    parameter.isPartOfGroup = true;
    initDefaults(parameter.defaultValue);
}

void initDefaults(SeqWstring& texts) { texts.length(0); }

void initDefaults(DbQueryModifications& modifications) {
    clear(modifications.overrideFrom, modifications.fromPrefix, modifications.fromSuffix);
    clear(modifications.overrideWhere, modifications.wherePrefix, modifications.whereSuffix);
    clear(modifications.overrideOrderBy, modifications.orderByPrefix, modifications.orderBySuffix);
}

void initDefaults(DbQueryOptions& options) {
    clear(options.asyncExecution, options.scrollableCursorRequired, options.bookmarksRequired,
          options.rangeInfoAddedFromLinkInfo, options.useRobustPlan, options.maintainPre9Behaviour,
          options.linkOrderingEnforced);
    options.maxRecordsToRead = 50;
    initDefaults(options.queryMods);
}

void initDefaults(DbTableLinkInfo& link) {
    clear(link.fromTableName, link.toTableName, link.nFields, link.fromFieldNames, link.toFieldNames);
}

void initDefaults(DbRelationshipInfo& relationship) {
    clear(relationship.relationshipName, relationship.manditory);
    initDefaults(relationship.linkInfo);
}

void initDefaults(DbRelationshipValue& value) {
    clear(value.parentRowsetHandle);
    initDefaults(value.relationshipInfo);
}

void initDefaults(DbFetchTableOptions& options) {
    clear(options.includeBaseTable, options.includeView, options.includeSystemTable, options.includeSynonym,
          options.includeStoredProcedure, options.includeAlias, options.maxNTables, options.matchTableName,
          options.matchOwnerName, options.countNTablesFirst, options.nTablesThreshold);
}

void initDefaults(DbLogonInfo& logon) {
    clear(logon.logonProperties);
    setBinaryData(logon, "AC");
    initDefaults(logon.enterpriseSessionManager);
}

void initDefaults(DbTableInfo& table) {
    clear(table.tableName, table.description, table.fullyQualifiedName, table.nQualifiers, table.alias, table.isFlat,
          table.isLinkable, table.externalIndexes, table.maintainPre9Behaviour, table.fileName,
          table.qualifiersDescription);
    table.tableType = TableType_BaseTable;
    setBinaryData(table, "A");
    initDefaults(table.qualifiers);
}

void initDefaults(DbFieldInfo& field) {
    clear(field.name, field.expression, field.description, field.nBytesInField, field.attributes, field.precision);
    field.fieldKind = DbFieldKind_Database;
    field.summaryOp = NoOp;
    field.fieldType = stringValue;
    initDefaults(field.table);
}

void initDefaults(DbGroupFieldInfo& group) { initDefaults(group.field); }

void initDefaults(DbTopNInfo& topN) {
    clear(topN.doTopN, topN.numToDo, topN.includeTies, topN.includeOthers);
    initDefaults(topN.groupField);
    initDefaults(topN.summaryField);
}

void initDefaults(DbRangeInfo& range) {
    range.selectionOperator = dbSelectIfEqual;
    initDefaults(range.field);
    initDefaults(range.value);
}

void initDefaults(DbFieldRangeNode& node) {
    clear(node.rangeNodes);
    node.nodeKind = DbFieldRange_UnknownNode;
    initDefaults(node.rangeInfo);
}

void initDefaults(DbQueryDefinition2& definition) { clear(definition.nSortFields); }

}  // namespace hxlov
