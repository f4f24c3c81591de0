// Fields, values, records and cursors: the report objects that appear in hxlov's own interfaces.
//
// The report engine implements them; see query.h and report.h for the rest of it.

#pragma once

#include "hxlov/locales.h"
#include "hxlov/model.h"

enum HxFieldValueTypeEnum : LONG {
    hxFieldValueTypeInt8sField = 0,
    hxFieldValueTypeInt8uField = 1,
    hxFieldValueTypeInt16sField = 2,
    hxFieldValueTypeInt16uField = 3,
    hxFieldValueTypeInt32sField = 4,
    hxFieldValueTypeInt32uField = 5,
    hxFieldValueTypeNumberField = 6,
    hxFieldValueTypeCurrencyField = 7,
    hxFieldValueTypeBooleanField = 8,
    hxFieldValueTypeDateField = 9,
    hxFieldValueTypeTimeField = 10,
    hxFieldValueTypeStringField = 11,
    hxFieldValueTypeTransientMemoField = 12,
    hxFieldValueTypePersistentMemoField = 13,
    hxFieldValueTypeBlobField = 14,
    hxFieldValueTypeDateTimeField = 15,
    hxFieldValueTypeDecimalField = 16,
    hxFieldValueTypeInt64sField = 17,
    hxFieldValueTypeInt64uField = 18,
    hxFieldValueTypeBitmapField = 20,
    hxFieldValueTypeIconField = 21,
    hxFieldValueTypePictureField = 22,
    hxFieldValueTypeOleField = 23,
    hxFieldValueTypeChartField = 24,
    hxFieldValueTypeSameAsInputField = 25,
    hxFieldValueTypePointerField = 100,
    hxFieldValueTypeInterfacePointerField = 101,
    hxFieldValueTypeUnknownField = 255,
};

enum HxFieldDisplayNameTypeEnum : LONG {
    hxFieldDisplayNameName = 0,
    hxFieldDisplayNameShort = 1,
    hxFieldDisplayNameLong = 2,
    hxFieldDisplayNameDescription = 3,
    hxFieldDisplayNameFormula = 4,
    hxFieldDisplayNameHeadingText = 5,
};

enum HxFieldKindEnum : LONG {
    hxFieldKindUnknownField = 0,
    hxFieldKindDBField = 1,
    hxFieldKindFormulaField = 2,
    hxFieldKindParameterField = 3,
    hxFieldKindSpecialField = 4,
    hxFieldKindSummaryField = 5,
    hxFieldKindGroupNameField = 6,
    hxFieldKindRunningTotalField = 7,
};

enum HxRangeValueBoundTypeEnum : LONG {
    hxRangeValueBoundTypeNoBound = 0,
    hxRangeValueBoundTypeExclusive = 1,
    hxRangeValueBoundTypeInclusive = 2,
};

struct IOHXStrings : hxlov::ModelObject<IOHXStrings, "FE2FB441-697F-4C41-9D05-BF9C8FAACBCA"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Count(LONG* count) = 0;
    virtual HRESULT get_Item(LONG index, BSTR* text) = 0;
    virtual HRESULT put_Item(LONG index, BSTR text) = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT Add(BSTR text) = 0;
    virtual HRESULT Remove(LONG index) = 0;
    virtual HRESULT EnsureCapacity(LONG capacity) = 0;
    /// -1 when it is not there.
    virtual HRESULT FindIndexOf(BSTR text, LONG* index) = 0;
    virtual HRESULT RemoveAll() = 0;
};

/// Values by name. For a name that it does not hold, a getter gives S_FALSE and an empty, null or zero value.
struct IOHXPropertyBag : hxlov::ModelObject<IOHXPropertyBag, "729A89B9-166D-4205-869E-994FA5D82E72"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Count(LONG* count) = 0;
    virtual HRESULT get_Item(BSTR id, VARIANT* value) = 0;
    virtual HRESULT put_Item(BSTR id, VARIANT value) = 0;
    virtual HRESULT Remove(BSTR id) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT EnsureCapacity(LONG capacity) = 0;
    virtual HRESULT ToString(BSTR* text) = 0;
    virtual HRESULT FromString(BSTR text) = 0;
    virtual HRESULT get_PropertyIDs(IOHXStrings** ids) = 0;
    virtual HRESULT put_BoolValue(BSTR id, VARIANT_BOOL value) = 0;
    virtual HRESULT get_BoolValue(BSTR id, VARIANT_BOOL* value) = 0;
    virtual HRESULT put_LongValue(BSTR id, LONG value) = 0;
    virtual HRESULT get_LongValue(BSTR id, LONG* value) = 0;
    virtual HRESULT put_DoubleValue(BSTR id, double value) = 0;
    virtual HRESULT get_DoubleValue(BSTR id, double* value) = 0;
    virtual HRESULT put_StringValue(BSTR id, BSTR value) = 0;
    virtual HRESULT get_StringValue(BSTR id, BSTR* value) = 0;
    virtual HRESULT put_ObjectValue(BSTR id, IDispatch* value) = 0;
    virtual HRESULT get_ObjectValue(BSTR id, IDispatch** value) = 0;
    virtual HRESULT Add(BSTR id, VARIANT value) = 0;
    virtual HRESULT Contains(BSTR id, VARIANT_BOOL* contained) = 0;
};

struct IOHXField : hxlov::ModelObject<IOHXField, "7F96D73C-CD5B-485C-BFB7-85AFA7E11672"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    HXLOV_RESERVED(reserved12)
    HXLOV_RESERVED(reserved11)
    HXLOV_RESERVED(reserved10)
    HXLOV_RESERVED(reserved9)
    virtual HRESULT get_Type(HxFieldValueTypeEnum* type) = 0;
    virtual HRESULT put_Type(HxFieldValueTypeEnum type) = 0;
    virtual HRESULT get_Length(LONG* bytes) = 0;
    virtual HRESULT put_Length(LONG bytes) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_IsRecurring(VARIANT_BOOL* recurring) = 0;
    /// The name as a formula writes it: "{alias.name}" for a database field, "{?name}" for a parameter.
    virtual HRESULT get_FormulaForm(BSTR* formula) = 0;
    virtual HRESULT get_ShortName(HnLocale locale, BSTR* name) = 0;
    virtual HRESULT get_LongName(HnLocale locale, BSTR* name) = 0;
    virtual HRESULT get_DisplayName(HxFieldDisplayNameTypeEnum type, HnLocale locale, BSTR* name) = 0;
    virtual HRESULT get_Kind(HxFieldKindEnum* kind) = 0;
    virtual HRESULT get_HeadingText(BSTR* text) = 0;
    virtual HRESULT put_HeadingText(BSTR text) = 0;
    virtual HRESULT get_Attributes(IOHXPropertyBag** attributes) = 0;
    virtual HRESULT put_Attributes(IOHXPropertyBag* attributes) = 0;
    HXLOV_RESERVED(reserved6)
    HXLOV_RESERVED_5(reserved)
};

/// One value or one range; query.h has the two kinds.
struct IOHXValue : hxlov::ModelObject<IOHXValue, "88B4AF15-90E3-4857-ACDA-E0621208D7DB"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    /// As a formula would write it.
    virtual HRESULT ComputeText(BSTR* text) = 0;
    virtual HRESULT DisplayText(HnLocale locale, BSTR* text) = 0;
    HXLOV_RESERVED_5(reserved)
};

/// Typed values: a context's choices, or a parameter's values. A prompt's answers are IValues (CLSID_PromptValues).
/// In a context, a null item stands for every value.
struct IOHXValues : hxlov::ModelObject<IOHXValues, "65B7ACFD-86F4-49F3-A0A7-1E5445770A8B"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT get_Item(LONG index, IOHXValue** value) = 0;
    virtual HRESULT put_Item(LONG index, IOHXValue* value) = 0;
    virtual HRESULT get_Count(LONG* count) = 0;
    /// An object must be an IOHXValue, or null for a null item; anything else is added as a new discrete value.
    virtual HRESULT Add(VARIANT value) = 0;
    virtual HRESULT Remove(LONG index) = 0;
    virtual HRESULT Insert(LONG index, IOHXValue* value) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT EnsureCapacity(LONG capacity) = 0;
    /// -1 when no item equals it.
    virtual HRESULT FindIndexOf(IOHXValue* value, LONG* index) = 0;
    virtual HRESULT AddRangeValue(VARIANT begin, HxRangeValueBoundTypeEnum lowerBound, VARIANT end,
                                  HxRangeValueBoundTypeEnum upperBound) = 0;
};

/// The values of one record, in the order of the field names that were asked for.
struct IOHXRecord : hxlov::ModelObject<IOHXRecord, "777CE972-E0DD-4F23-81BD-7F4CCA6D59A9"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_Count(LONG* count) = 0;
    virtual HRESULT get_Item(LONG index, VARIANT* value) = 0;
    virtual HRESULT put_Item(LONG index, VARIANT value) = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
    virtual HRESULT Add(VARIANT value) = 0;
    virtual HRESULT Insert(LONG index, const VARIANT* value) = 0;
    virtual HRESULT Remove(LONG index) = 0;
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT EnsureCapacity(LONG capacity) = 0;
    /// As get_Item, but the value stays the record's: the caller frees nothing.
    virtual HRESULT BindItem(LONG index, VARIANT* value) = 0;
};

/// A position among records, which are numbered from 1. To read them all: MoveFirst, and until IsEOF,
/// CurrentRecord and MoveNext. The cursor of a repository-backed list only moves forward.
struct IOHXCursor : hxlov::Extends<IDispatch, "2A60ADE6-2122-4E90-812D-222A778C2D63"_guid> {
    static const hxlov::TypeInfo kTypeInfo;

    virtual HRESULT get_CurrentRecord(IOHXRecord** record) = 0;
    virtual HRESULT MoveFirst() = 0;
    virtual HRESULT MoveLast() = 0;
    /// From the last record it moves past the end, and `moreRecords` is false.
    virtual HRESULT MoveNext(VARIANT_BOOL* moreRecords) = 0;
    virtual HRESULT MovePrevious(VARIANT_BOOL* moreRecords) = 0;
    virtual HRESULT MoveTo(LONG recordNumber, LONG reserved) = 0;
    virtual HRESULT AddNew() = 0;
    virtual HRESULT Delete() = 0;
    virtual HRESULT get_RecordCount(LONG* count) = 0;
    virtual HRESULT get_IsTotalRecordKnown(VARIANT_BOOL* known) = 0;
    virtual HRESULT get_CurrentRecordNumber(LONG* number) = 0;
    virtual HRESULT get_IsEOF(VARIANT_BOOL* pastTheEnd) = 0;
    HXLOV_RESERVED_10(reserved)
};

/// With IOHXStrings, IOHXPropertyBag, IOHXValues and IOHXRecord.
inline constexpr CLSID CLSID_Strings = "ED1CBD5B-51A6-47DC-9968-9E057B31F42A"_guid;
inline constexpr CLSID CLSID_PropertyBag = "9F5CC56C-1AF6-4400-873E-CFCD8632FD53"_guid;
inline constexpr CLSID CLSID_EngineValues = "41D70665-76F1-4F88-A4BE-41F49376511B"_guid;
inline constexpr CLSID CLSID_Record = "B2FA905F-4CAA-4A42-97F0-1F5BB2B86377"_guid;
