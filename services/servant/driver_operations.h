// The DbDLL operations, which no client calls. Each answers DbErr_NotImplemented, as its result and
// in its error record.

#pragma once

#include "idl/VRAdbdll.h"

namespace hxlov::servant {

class DriverOperations : public virtual POA_VRAdbdll::DbDLL {
public:
    CORBA::ULong DbInitialize(const VRAdbdll::DbInitializationInfo& info, const CORBA::WChar* driverName,
                              VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbTerminate(const CORBA::WChar* driverName, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbGetInfo(CORBA::ULong connection, VRAdbdll::DbInfoType infoType, CORBA::ULong& info,
                           VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchDatabaseType(const CORBA::WChar* driverName, CORBA::WString_out databaseType,
                                     VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbLogonServer(const VRAdbdll::DbLogonInfo& logon, VRAdbdll::DbLogonInfo_out completedLogon,
                               const CORBA::WChar* databaseType, const CORBA::WChar* serverName,
                               CORBA::ULong& connection, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbLogoffServer(CORBA::ULong connection, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchServerName(CORBA::ULong connection, CORBA::WString_out serverName,
                                   VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbMatchLogonInfo(const VRAdbdll::DbLogonInfo& first, const VRAdbdll::DbLogonInfo& second,
                                  const CORBA::WChar* driverName, const CORBA::WChar* databaseType,
                                  const CORBA::WChar* serverName, const VRAdbdll::SeqDbMatchLogonInfoOptions& options,
                                  CORBA::Boolean& matches) override;
    CORBA::ULong DbUpdateLogonInfo(CORBA::ULong connection, const VRAdbdll::DbLogonInfo& logon,
                                   VRAdbdll::DbLogonInfo_out updatedLogon, const CORBA::WChar* databaseType,
                                   const CORBA::WChar* serverName, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchLogonUIInfo(CORBA::ULong connection, const VRAdbdll::DbLogonInfo& logon,
                                    const CORBA::WChar* databaseType, const CORBA::WChar* serverName,
                                    VRAdbdll::DbLogonInfo_out wantedLogon, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchTableQualifiers(CORBA::ULong connection, const VRAdbdll::DbFetchTableOptions& options,
                                        const CORBA::WChar* parentQualifiers, VRAdbdll::SeqWstring_out qualifiers,
                                        CORBA::ULong& count, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchTableList(CORBA::ULong connection, const VRAdbdll::DbFetchTableOptions& options,
                                  const CORBA::WChar* qualifiers, CORBA::Boolean withDetails,
                                  VRAdbdll::SeqDbTableInfos_out tables, CORBA::ULong& count,
                                  VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchTableInfoEx(CORBA::ULong connection, const CORBA::WChar* tableName,
                                    const VRAdbdll::DbFetchTableInfoOptions& options, VRAdbdll::DbTableInfo_out table,
                                    VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFreeTableInfo(const VRAdbdll::DbTableInfo& table) override;
    CORBA::ULong DbFetchTableFields(CORBA::ULong connection, const VRAdbdll::DbTableInfo& table,
                                    CORBA::ULong parameterCount, const VRAdbdll::SeqDbParameterInfos& parameters,
                                    const VRAdbdll::SeqDbValues& values, CORBA::ULong& count,
                                    VRAdbdll::SeqDbFieldInfos_out fields, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchTableParameters(CORBA::ULong connection, const VRAdbdll::DbTableInfo& table,
                                        CORBA::ULong& count, VRAdbdll::SeqDbParameterInfos_out parameters,
                                        VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchTableIndexes(CORBA::Long connection, const VRAdbdll::DbTableInfo& table, CORBA::ULong& count,
                                     VRAdbdll::SeqDbIndexInfos_out indexes, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbGetForeignKeyInfo(CORBA::ULong connection, const VRAdbdll::DbTableInfo& fromTable,
                                     const VRAdbdll::DbTableInfo& toTable, CORBA::ULong& count,
                                     VRAdbdll::SeqDbForeignKeyInfos_out keys, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbBuildCommand(CORBA::ULong connection, const VRAdbdll::DbQueryDefinition1& definition1,
                                const VRAdbdll::DbQueryDefinition2& definition2,
                                const VRAdbdll::DbQueryOptions& options, CORBA::Boolean forDisplay,
                                CORBA::WString_out command, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbExecuteQuery(CORBA::ULong connection, VRAdbdll::DbQueryType queryType,
                                const VRAdbdll::DbQueryDefinition1& definition1,
                                const VRAdbdll::DbQueryDefinition2& definition2,
                                const VRAdbdll::DbQueryOptions& options, const CORBA::WChar* command,
                                const VRAdbdll::DbRelationshipValue& relationship, CORBA::ULong& rowset,
                                VRAdbdll::SeqDbValues_out outputValues, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbCancelQuery(CORBA::ULong connection, CORBA::ULong rowset, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbCloseRowset(CORBA::ULong rowset, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbUpdateFilter(CORBA::ULong rowset, const VRAdbdll::DbFieldRangeNode& filter,
                                VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbUpdateSort(CORBA::ULong rowset, CORBA::ULong count, const VRAdbdll::SeqDbSortFieldInfos& sortFields,
                              VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbFetchRowsetFields(CORBA::ULong rowset, CORBA::ULong& count, VRAdbdll::SeqDbFieldInfos_out fields,
                                     VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbBindToFieldEx(CORBA::ULong rowset, const VRAdbdll::DbFieldBindingInfo& binding,
                                 VRAdbdll::DbBindingHandle& handle, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbReadNRecords(CORBA::ULong rowset, CORBA::ULong wanted, VRAdbdll::SeqRowData_out rows,
                                CORBA::ULong& count, CORBA::Boolean& atEnd, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbReadNRecordValues(CORBA::ULong rowset, CORBA::ULong wanted, VRAdbdll::SeqDbValues_out values,
                                     CORBA::ULong& count, CORBA::Boolean& atEnd,
                                     VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong ReadLOB(CORBA::ULong rowset, CORBA::ULong offset, CORBA::ULong size, CORBA::Short column,
                         VRAdbdll::SeqOctet_out data, VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbGetServerFunctionInfo(CORBA::ULong connection, CORBA::ULong flags,
                                         VRAdbdll::DbServerFunctionSupportInfo_out functions,
                                         VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbParseExpressionOnServer(CORBA::ULong connection, VRAdbdll::DbFieldInfo& field,
                                           CORBA::ULong tableCount, const VRAdbdll::SeqDbTableInfos& tables,
                                           VRAdbdll::DbErrorInfo_out error) override;
    CORBA::ULong DbHandleUIPropertyRequest(CORBA::ULong connection, CORBA::ULong request,
                                           const CORBA::WChar* propertyName, const CORBA::WChar* propertyValue,
                                           const CORBA::WChar* logonProperties, const CORBA::WChar* uiProperties,
                                           CORBA::WString_out answer, VRAdbdll::DbErrorInfo_out error) override;
};

}  // namespace hxlov::servant
