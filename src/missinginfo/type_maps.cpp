/*
 * Field types are looked up in one table that yields both the word for a group name and the prompt
 * type. The way back is a switch, because many field types share one prompt type and the original
 * cannot be recovered. Bounds and sort methods need no table: their numbers are carried over after
 * a range check.
 */
#include "missinginfo/type_maps.h"

#include <algorithm>

#include "com/error.h"
#include "missinginfo/log.h"

namespace hxlov {
namespace {

struct FieldType {
    HxFieldValueTypeEnum code;
    std::u16string_view word;
    ParameterValueType promptType;
};

// A type without a row here is one that describe() refuses. The trip through the prompt model
// loses detail: int8sField becomes ParameterValueType_Number, which comes back as numberField, and
// currencyField takes the same path.
constexpr FieldType kFieldTypes[] = {
    {hxFieldValueTypeInt8sField, u"int8sField", ParameterValueType_Number},
    {hxFieldValueTypeInt8uField, u"int8uField", ParameterValueType_Number},
    {hxFieldValueTypeInt16sField, u"int16sField", ParameterValueType_Number},
    {hxFieldValueTypeInt16uField, u"int16uField", ParameterValueType_Number},
    {hxFieldValueTypeInt32sField, u"int32sField", ParameterValueType_Number},
    {hxFieldValueTypeInt32uField, u"int32uField", ParameterValueType_Number},
    {hxFieldValueTypeNumberField, u"numberField", ParameterValueType_Number},
    {hxFieldValueTypeCurrencyField, u"currencyField", ParameterValueType_Number},
    {hxFieldValueTypeBooleanField, u"booleanField", ParameterValueType_Boolean},
    {hxFieldValueTypeDateField, u"dateField", ParameterValueType_Date},
    {hxFieldValueTypeTimeField, u"timeField", ParameterValueType_Time},
    {hxFieldValueTypeStringField, u"stringField", ParameterValueType_String},
    {hxFieldValueTypeTransientMemoField, u"transientMemoField", ParameterValueType_String},
    {hxFieldValueTypePersistentMemoField, u"persistentMemoField", ParameterValueType_String},
    {hxFieldValueTypeDateTimeField, u"dateTimeField", ParameterValueType_DateTime},
    {hxFieldValueTypeDecimalField, u"decimalField", ParameterValueType_Number},
    {hxFieldValueTypeInt64sField, u"int64sField", ParameterValueType_Number},
    {hxFieldValueTypeInt64uField, u"int64uField", ParameterValueType_Number},
};

// Linear search by code. The reference points into the static table, so callers may keep it or the
// word inside it.
const FieldType& describe(HxFieldValueTypeEnum type) {
    const auto* found = std::ranges::find(kFieldTypes, type, &FieldType::code);
    if (found == std::end(kFieldTypes)) throw _com_error(E_UNEXPECTED);
    return *found;
}

/// Both models number these codes alike, from 0 to `last`.
template <class Code>
Code sameCodeOrZero(LONG code, Code last) noexcept {
    // The check comes before the cast, so no value beyond `last` reaches the target type. With a
    // `last` of 2, a code of 2 passes, while 3 and -1 are recorded and become 0.
    return static_cast<Code>(kMissingInfoLog.assertThat(code >= 0 && code <= last, "FALSE") ? code : 0);
}

}  // namespace

std::u16string_view fieldValueTypeToName(HxFieldValueTypeEnum type) { return describe(type).word; }

ParameterValueType fieldValueTypeToPromptType(HxFieldValueTypeEnum type) { return describe(type).promptType; }

// Cannot fail, unlike the opposite direction: strings and unknown codes alike end in the default
// and give a string field.
HxFieldValueTypeEnum promptTypeToFieldValueType(ParameterValueType type) noexcept {
    switch (type) {
        case ParameterValueType_Number: return hxFieldValueTypeNumberField;
        case ParameterValueType_Currency: return hxFieldValueTypeCurrencyField;
        case ParameterValueType_Boolean: return hxFieldValueTypeBooleanField;
        case ParameterValueType_Date: return hxFieldValueTypeDateField;
        case ParameterValueType_DateTime: return hxFieldValueTypeDateTimeField;
        case ParameterValueType_Time: return hxFieldValueTypeTimeField;
        default: return hxFieldValueTypeStringField;
    }
}

LONG mapFieldBoundToPromptBound(HxRangeValueBoundTypeEnum bound) noexcept {
    return sameCodeOrZero(bound, hxRangeValueBoundTypeInclusive);
}

HxRangeValueBoundTypeEnum mapPromptBoundToFieldBound(LONG bound) noexcept {
    return sameCodeOrZero(bound, hxRangeValueBoundTypeInclusive);
}

// DateTimeDescending is the highest code let through. A sort method numbered above it would come
// out as 0 until this limit is raised.
ParameterSortingType mapSortMethod(LONG method) noexcept {
    return sameCodeOrZero(method, ParameterSortingType_DateTimeDescending);
}

}  // namespace hxlov
