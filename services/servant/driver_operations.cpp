#include "servant/driver_operations.h"

#include "servant/blank_results.h"

namespace hxlov::servant {
namespace {

using namespace VRAdbdll;

void answer(auto& result) { makeBlank(result); }

void answer(DbErrorInfo_out& error) {
    makeBlank(error);
    error->errCode = DbErr_NotImplemented;
    error->errmsg = L"Not implemented";
}

CORBA::ULong notImplemented(auto&... results) {
    (answer(results), ...);
    return DbErr_NotImplemented;
}

}  // namespace

CORBA::ULong DriverOperations::DbInitialize(const DbInitializationInfo&, const CORBA::WChar*, DbErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::ULong DriverOperations::DbTerminate(const CORBA::WChar*, DbErrorInfo_out error) { return notImplemented(error); }

CORBA::ULong DriverOperations::DbGetInfo(CORBA::ULong, DbInfoType, CORBA::ULong& info, DbErrorInfo_out error) {
    return notImplemented(info, error);
}

CORBA::ULong DriverOperations::DbFetchDatabaseType(const CORBA::WChar*, CORBA::WString_out databaseType,
                                                   DbErrorInfo_out error) {
    return notImplemented(databaseType, error);
}

CORBA::ULong DriverOperations::DbLogonServer(const DbLogonInfo&, DbLogonInfo_out completedLogon, const CORBA::WChar*,
                                             const CORBA::WChar*, CORBA::ULong&, DbErrorInfo_out error) {
    return notImplemented(completedLogon, error);
}

CORBA::ULong DriverOperations::DbLogoffServer(CORBA::ULong, DbErrorInfo_out error) { return notImplemented(error); }

CORBA::ULong DriverOperations::DbFetchServerName(CORBA::ULong, CORBA::WString_out serverName, DbErrorInfo_out error) {
    return notImplemented(serverName, error);
}

CORBA::ULong DriverOperations::DbMatchLogonInfo(const DbLogonInfo&, const DbLogonInfo&, const CORBA::WChar*,
                                                const CORBA::WChar*, const CORBA::WChar*,
                                                const SeqDbMatchLogonInfoOptions&, CORBA::Boolean& matches) {
    return notImplemented(matches);
}

CORBA::ULong DriverOperations::DbUpdateLogonInfo(CORBA::ULong, const DbLogonInfo&, DbLogonInfo_out updatedLogon,
                                                 const CORBA::WChar*, const CORBA::WChar*, DbErrorInfo_out error) {
    return notImplemented(updatedLogon, error);
}

CORBA::ULong DriverOperations::DbFetchLogonUIInfo(CORBA::ULong, const DbLogonInfo&, const CORBA::WChar*,
                                                  const CORBA::WChar*, DbLogonInfo_out wantedLogon,
                                                  DbErrorInfo_out error) {
    return notImplemented(wantedLogon, error);
}

CORBA::ULong DriverOperations::DbFetchTableQualifiers(CORBA::ULong, const DbFetchTableOptions&, const CORBA::WChar*,
                                                      SeqWstring_out qualifiers, CORBA::ULong& count,
                                                      DbErrorInfo_out error) {
    return notImplemented(qualifiers, count, error);
}

CORBA::ULong DriverOperations::DbFetchTableList(CORBA::ULong, const DbFetchTableOptions&, const CORBA::WChar*,
                                                CORBA::Boolean, SeqDbTableInfos_out tables, CORBA::ULong& count,
                                                DbErrorInfo_out error) {
    return notImplemented(tables, count, error);
}

CORBA::ULong DriverOperations::DbFetchTableInfoEx(CORBA::ULong, const CORBA::WChar*, const DbFetchTableInfoOptions&,
                                                  DbTableInfo_out table, DbErrorInfo_out error) {
    return notImplemented(table, error);
}

CORBA::ULong DriverOperations::DbFreeTableInfo(const DbTableInfo&) { return notImplemented(); }

CORBA::ULong DriverOperations::DbFetchTableFields(CORBA::ULong, const DbTableInfo&, CORBA::ULong,
                                                  const SeqDbParameterInfos&, const SeqDbValues&, CORBA::ULong& count,
                                                  SeqDbFieldInfos_out fields, DbErrorInfo_out error) {
    return notImplemented(count, fields, error);
}

CORBA::ULong DriverOperations::DbFetchTableParameters(CORBA::ULong, const DbTableInfo&, CORBA::ULong& count,
                                                      SeqDbParameterInfos_out parameters, DbErrorInfo_out error) {
    return notImplemented(count, parameters, error);
}

CORBA::ULong DriverOperations::DbFetchTableIndexes(CORBA::Long, const DbTableInfo&, CORBA::ULong& count,
                                                   SeqDbIndexInfos_out indexes, DbErrorInfo_out error) {
    return notImplemented(count, indexes, error);
}

CORBA::ULong DriverOperations::DbGetForeignKeyInfo(CORBA::ULong, const DbTableInfo&, const DbTableInfo&,
                                                   CORBA::ULong& count, SeqDbForeignKeyInfos_out keys,
                                                   DbErrorInfo_out error) {
    return notImplemented(count, keys, error);
}

CORBA::ULong DriverOperations::DbBuildCommand(CORBA::ULong, const DbQueryDefinition1&, const DbQueryDefinition2&,
                                              const DbQueryOptions&, CORBA::Boolean, CORBA::WString_out command,
                                              DbErrorInfo_out error) {
    return notImplemented(command, error);
}

CORBA::ULong DriverOperations::DbExecuteQuery(CORBA::ULong, DbQueryType, const DbQueryDefinition1&,
                                              const DbQueryDefinition2&, const DbQueryOptions&, const CORBA::WChar*,
                                              const DbRelationshipValue&, CORBA::ULong&, SeqDbValues_out outputValues,
                                              DbErrorInfo_out error) {
    return notImplemented(outputValues, error);
}

CORBA::ULong DriverOperations::DbCancelQuery(CORBA::ULong, CORBA::ULong, DbErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::ULong DriverOperations::DbCloseRowset(CORBA::ULong, DbErrorInfo_out error) { return notImplemented(error); }

CORBA::ULong DriverOperations::DbUpdateFilter(CORBA::ULong, const DbFieldRangeNode&, DbErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::ULong DriverOperations::DbUpdateSort(CORBA::ULong, CORBA::ULong, const SeqDbSortFieldInfos&,
                                            DbErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::ULong DriverOperations::DbFetchRowsetFields(CORBA::ULong, CORBA::ULong& count, SeqDbFieldInfos_out fields,
                                                   DbErrorInfo_out error) {
    return notImplemented(count, fields, error);
}

CORBA::ULong DriverOperations::DbBindToFieldEx(CORBA::ULong, const DbFieldBindingInfo&, DbBindingHandle& handle,
                                               DbErrorInfo_out error) {
    return notImplemented(handle, error);
}

CORBA::ULong DriverOperations::DbReadNRecords(CORBA::ULong, CORBA::ULong, SeqRowData_out rows, CORBA::ULong& count,
                                              CORBA::Boolean& atEnd, DbErrorInfo_out error) {
    return notImplemented(rows, count, atEnd, error);
}

CORBA::ULong DriverOperations::DbReadNRecordValues(CORBA::ULong, CORBA::ULong, SeqDbValues_out values,
                                                   CORBA::ULong& count, CORBA::Boolean& atEnd, DbErrorInfo_out error) {
    return notImplemented(values, count, atEnd, error);
}

CORBA::ULong DriverOperations::ReadLOB(CORBA::ULong, CORBA::ULong, CORBA::ULong, CORBA::Short, SeqOctet_out data,
                                       DbErrorInfo_out error) {
    return notImplemented(data, error);
}

CORBA::ULong DriverOperations::DbGetServerFunctionInfo(CORBA::ULong, CORBA::ULong,
                                                       DbServerFunctionSupportInfo_out functions,
                                                       DbErrorInfo_out error) {
    return notImplemented(functions, error);
}

CORBA::ULong DriverOperations::DbParseExpressionOnServer(CORBA::ULong, DbFieldInfo&, CORBA::ULong,
                                                         const SeqDbTableInfos&, DbErrorInfo_out error) {
    return notImplemented(error);
}

CORBA::ULong DriverOperations::DbHandleUIPropertyRequest(CORBA::ULong, CORBA::ULong, const CORBA::WChar*,
                                                         const CORBA::WChar*, const CORBA::WChar*, const CORBA::WChar*,
                                                         CORBA::WString_out answer, DbErrorInfo_out error) {
    return notImplemented(answer, error);
}

}  // namespace hxlov::servant
