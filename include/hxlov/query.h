// The report engine's description of where a list's rows come from: connections, tables, joins and parameters.
//
// These are plain data objects. A new one is empty, and its collections and bags are there, not null.

#pragma once

#include "hxlov/prompts.h"
#include "hxlov/report_objects.h"

/// Objects of any kind, in order.
struct IOHXObjects : hxlov::ModelCollection<IOHXObjects, IDispatch, "BF178775-91C0-4C00-BD97-563FFB44E661"_guid> {};

// Values

struct IOHXConstantValue : hxlov::Extends<IOHXValue, "F57184BF-2BB0-45EA-B37E-56CCFB234D47"_guid> {
    virtual HRESULT get_Value(VARIANT* value) = 0;
    virtual HRESULT put_Value(VARIANT value) = 0;
};

struct IOHXDiscreteValue : hxlov::Extends<IOHXConstantValue, "2D5E5152-7245-4309-A001-D010E1DB7925"_guid> {
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
};

struct IOHXRangeValue : hxlov::Extends<IOHXValue, "C2C67D68-475A-45DB-86A9-C825D3965996"_guid> {
    virtual HRESULT get_BeginValue(VARIANT* value) = 0;
    virtual HRESULT put_BeginValue(VARIANT value) = 0;
    virtual HRESULT get_EndValue(VARIANT* value) = 0;
    virtual HRESULT put_EndValue(VARIANT value) = 0;
    virtual HRESULT get_LowerBoundType(HxRangeValueBoundTypeEnum* type) = 0;
    virtual HRESULT put_LowerBoundType(HxRangeValueBoundTypeEnum type) = 0;
    virtual HRESULT get_UpperBoundType(HxRangeValueBoundTypeEnum* type) = 0;
    virtual HRESULT put_UpperBoundType(HxRangeValueBoundTypeEnum type) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
};

/// Between values and the texts of prompts. TextToValue reads whatever ValueToText writes.
/// No value is the empty text, which for any type but text reads as VT_EMPTY.
struct IValueConverter : hxlov::Extends<IUnknown, "F7B6CFC1-09AD-489B-AB7F-DCB14E72255F"_guid> {
    virtual HRESULT ValueToText(ParameterValueType type, HnLocale locale, VARIANT value, BSTR* text) = 0;
    virtual HRESULT TextToValue(ParameterValueType type, BSTR text, VARIANT* value) = 0;
};

// Fields

/// The column Name of the table with that alias.
struct IOHXDatabaseField : hxlov::Extends<IOHXField, "02843A93-C8F4-4B93-A54B-3290FD518C85"_guid> {
    virtual HRESULT get_TableAlias(BSTR* alias) = 0;
    virtual HRESULT put_TableAlias(BSTR alias) = 0;
};

/// A column of a rowset that is known only by name: that of a level's field or of a description field.
struct IOHXDataField : hxlov::Extends<IOHXField, "2F240A3C-88D6-4585-B0AC-18CFF5C45465"_guid> {
    virtual HRESULT get_DataName(BSTR* name) = 0;
    virtual HRESULT put_DataName(BSTR name) = 0;
};

enum HxValueRangeKindEnum : LONG {
    hxValueRangeKindRange = 0,
    hxValueRangeKindDiscrete = 1,
    hxValueRangeKindDiscreteAndRange = 2,
};

/// A ValueDisplayKind: the pick list shows the values beside their descriptions.
inline constexpr LONG hxValueDisplayKindValueAndDescription = 1;

/// Keeps the rows of its table in which the column matches one of the CurrentValues; with none, it is asked for.
/// Parameters of one name are one parameter. A new one takes one discrete value, custom values included.
struct IOHXParameterField : hxlov::Extends<IOHXField, "6337B6C8-0099-41B5-8A26-2607D8E0D262"_guid> {
    /// When it is empty, the column has the parameter's Name.
    virtual HRESULT get_ColumnName(BSTR* name) = 0;
    virtual HRESULT put_ColumnName(BSTR name) = 0;
    virtual HRESULT get_DefaultValues(IOHXValues** values) = 0;
    virtual HRESULT put_DefaultValues(IOHXValues* values) = 0;
    virtual HRESULT get_CurrentValues(IOHXValues** values) = 0;
    virtual HRESULT put_CurrentValues(IOHXValues* values) = 0;
    virtual HRESULT get_AllowMultipleValues(VARIANT_BOOL* allowed) = 0;
    virtual HRESULT put_AllowMultipleValues(VARIANT_BOOL allowed) = 0;
    virtual HRESULT get_Nullable(VARIANT_BOOL* nullable) = 0;
    virtual HRESULT put_Nullable(VARIANT_BOOL nullable) = 0;
    /// Null when there is no limit.
    virtual HRESULT get_MinimumValue(IOHXDiscreteValue** value) = 0;
    virtual HRESULT put_MinimumValue(IOHXDiscreteValue* value) = 0;
    virtual HRESULT get_MaximumValue(IOHXDiscreteValue** value) = 0;
    virtual HRESULT put_MaximumValue(IOHXDiscreteValue* value) = 0;
    virtual HRESULT get_EditMask(BSTR* mask) = 0;
    virtual HRESULT put_EditMask(BSTR mask) = 0;
    virtual HRESULT get_AllowCustomValues(VARIANT_BOOL* allowed) = 0;
    virtual HRESULT put_AllowCustomValues(VARIANT_BOOL allowed) = 0;
    /// A ParameterSortingType.
    virtual HRESULT get_SortMethod(LONG* method) = 0;
    virtual HRESULT put_SortMethod(LONG method) = 0;
    virtual HRESULT get_SortByDescription(LONG* byDescription) = 0;
    virtual HRESULT put_SortByDescription(LONG byDescription) = 0;
    /// An HxValueRangeKindEnum.
    virtual HRESULT get_ValueRangeKind(LONG* kind) = 0;
    virtual HRESULT put_ValueRangeKind(LONG kind) = 0;
    virtual HRESULT get_ValueDisplayKind(LONG* kind) = 0;
    virtual HRESULT put_ValueDisplayKind(LONG kind) = 0;
};

struct IOHXFields : hxlov::ModelCollection<IOHXFields, IOHXField, "E7103B95-587B-4F0C-A3F9-D7C62FD34459"_guid> {
    /// The first field with that display name, an exact match before one that differs in case; -1 when there is none.
    virtual HRESULT Find(BSTR name, HxFieldDisplayNameTypeEnum type, HnLocale locale, LONG* index) = 0;
};

// Tables

/// The Kind of connection that keeps its server and database under the kQuery... attributes.
inline constexpr LONG hxConnectionInfoKindQuery = 5;

namespace hxlov::connection {

/// The name of an installed ODBC driver.
inline constexpr LPCWSTR kDriver = u"Database DLL";
inline constexpr LPCWSTR kServer = u"Server Name";
inline constexpr LPCWSTR kDatabase = u"Database Name";
/// The server's TCP port, when that is not the usual one. No attribute but those named here reaches the driver.
inline constexpr LPCWSTR kPort = u"Port";
inline constexpr LPCWSTR kQueryServer = u"QE_ServerDescription";
inline constexpr LPCWSTR kQueryDatabase = u"QE_DatabaseName";

constexpr LPCWSTR serverKey(LONG kind) { return kind == hxConnectionInfoKindQuery ? kQueryServer : kServer; }
constexpr LPCWSTR databaseKey(LONG kind) { return kind == hxConnectionInfoKindQuery ? kQueryDatabase : kDatabase; }

}  // namespace hxlov::connection

struct IOHXConnectionInfo : hxlov::ModelObject<IOHXConnectionInfo, "F712E254-A597-4A27-9E41-FC4E9DEA76CE"_guid> {
    virtual HRESULT get_UserName(BSTR* name) = 0;
    virtual HRESULT put_UserName(BSTR name) = 0;
    virtual HRESULT get_Password(BSTR* password) = 0;
    virtual HRESULT put_Password(BSTR password) = 0;
    /// See hxlov::connection.
    virtual HRESULT get_Attributes(IOHXPropertyBag** attributes) = 0;
    virtual HRESULT put_Attributes(IOHXPropertyBag* attributes) = 0;
    virtual HRESULT get_Kind(LONG* kind) = 0;
    virtual HRESULT put_Kind(LONG kind) = 0;
};

struct IOHXConnectionInfos
    : hxlov::ModelCollection<IOHXConnectionInfos, IOHXConnectionInfo, "0427C17D-5E17-4110-BE8F-1A5F13E564DF"_guid> {};

struct IOHXTable : hxlov::ModelObject<IOHXTable, "DD4833EF-2FEA-4F84-885A-9A691E24E5EC"_guid> {
    /// The table or view in the database.
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    /// The database schema that holds it, when that is not the default one.
    virtual HRESULT get_Owner(BSTR* owner) = 0;
    virtual HRESULT put_Owner(BSTR owner) = 0;
    /// What fields and joins call it. Until one is set, this is the Name.
    virtual HRESULT get_Alias(BSTR* alias) = 0;
    virtual HRESULT put_Alias(BSTR alias) = 0;
    virtual HRESULT get_ConnectionInfo(IOHXConnectionInfo** connection) = 0;
    virtual HRESULT put_ConnectionInfo(IOHXConnectionInfo* connection) = 0;
    /// Its columns. A definition need not list them: a report reads them from the database.
    virtual HRESULT get_Fields(IOHXFields** fields) = 0;
    virtual HRESULT put_Fields(IOHXFields* fields) = 0;
    /// The IOHXParameterFields that filter its rows.
    virtual HRESULT get_Parameters(IOHXFields** parameters) = 0;
    virtual HRESULT put_Parameters(IOHXFields* parameters) = 0;
};

struct IOHXTables : hxlov::ModelCollection<IOHXTables, IOHXTable, "9FB13DBF-B4AE-414F-BB73-3F9B13D644F3"_guid> {
    /// Without regard to case; -1 when there is none.
    virtual HRESULT FindByAlias(BSTR alias, LONG* index) = 0;
};

struct IOHXDatabase : hxlov::ModelObject<IOHXDatabase, "717BC731-DC9E-44D1-AB91-64D7C7C69214"_guid> {
    virtual HRESULT get_Tables(IOHXTables** tables) = 0;
    virtual HRESULT put_Tables(IOHXTables* tables) = 0;
};

// Query definitions

enum QueryJoinTypeEnum : LONG {
    queryJoinInner = 1,
    queryJoinLeftOuter = 2,
    queryJoinRightOuter = 4,
    queryJoinFullOuter = 8,
};

/// How the source field compares with the target field.
enum QueryLinkOperatorEnum : LONG {
    queryLinkEqual = 4,
    queryLinkNotEqual = 8,
    queryLinkLess = 16,
    queryLinkLessOrEqual = 32,
    queryLinkGreater = 64,
    queryLinkGreaterOrEqual = 128,
};

/// A new one compares for equality.
struct IQueryLink : hxlov::ModelObject<IQueryLink, "44E28E58-D044-426E-942C-AA6ADA6CE789"_guid> {
    virtual HRESULT get_SourceField(IOHXField** field) = 0;
    virtual HRESULT put_SourceField(IOHXField* field) = 0;
    virtual HRESULT get_TargetField(IOHXField** field) = 0;
    virtual HRESULT put_TargetField(IOHXField* field) = 0;
    virtual HRESULT get_LinkOperator(QueryLinkOperatorEnum* comparison) = 0;
    virtual HRESULT put_LinkOperator(QueryLinkOperatorEnum comparison) = 0;
};

struct IQueryLinks : hxlov::ModelCollection<IQueryLinks, IQueryLink, "1EC84B14-6151-4DC6-A4B7-C83F66456C97"_guid> {};

/// A new one is an inner join. All links of an inner join use the operator of the last; an outer join uses equality.
struct IQueryJoin : hxlov::ModelObject<IQueryJoin, "E751256B-6249-44D9-AF37-E8BC7005F065"_guid> {
    virtual HRESULT get_SourceTableAlias(BSTR* alias) = 0;
    virtual HRESULT put_SourceTableAlias(BSTR alias) = 0;
    virtual HRESULT get_TargetTableAlias(BSTR* alias) = 0;
    virtual HRESULT put_TargetTableAlias(BSTR alias) = 0;
    virtual HRESULT get_JoinType(QueryJoinTypeEnum* type) = 0;
    virtual HRESULT put_JoinType(QueryJoinTypeEnum type) = 0;
    virtual HRESULT get_Links(IQueryLinks** links) = 0;
    virtual HRESULT put_Links(IQueryLinks* links) = 0;
};

struct IQueryJoins : hxlov::ModelCollection<IQueryJoins, IQueryJoin, "A482A3AF-0BD0-40D4-816F-EA1063E1CFDA"_guid> {};

/// The Definition of a ReportLOVDataSource.
struct IQueryDefinition : hxlov::ModelObject<IQueryDefinition, "198BFC6C-5A3F-4CAB-80F2-B6FC2EB8BCCD"_guid> {
    virtual HRESULT get_Tables(IOHXTables** tables) = 0;
    virtual HRESULT put_Tables(IOHXTables* tables) = 0;
    virtual HRESULT get_TableJoin(IQueryJoins** joins) = 0;
    virtual HRESULT put_TableJoin(IQueryJoins* joins) = 0;
};

inline constexpr CLSID CLSID_Objects = "7A686DED-88A5-4B1B-A9F1-F5B62D41B26A"_guid;
inline constexpr CLSID CLSID_EngineDiscreteValue = "35D61CC7-1405-435B-BCE8-63CE3292C0EF"_guid;
inline constexpr CLSID CLSID_EngineRangeValue = "7F5E89C7-D9DE-41CD-900C-500E61B796E1"_guid;
inline constexpr CLSID CLSID_ValueConverter = "66D7CBDF-49F3-4432-814A-A4C3E5E5A977"_guid;
inline constexpr CLSID CLSID_DatabaseField = "237889AC-61F1-45E7-8BFB-06E0EC8B54B3"_guid;
inline constexpr CLSID CLSID_DataField = "D82CB11E-6C4D-4760-9EC6-4D289BE589D3"_guid;
inline constexpr CLSID CLSID_ParameterField = "628FBF9A-9C77-4A03-9A1B-75FC083FB2ED"_guid;
inline constexpr CLSID CLSID_Fields = "9E0FF1A9-8D61-4BA8-9F0D-705806374F1D"_guid;
inline constexpr CLSID CLSID_ConnectionInfo = "F2A57CCA-68AD-4E75-96CE-4F5097754459"_guid;
inline constexpr CLSID CLSID_ConnectionInfos = "45159BA2-E2FD-4888-99BC-A7D006FC5E39"_guid;
inline constexpr CLSID CLSID_Table = "CE93A2A8-954C-4FEA-9B8F-9E4DB048AD77"_guid;
inline constexpr CLSID CLSID_Tables = "0FF0F02C-2C15-40F0-8E4F-AFB38BA2C065"_guid;
inline constexpr CLSID CLSID_Database = "12A3DCF0-DB7B-4322-9F1F-214481E98015"_guid;
inline constexpr CLSID CLSID_QueryLink = "2AC638DA-F771-4685-A32A-AA36D4774C13"_guid;
inline constexpr CLSID CLSID_QueryLinks = "10DC38B6-4301-488B-9CA2-0BAC10C2DDD9"_guid;
inline constexpr CLSID CLSID_QueryJoin = "15274935-0C1F-4CA5-9772-CCFB2BA3113C"_guid;
inline constexpr CLSID CLSID_QueryJoins = "9545819C-1112-481C-AC1E-19F4DDEAB7AB"_guid;
inline constexpr CLSID CLSID_QueryDefinition = "304A13AA-54BF-4706-973C-986FFA4B3B25"_guid;
