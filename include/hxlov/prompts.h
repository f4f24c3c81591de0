// The prompt model: how a data source asks for what it lacks, and how the client answers.
//
// A group stands for one logon ("Logon:...") or one parameter ("Parameter:..."). The client answers a
// prompt by putting texts into its Values, and hands the groups back.
//
// A logon group, "Logon:Driver Name=...;Server Name=...;Database Name=...;", holds five text prompts, in this order:
// "Server Name" and "Database Name", with the EditMask "disabled": to be shown and left as they are, or, for a
// database that the connection does not name, "hidden": not to be shown; "Driver Name", hidden; "User Name", with the
// user given so far; and "Password", empty, with IsPassword set. A client answers the user name and the password only.
// The same group asked for again after it was answered means that the logon was refused.

#pragma once

#include "hxlov/model.h"

enum ParameterValueType : LONG {
    ParameterValueType_Number = 0,
    ParameterValueType_Currency = 1,
    ParameterValueType_Boolean = 2,
    ParameterValueType_Date = 3,
    ParameterValueType_String = 4,
    ParameterValueType_DateTime = 5,
    ParameterValueType_Time = 6,
};

enum ParameterSortingType : LONG {
    ParameterSortingType_NoSort = 0,
    ParameterSortingType_Ascending = 1,
    ParameterSortingType_Descending = 2,
    ParameterSortingType_AlphabeticalAscending = 1,
    ParameterSortingType_AlphabeticalDescending = 2,
    ParameterSortingType_NumericalAscending = 3,
    ParameterSortingType_NumericalDescending = 4,
    ParameterSortingType_DateTimeAscending = 5,
    ParameterSortingType_DateTimeDescending = 6,
};

/// Every value answers exactly one of IDiscreteValue and IRangeValue.
struct IValue : hxlov::ModelObject<IValue, "F54AEF16-37C0-47BB-9A84-AE01C0E93418"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_IsNull(VARIANT_BOOL* isNull) = 0;
    virtual HRESULT put_IsNull(VARIANT_BOOL isNull) = 0;
    HXLOV_RESERVED_10(reserve)
};

struct IDiscreteValue : hxlov::Extends<IValue, "6DC1355F-303E-44B3-8C02-EB591C0CFBD8"_guid> {
    virtual HRESULT get_Value(BSTR* text) = 0;
    virtual HRESULT put_Value(BSTR text) = 0;
};

/// The bound types are the codes of HxRangeValueBoundTypeEnum.
struct IRangeValue : hxlov::Extends<IValue, "FB2B39E4-C958-498D-ADBF-45064A55EC25"_guid> {
    virtual HRESULT get_Begin(BSTR* text) = 0;
    virtual HRESULT put_Begin(BSTR text) = 0;
    virtual HRESULT get_End(BSTR* text) = 0;
    virtual HRESULT put_End(BSTR text) = 0;
    virtual HRESULT get_LowerBoundType(LONG* type) = 0;
    virtual HRESULT put_LowerBoundType(LONG type) = 0;
    virtual HRESULT get_UpperBoundType(LONG* type) = 0;
    virtual HRESULT put_UpperBoundType(LONG type) = 0;
};

/// Texts: a prompt's answers, or a row of its pick list. A context's choices are IOHXValues (CLSID_EngineValues).
struct IValues : hxlov::ModelCollection<IValues, IValue, "F844A568-0D78-4A55-9696-FD02A5CB86AC"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    /// -1 when no item from `startFrom` on equals it.
    virtual HRESULT Find(IValue* value, LONG startFrom, LONG* index) = 0;
    HXLOV_RESERVED_10(reserve)
};

struct IPromptPickListColumn : hxlov::ModelObject<IPromptPickListColumn, "FC62D01C-DD8A-43EF-9E87-E39BCEDF0B2D"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_FieldID(BSTR* id) = 0;
    virtual HRESULT put_FieldID(BSTR id) = 0;
    virtual HRESULT get_ValueType(ParameterValueType* type) = 0;
    virtual HRESULT put_ValueType(ParameterValueType type) = 0;
    virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
    virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
    HXLOV_RESERVED_10(reserve)
};

/// The choices offered for a prompt. A row holds one value for each column.
struct IPromptPickList : hxlov::ModelObject<IPromptPickList, "1DEB5895-17AB-4977-92EF-B8E50EC815AB"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_ColumnCount(LONG* count) = 0;
    virtual HRESULT get_column(LONG index, IPromptPickListColumn** column) = 0;
    virtual HRESULT put_column(LONG index, IPromptPickListColumn* column) = 0;
    virtual HRESULT AddColumn(IPromptPickListColumn* column) = 0;
    virtual HRESULT RemoveColumn(LONG index) = 0;
    virtual HRESULT InsertColumn(LONG index, IPromptPickListColumn* column) = 0;
    virtual HRESULT RemoveAllColumns() = 0;
    virtual HRESULT get_SortingType(ParameterSortingType* type) = 0;
    virtual HRESULT put_SortingType(ParameterSortingType type) = 0;
    virtual HRESULT get_SortingIndex(LONG* column) = 0;
    virtual HRESULT put_SortingIndex(LONG column) = 0;
    virtual HRESULT get_RowCount(LONG* count) = 0;
    virtual HRESULT get_Row(LONG index, IValues** row) = 0;
    virtual HRESULT put_Row(LONG index, IValues* row) = 0;
    virtual HRESULT AddRow(IValues* row) = 0;
    virtual HRESULT RemoveRow(LONG index) = 0;
    virtual HRESULT InsertRow(LONG index, IValues* row) = 0;
    virtual HRESULT RemoveAllRows() = 0;
    /// -1 when no row has that value in the column.
    virtual HRESULT FindFirstRow(BSTR value, LONG column, LONG* row) = 0;
    HXLOV_RESERVED_10(reserve)
};

struct IPrompt : hxlov::ModelObject<IPrompt, "FD04E34E-8126-49A4-9DD5-F9637A0077BC"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_FieldID(BSTR* id) = 0;
    virtual HRESULT put_FieldID(BSTR id) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_ValueType(ParameterValueType* type) = 0;
    virtual HRESULT put_ValueType(ParameterValueType type) = 0;
    virtual HRESULT get_Nullable(VARIANT_BOOL* nullable) = 0;
    virtual HRESULT put_Nullable(VARIANT_BOOL nullable) = 0;
    virtual HRESULT get_AllowMultipleValues(VARIANT_BOOL* allowed) = 0;
    virtual HRESULT put_AllowMultipleValues(VARIANT_BOOL allowed) = 0;
    virtual HRESULT get_AllowDiscreteValue(VARIANT_BOOL* allowed) = 0;
    virtual HRESULT put_AllowDiscreteValue(VARIANT_BOOL allowed) = 0;
    virtual HRESULT get_AllowRangeValue(VARIANT_BOOL* allowed) = 0;
    virtual HRESULT put_AllowRangeValue(VARIANT_BOOL allowed) = 0;
    virtual HRESULT get_AllowCustomValue(VARIANT_BOOL* allowed) = 0;
    virtual HRESULT put_AllowCustomValue(VARIANT_BOOL allowed) = 0;
    virtual HRESULT get_HasRangeLimit(VARIANT_BOOL* limited) = 0;
    virtual HRESULT put_HasRangeLimit(VARIANT_BOOL limited) = 0;
    virtual HRESULT get_Min(BSTR* text) = 0;
    virtual HRESULT put_Min(BSTR text) = 0;
    virtual HRESULT get_Max(BSTR* text) = 0;
    virtual HRESULT put_Max(BSTR text) = 0;
    virtual HRESULT get_EditMask(BSTR* mask) = 0;
    virtual HRESULT put_EditMask(BSTR mask) = 0;
    virtual HRESULT get_pickList(IPromptPickList** pickList) = 0;
    virtual HRESULT put_pickList(IPromptPickList* pickList) = 0;
    virtual HRESULT get_Values(IValues** values) = 0;
    virtual HRESULT put_Values(IValues* values) = 0;
    virtual HRESULT get_IsPassword(VARIANT_BOOL* isPassword) = 0;
    virtual HRESULT put_IsPassword(VARIANT_BOOL isPassword) = 0;
    HXLOV_RESERVED_10(reserve)
};

struct IPrompts : hxlov::ModelCollection<IPrompts, IPrompt, "1A3C7172-63F2-4B0C-B201-774832B2E79F"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    /// S_FALSE and null when there is none.
    virtual HRESULT FindByName(BSTR name, IPrompt** prompt) = 0;
    HXLOV_RESERVED_10(reserve)
};

struct IPromptGroup : hxlov::ModelObject<IPromptGroup, "D862532C-0A21-42BC-A83E-ECAF66B2CC00"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_prompts(IPrompts** prompts) = 0;
    virtual HRESULT put_prompts(IPrompts* prompts) = 0;
    virtual HRESULT get_LOVInfo(BSTR* info) = 0;
    virtual HRESULT put_LOVInfo(BSTR info) = 0;
    HXLOV_RESERVED_10(reserve)
    virtual HRESULT get_PromptCount(LONG* count) = 0;
    virtual HRESULT get_Prompt(LONG index, IPrompt** prompt) = 0;
    virtual HRESULT put_Prompt(LONG index, IPrompt* prompt) = 0;
    virtual HRESULT AddPrompt(IPrompt* prompt) = 0;
    virtual HRESULT InsertPrompt(LONG index, IPrompt* prompt) = 0;
    virtual HRESULT RemovePrompt(LONG index) = 0;
    virtual HRESULT RemoveAllPrompts() = 0;
};

struct IPromptGroups
    : hxlov::ModelCollection<IPromptGroups, IPromptGroup, "5C3DBA08-CFA4-4DF2-810E-9B02528B70FC"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT AddItems(IPromptGroups* groups) = 0;
    /// S_FALSE and null when there is none.
    virtual HRESULT FindByName(BSTR name, IPromptGroup** group) = 0;
    HXLOV_RESERVED_10(reserve)
};

inline constexpr CLSID CLSID_PromptGroups = "45DE9B4C-0E48-4841-A837-D724BC472951"_guid;
inline constexpr CLSID CLSID_PromptGroup = "CCC6D025-F586-4C81-890A-B603FE2F2E3F"_guid;
inline constexpr CLSID CLSID_Prompts = "83DC1A54-687F-4896-A6BB-82E36EFE0719"_guid;
inline constexpr CLSID CLSID_Prompt = "ED7387AE-F58C-4CC8-A90B-664DB17E2FAB"_guid;
inline constexpr CLSID CLSID_PromptValues = "B41E3864-9EDC-456C-BFA4-DD1D30558851"_guid;
inline constexpr CLSID CLSID_PromptPickList = "1458AF9A-CFE4-4658-A0BD-004E39775759"_guid;
inline constexpr CLSID CLSID_PromptPickListColumn = "D5DF74EA-C5F0-43E5-8514-035DF1E68C6C"_guid;
inline constexpr CLSID CLSID_PromptDiscreteValue = "550BB062-74E7-4BB2-A107-A9AC995B7890"_guid;
inline constexpr CLSID CLSID_PromptRangeValue = "EB7FF67B-C087-4DC1-954F-0886DE9AEAFE"_guid;
