#include "objects/words.h"

#include "hxlov/lov.h"
#include "hxlov/report.h"

namespace hxlov::engine::words {

const XmlTagMap& fieldTypes() {
    static const XmlTagMap tags{
        {hxFieldValueTypeInt8sField, u"Int8s"},
        {hxFieldValueTypeInt8uField, u"Int8u"},
        {hxFieldValueTypeInt16sField, u"Int16s"},
        {hxFieldValueTypeInt16uField, u"Int16u"},
        {hxFieldValueTypeInt32sField, u"Int32s"},
        {hxFieldValueTypeInt32uField, u"Int32u"},
        {hxFieldValueTypeNumberField, u"Number"},
        {hxFieldValueTypeCurrencyField, u"Currency"},
        {hxFieldValueTypeBooleanField, u"Boolean"},
        {hxFieldValueTypeDateField, u"Date"},
        {hxFieldValueTypeTimeField, u"Time"},
        {hxFieldValueTypeStringField, u"String"},
        {hxFieldValueTypeTransientMemoField, u"TransientMemo"},
        {hxFieldValueTypePersistentMemoField, u"PersistentMemo"},
        {hxFieldValueTypeBlobField, u"Blob"},
        {hxFieldValueTypeDateTimeField, u"DateTime"},
        {hxFieldValueTypeDecimalField, u"Decimal"},
        {hxFieldValueTypeInt64sField, u"Int64s"},
        {hxFieldValueTypeInt64uField, u"Int64u"},
        {hxFieldValueTypeBitmapField, u"Bitmap"},
        {hxFieldValueTypeIconField, u"Icon"},
        {hxFieldValueTypePictureField, u"Picture"},
        {hxFieldValueTypeOleField, u"Ole"},
        {hxFieldValueTypeChartField, u"Chart"},
        {hxFieldValueTypeSameAsInputField, u"SameAsInput"},
        {hxFieldValueTypePointerField, u"Pointer"},
        {hxFieldValueTypeInterfacePointerField, u"InterfacePointer"},
        {hxFieldValueTypeUnknownField, u"Unknown"},
    };
    return tags;
}

const XmlTagMap& boundTypes() {
    static const XmlTagMap tags{
        {hxRangeValueBoundTypeNoBound, u"NoBound"},
        {hxRangeValueBoundTypeExclusive, u"Exclusive"},
        {hxRangeValueBoundTypeInclusive, u"Inclusive"},
    };
    return tags;
}

const XmlTagMap& sortMethods() {
    static const XmlTagMap tags{
        {ParameterSortingType_NoSort, u"NoSort"},
        {ParameterSortingType_Ascending, u"Ascending"},
        {ParameterSortingType_Descending, u"Descending"},
        {ParameterSortingType_NumericalAscending, u"NumericalAscending"},
        {ParameterSortingType_NumericalDescending, u"NumericalDescending"},
        {ParameterSortingType_DateTimeAscending, u"DateTimeAscending"},
        {ParameterSortingType_DateTimeDescending, u"DateTimeDescending"},
    };
    return tags;
}

const XmlTagMap& rangeKinds() {
    static const XmlTagMap tags{
        {hxValueRangeKindRange, u"Range"},
        {hxValueRangeKindDiscrete, u"Discrete"},
        {hxValueRangeKindDiscreteAndRange, u"DiscreteAndRange"},
    };
    return tags;
}

const XmlTagMap& sortOrders() {
    static const XmlTagMap tags{
        {LOVDSSortOrderNoSort, u"NoSort"},
        {LOVDSSortOrderAscending, u"Ascending"},
        {LOVDSSortOrderDescending, u"Descending"},
    };
    return tags;
}

const XmlTagMap& queryJoinTypes() {
    static const XmlTagMap tags{
        {queryJoinInner, u"Inner"},
        {queryJoinLeftOuter, u"LeftOuter"},
        {queryJoinRightOuter, u"RightOuter"},
        {queryJoinFullOuter, u"FullOuter"},
    };
    return tags;
}

const XmlTagMap& linkOperators() {
    static const XmlTagMap tags{
        {queryLinkEqual, u"Equal"},     {queryLinkNotEqual, u"NotEqual"},
        {queryLinkLess, u"Less"},       {queryLinkLessOrEqual, u"LessOrEqual"},
        {queryLinkGreater, u"Greater"}, {queryLinkGreaterOrEqual, u"GreaterOrEqual"},
    };
    return tags;
}

const XmlTagMap& tableJoinTypes() {
    static const XmlTagMap tags{
        {hxTableJoinEqual, u"Equal"},
        {hxTableJoinLeftOuter, u"LeftOuter"},
        {hxTableJoinRightOuter, u"RightOuter"},
        {hxTableJoinFullOuter, u"FullOuter"},
        {hxTableJoinGreater, u"Greater"},
        {hxTableJoinLess, u"Less"},
        {hxTableJoinGreaterOrEqual, u"GreaterOrEqual"},
        {hxTableJoinLessOrEqual, u"LessOrEqual"},
        {hxTableJoinNotEqual, u"NotEqual"},
    };
    return tags;
}

const XmlTagMap& dateConditions() {
    static const XmlTagMap tags{
        {hxDateConditionDaily, u"Daily"},
        {hxDateConditionBySecond, u"BySecond"},
    };
    return tags;
}

}  // namespace hxlov::engine::words
