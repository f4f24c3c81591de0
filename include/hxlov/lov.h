// Lists of values: the two data sources, the schema of a cascading list, and the choices made so far.

#pragma once

#include "hxlov/prompts.h"
#include "hxlov/report_objects.h"

struct IOHXRowsetCursor;

enum LOVDSSortOrderEnum : LONG {
    LOVDSSortOrderNoSort = 0,
    LOVDSSortOrderAscending = 1,
    LOVDSSortOrderDescending = 2,
};

/// A node of a schema. The root is the first level, a level's Child is the next one, and the chain of its
/// Siblings holds its description fields. Clients and contexts refer to a node by its Name.
struct ILOVField : hxlov::Extends<IDispatch, "90B5323C-4913-4F00-8F8A-28EB1F52422B"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_Field(IOHXField** field) = 0;
    virtual HRESULT put_Field(IOHXField* field) = 0;
    virtual HRESULT get_Sibling(ILOVField** sibling) = 0;
    virtual HRESULT put_Sibling(ILOVField* sibling) = 0;
    virtual HRESULT get_Child(ILOVField** child) = 0;
    virtual HRESULT put_Child(ILOVField* child) = 0;
    virtual HRESULT get_SortOrder(LOVDSSortOrderEnum* order) = 0;
    virtual HRESULT put_SortOrder(LOVDSSortOrderEnum order) = 0;
    virtual HRESULT Clone(VARIANT_BOOL deep, ILOVField** clone) = 0;
    virtual HRESULT CopyTo(ILOVField* target, VARIANT_BOOL deep) = 0;
    virtual HRESULT Equals(ILOVField* other, VARIANT_BOOL* equal) = 0;
    virtual HRESULT get_ClassName(BSTR* name) = 0;
    HXLOV_RESERVED_10(reserve)
};

/// The values chosen at the level with that Name.
struct ILOVNode : hxlov::Extends<IDispatch, "323EC4D8-649B-43B6-9D40-1F9B27D98381"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Values(IOHXValues** values) = 0;
    virtual HRESULT put_Values(IOHXValues* values) = 0;
    virtual HRESULT Clone(VARIANT_BOOL deep, ILOVNode** clone) = 0;
    virtual HRESULT CopyTo(ILOVNode* target, VARIANT_BOOL deep) = 0;
    virtual HRESULT Equals(ILOVNode* other, VARIANT_BOOL* equal) = 0;
    virtual HRESULT get_ClassName(BSTR* name) = 0;
    HXLOV_RESERVED_10(reserve)
};

/// The choices at the upper levels, one node for each level, from the top down.
struct ILOVContext : hxlov::Extends<IDispatch, "7F255466-3EC3-4F81-B046-952C48F323B7"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT GetNodeCount(LONG* count) = 0;
    virtual HRESULT get_Node(LONG index, ILOVNode** node) = 0;
    virtual HRESULT put_Node(LONG index, ILOVNode* node) = 0;
    virtual HRESULT AddNode(ILOVNode* node) = 0;
    virtual HRESULT InsertNode(LONG index, ILOVNode* node) = 0;
    virtual HRESULT RemoveNode(LONG index) = 0;
    virtual HRESULT RemoveAllNodes() = 0;
    HXLOV_RESERVED_20_TO_11(reserve)
    HXLOV_RESERVED_10(reserve)
};

/// A list of values. Different data sources may be used on different threads at the same time.
struct ILOVDataSource : hxlov::Extends<IDispatch, "A90D9640-85D1-4EA7-87D2-CE463D720CF7"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_Schema(ILOVField** root) = 0;
    virtual HRESULT put_Schema(ILOVField* root) = 0;
    /// An IQueryDefinition for a ReportLOVDataSource; the CUID of a repository object for a VELOVDataSource.
    virtual HRESULT get_Definition(VARIANT* definition) = 0;
    virtual HRESULT put_Definition(VARIANT definition) = 0;
    /// The logon to the repository, as a token or as an ISEnterpriseSession. VELOVDataSource only.
    virtual HRESULT put_EnterpriseToken(BSTR token) = 0;
    virtual HRESULT put_Session(VARIANT session) = 0;
    HXLOV_RESERVED_9(reserve)
    /// The records of one level under `context`, which may be null. `names` are the level's name and then, in the
    /// schema's order, those of the description fields wanted. Several values chosen at the last level of `context`
    /// give one block of records for each, in the order given; a ReportLOVDataSource cuts each block at the record
    /// limit, a VELOVDataSource the whole list. Every level is read from the join of all the tables, so an inner
    /// join leaves out the upper values that have no rows below them. May give hxlov::kMissingInformation.
    virtual HRESULT GetValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor) = 0;
    /// The prompt groups still to be answered. `*info` must be null on entry.
    virtual HRESULT GetMissingInfo(IPromptGroups** info) = 0;
    /// The answers, which the next GetValues applies.
    virtual HRESULT SetMissingInfo(IPromptGroups* info) = 0;
    virtual HRESULT put_LocaleID(ULONG locale) = 0;
    virtual HRESULT Clone(VARIANT_BOOL deep, ILOVDataSource** clone) = 0;
    virtual HRESULT CopyTo(ILOVDataSource* target, VARIANT_BOOL deep) = 0;
    virtual HRESULT Equals(ILOVDataSource* other, VARIANT_BOOL* equal) = 0;
    virtual HRESULT get_ClassName(BSTR* name) = 0;
    HXLOV_RESERVED_20_TO_11(reserve)
};

/// Of a VELOVDataSource: opens its servant session with the token and the CUID given here.
struct IDocumentCreator : hxlov::Extends<IUnknown, "2BA9A859-287F-4F6C-A1F5-A71CC41E2519"_guid> {
    virtual HRESULT CreateDocument(BSTR token, BSTR reportInstanceCuid) = 0;
};

/// Of a VELOVDataSource: the first rowset of one field under one group path, without any prompting.
struct IReportDataSource : hxlov::Extends<IUnknown, "8AF9E522-4117-4E02-9209-8BBA9685CA77"_guid> {
    virtual HRESULT GetReportData(BSTR token, BSTR reportInstanceCuid, BSTR groupPath, BSTR fieldName,
                                  IOHXRowsetCursor** cursor) = 0;
};

/// Of a VELOVDataSource: the server that all data sources of the process share. Stop also ends logging.
struct IJavaServerControl : hxlov::Extends<IUnknown, "6F6DC6C1-7AD8-417C-B3FB-46C0185672FF"_guid> {
    virtual HRESULT Start() = 0;
    virtual HRESULT Stop() = 0;
};

inline constexpr GUID LIBID_HXLOVLib = "B1D9152B-64D4-4824-A3F2-4BE215BD9982"_guid;

inline constexpr CLSID CLSID_ReportLOVDataSource = "8DDD8C1C-6F92-4C13-BFD6-8FE9231C03A2"_guid;
inline constexpr CLSID CLSID_VELOVDataSource = "AE45DCC9-2080-49F1-9958-C56797628F2B"_guid;
/// Not creatable: only a VELOVDataSource hands one out.
inline constexpr CLSID CLSID_lovCursor = "32996267-55AB-466B-B1D0-EBBA379283D6"_guid;

/// Classes of the report engine.
inline constexpr CLSID CLSID_LOVField = "81B168E2-3851-4353-9444-AC25E5E7F444"_guid;
inline constexpr CLSID CLSID_LOVNode = "F6620975-8597-43F7-90D6-CE60D6390486"_guid;
inline constexpr CLSID CLSID_LOVContext = "2873D72E-8BFB-4519-8D8F-A3107D6EFC82"_guid;
