// The report engine's document: tables, joins and groups go in through its controllers, and rowsets come out.

#pragma once

#include "hxlov/rowsets.h"

enum HxTableJoinTypeEnum : LONG {
    hxTableJoinEqual = 0,
    hxTableJoinLeftOuter = 1,
    hxTableJoinRightOuter = 2,
    hxTableJoinFullOuter = 3,
    hxTableJoinGreater = 4,
    hxTableJoinLess = 5,
    hxTableJoinGreaterOrEqual = 6,
    hxTableJoinLessOrEqual = 7,
    hxTableJoinNotEqual = 8,
};

enum HxSortDirectionEnum : LONG {
    hxSortAscending = 0,
    hxSortDescending = 1,
};

/// How finely a group tells dates and times apart. This engine keeps the setting, but always lists them to the
/// millisecond and matches them by the second.
enum HxDateConditionEnum : LONG {
    hxDateConditionDaily = 0,
    hxDateConditionBySecond = 8,
};

/// The source's fields, by name, are compared with the target's at the same index.
struct IOHXTableJoin : hxlov::ModelObject<IOHXTableJoin, "2AAEACB3-E97D-4BDC-94C7-926853DB45D6"_guid> {
    virtual HRESULT get_SourceTableAlias(BSTR* alias) = 0;
    virtual HRESULT put_SourceTableAlias(BSTR alias) = 0;
    virtual HRESULT get_TargetTableAlias(BSTR* alias) = 0;
    virtual HRESULT put_TargetTableAlias(BSTR alias) = 0;
    virtual HRESULT get_JoinType(HxTableJoinTypeEnum* type) = 0;
    virtual HRESULT put_JoinType(HxTableJoinTypeEnum type) = 0;
    virtual HRESULT get_SourceFields(IOHXStrings** names) = 0;
    virtual HRESULT put_SourceFields(IOHXStrings* names) = 0;
    virtual HRESULT get_TargetFields(IOHXStrings** names) = 0;
    virtual HRESULT put_TargetFields(IOHXStrings* names) = 0;
};

struct IOHXDateCondition : hxlov::ModelObject<IOHXDateCondition, "DA61E02E-4F45-42B6-903B-E92D2CCCE292"_guid> {
    virtual HRESULT get_Condition(HxDateConditionEnum* condition) = 0;
    virtual HRESULT put_Condition(HxDateConditionEnum condition) = 0;
};

/// One level of a report.
struct IOHXGroup : hxlov::ModelObject<IOHXGroup, "53B74200-2083-4082-90D2-B941608F0ADD"_guid> {
    virtual HRESULT get_ConditionField(IOHXField** field) = 0;
    virtual HRESULT put_ConditionField(IOHXField* field) = 0;
    /// An IOHXDateCondition when the field holds dates or times; otherwise null.
    virtual HRESULT get_Condition(IDispatch** condition) = 0;
};

/// A field placed in a section. DataSource is the field's FormulaForm.
struct IFieldObject : hxlov::ModelObject<IFieldObject, "9D0BAD61-C37F-41B6-9E6A-A42D6DF6EFED"_guid> {
    virtual HRESULT get_DataSource(BSTR* formula) = 0;
    virtual HRESULT put_DataSource(BSTR formula) = 0;
    virtual HRESULT get_FieldValueType(HxFieldValueTypeEnum* type) = 0;
    virtual HRESULT put_FieldValueType(HxFieldValueTypeEnum type) = 0;
};

/// The three boolean options are kept, and change nothing in this engine.
struct IReportOptions : hxlov::ModelObject<IReportOptions, "197E424A-8D10-4015-9D39-0E77DF6DC645"_guid> {
    virtual HRESULT get_BooleanOptionA(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_BooleanOptionA(VARIANT_BOOL on) = 0;
    virtual HRESULT get_BooleanOptionB(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_BooleanOptionB(VARIANT_BOOL on) = 0;
    virtual HRESULT get_BooleanOptionC(VARIANT_BOOL* on) = 0;
    virtual HRESULT put_BooleanOptionC(VARIANT_BOOL on) = 0;
    /// For each rowset; 0 is no limit.
    virtual HRESULT get_MaxRowsetRecords(LONG* records) = 0;
    virtual HRESULT put_MaxRowsetRecords(LONG records) = 0;
};

/// The header of a group. The fields placed in it are the level's description fields.
struct ISection : hxlov::Extends<IUnknown, "8CAD0383-C08B-4E0E-902B-FAA427F72051"_guid> {};

struct ISections : hxlov::Extends<IUnknown, "EF7C8096-BA68-41E5-B666-F60320C45964"_guid> {
    virtual HRESULT get_Count(LONG* count) = 0;
    virtual HRESULT get_Item(VARIANT index, ISection** section) = 0;
};

struct IArea : hxlov::Extends<IUnknown, "9360791B-5D16-444F-B03F-F5EF3D64062C"_guid> {
    virtual HRESULT get_Sections(ISections** sections) = 0;
};

struct IReportDefinition : hxlov::Extends<IUnknown, "E524BC69-50DD-4D2B-88A7-A421CF634DB2"_guid> {
    virtual HRESULT GetGroupHeaderArea(LONG groupHandle, IArea** area) = 0;
};

struct IDataDefinition : hxlov::Extends<IUnknown, "F6290FA4-6B3A-4338-BCF2-D7D70D06665C"_guid> {};

struct IDatabaseController : hxlov::Extends<IUnknown, "389FB3B2-31CF-4DC4-B3FE-E9F22906D879"_guid> {
    /// Logs on and reads the table's columns; the report keeps a copy of the table. May give hxlov::kLogonFailed.
    /// All tables of a report lie in one database.
    virtual HRESULT AddTable(IOHXTable* table, VARIANT reserved) = 0;
    virtual HRESULT AddTableJoin(IOHXTableJoin* join) = 0;
};

struct IGroupController : hxlov::Extends<IUnknown, "5C160FAB-A8B1-4C0B-8EA8-C27D0F23C63D"_guid> {
    virtual HRESULT AddGroup(LONG index, IOHXGroup* group, LONG* groupHandle) = 0;
};

struct ISortController : hxlov::Extends<IUnknown, "811EE1B0-2342-4D7E-8540-DB25FD54D142"_guid> {
    virtual HRESULT ModifySortDirection(VARIANT groupIndex, HxSortDirectionEnum direction) = 0;
};

struct IParameterController : hxlov::Extends<IUnknown, "EBFDDFDC-A65C-49BE-90EA-582D18884D8B"_guid> {
    /// The parameters of all tables that came without a value, each name once. No option is defined.
    virtual HRESULT GetParameterFields(IOHXPropertyBag* options, IOHXFields** parameters) = 0;
    /// For one of those parameters; any other gives E_INVALIDARG, as does a value that does not suit its column.
    /// `reportName` is empty: there are no subreports.
    virtual HRESULT SetCurrentValues(BSTR reportName, BSTR parameterName, IOHXValues* values) = 0;
};

struct IDataDefinitionController : hxlov::Extends<IUnknown, "7CD5133D-21F2-4B3A-8BDA-996238E6C20D"_guid> {
    virtual HRESULT get_DataDefinition(IDataDefinition** definition) = 0;
    virtual HRESULT get_Database(IOHXDatabase** database) = 0;
    virtual HRESULT get_GroupController(IGroupController** controller) = 0;
    virtual HRESULT get_SortController(ISortController** controller) = 0;
    virtual HRESULT get_ParameterController(IParameterController** controller) = 0;
};

struct IReportObjectController : hxlov::Extends<IUnknown, "417EDCC9-6B19-4060-BF9C-9F6BA4618ADA"_guid> {
    /// An index of -1 is the end.
    virtual HRESULT AddReportObject(IFieldObject* object, ISection* section, LONG index) = 0;
};

struct IReportDefinitionController : hxlov::Extends<IUnknown, "A509E11A-3455-4B2D-9149-6EBC4117FCC2"_guid> {
    virtual HRESULT get_ReportDefinition(IReportDefinition** definition) = 0;
    virtual HRESULT get_ReportObjectController(IReportObjectController** controller) = 0;
};

/// A rowset holds the distinct values of the wanted columns under one group path, in the level's order.
/// Both methods may give hxlov::kParameterValuesMissing.
struct IRowsetController : hxlov::Extends<IUnknown, "62E01254-842C-42EC-86C8-A8C167A367A2"_guid> {
    virtual HRESULT GetRowset(IOHXGroupPath* path, IOHXRowsetMetaData* metadata, LONG reserved,
                              IOHXRecordBatch** rowset) = 0;
    /// The same rows, to be read piece by piece. `maxRecords` takes the place of the report's option; 0 is no limit.
    virtual HRESULT OpenRowset(IOHXGroupPath* path, IOHXRowsetMetaData* metadata, LONG maxRecords,
                               IRowsetReader** reader) = 0;
};

/// A report keeps one connection to its database for as long as it lives.
struct IReportDocument : hxlov::Extends<IUnknown, "67CF70E4-99DA-48B2-853F-D60BAFE88343"_guid> {
    virtual HRESULT put_EngineLocation(BSTR location) = 0;
    virtual HRESULT NewReport() = 0;
    virtual HRESULT get_ReportOptions(IReportOptions** options) = 0;
    virtual HRESULT ModifyReportOptions(IReportOptions* options) = 0;
    /// The tables added so far, with their columns. Each has its alias as its Name.
    virtual HRESULT get_Database(IOHXDatabase** database) = 0;
    virtual HRESULT get_DatabaseController(IDatabaseController** controller) = 0;
    virtual HRESULT get_DataDefController(IDataDefinitionController** controller) = 0;
    virtual HRESULT get_ReportDefController(IReportDefinitionController** controller) = 0;
    virtual HRESULT get_RowsetController(IRowsetController** controller) = 0;
};

inline constexpr CLSID CLSID_ReportDocument = "EEE66FB2-523D-4995-8249-9B1539207ED6"_guid;
inline constexpr CLSID CLSID_ReportOptions = "397BB203-F14B-4322-A371-70BBA1686F17"_guid;
inline constexpr CLSID CLSID_Join = "B0D58A9A-5056-4EE6-8D16-8DCF13449246"_guid;
inline constexpr CLSID CLSID_Group = "E8DF4F48-EA66-445F-9E2D-687ABC087732"_guid;
inline constexpr CLSID CLSID_DateCondition = "2793458F-9346-4D7E-8BC3-5463DEC91DEA"_guid;
inline constexpr CLSID CLSID_FieldObject = "EE89F634-2343-4B4C-B9AE-6AC7476C89FA"_guid;

namespace hxlov {

/// The report's join type for a query's join, whose last link has that operator.
constexpr HxTableJoinTypeEnum mapJoinType(QueryJoinTypeEnum type, QueryLinkOperatorEnum comparison) noexcept {
    switch (type) {
        case queryJoinInner: break;
        case queryJoinLeftOuter: return hxTableJoinLeftOuter;
        case queryJoinRightOuter: return hxTableJoinRightOuter;
        case queryJoinFullOuter: return hxTableJoinFullOuter;
        default: return hxTableJoinEqual;
    }
    switch (comparison) {
        case queryLinkNotEqual: return hxTableJoinNotEqual;
        case queryLinkLess: return hxTableJoinLess;
        case queryLinkLessOrEqual: return hxTableJoinLessOrEqual;
        case queryLinkGreater: return hxTableJoinGreater;
        case queryLinkGreaterOrEqual: return hxTableJoinGreaterOrEqual;
        default: return hxTableJoinEqual;
    }
}

}  // namespace hxlov
