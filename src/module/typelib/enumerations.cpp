/*
 * Describes the enumerations of the type library as constant data. Each table of enumerators is
 * followed, further down, by a TypeInfo that joins it to a name, a guid, flags and a help text.
 * The numbers come from the enumerators themselves, so the order of the rows does not set them.
 * library.cpp takes the addresses of these objects for its list of types, which is why they have
 * to exist before any code of the module runs.
 */
#include "typelib/enumerations.h"

#include "hxlov/lov.h"

// Takes the text and the value from one token, so the two cannot drift apart. The u"" in front
// turns the whole joined literal into UTF-16, since #name alone gives a narrow one:
// ENUMERATOR(hnLocaleThai) yields u"hnLocaleThai" and the value hnLocaleThai.
#define ENUMERATOR(name) \
    Enumerator { u"" #name, name }

namespace hxlov::typelib {
namespace {

// Written out because these rows have a help text as their third member, which ENUMERATOR does not
// supply.
constexpr Enumerator kLOVDSSortOrderEnumValues[] = {
    {u"LOVDSSortOrderNoSort", LOVDSSortOrderNoSort, u"The list is not sorted."},
    {u"LOVDSSortOrderAscending", LOVDSSortOrderAscending, u"The list is sorted in ascending order."},
    {u"LOVDSSortOrderDescending", LOVDSSortOrderDescending, u"The list is sorted in descending order."},
};

// Wider than the table in type_maps.cpp: 28 types here against 18 there. The other ten, such as
// blob, bitmap and pointer fields, have no prompt type. A new type that can be typed in needs a
// row in both places.
constexpr Enumerator kHxFieldValueTypeEnumValues[] = {
    ENUMERATOR(hxFieldValueTypeInt8sField),
    ENUMERATOR(hxFieldValueTypeInt8uField),
    ENUMERATOR(hxFieldValueTypeInt16sField),
    ENUMERATOR(hxFieldValueTypeInt16uField),
    ENUMERATOR(hxFieldValueTypeInt32sField),
    ENUMERATOR(hxFieldValueTypeInt32uField),
    ENUMERATOR(hxFieldValueTypeNumberField),
    ENUMERATOR(hxFieldValueTypeCurrencyField),
    ENUMERATOR(hxFieldValueTypeBooleanField),
    ENUMERATOR(hxFieldValueTypeDateField),
    ENUMERATOR(hxFieldValueTypeTimeField),
    ENUMERATOR(hxFieldValueTypeStringField),
    ENUMERATOR(hxFieldValueTypeTransientMemoField),
    ENUMERATOR(hxFieldValueTypePersistentMemoField),
    ENUMERATOR(hxFieldValueTypeBlobField),
    ENUMERATOR(hxFieldValueTypeDateTimeField),
    ENUMERATOR(hxFieldValueTypeDecimalField),
    ENUMERATOR(hxFieldValueTypeInt64sField),
    ENUMERATOR(hxFieldValueTypeInt64uField),
    ENUMERATOR(hxFieldValueTypeBitmapField),
    ENUMERATOR(hxFieldValueTypeIconField),
    ENUMERATOR(hxFieldValueTypePictureField),
    ENUMERATOR(hxFieldValueTypeOleField),
    ENUMERATOR(hxFieldValueTypeChartField),
    ENUMERATOR(hxFieldValueTypeSameAsInputField),
    ENUMERATOR(hxFieldValueTypePointerField),
    ENUMERATOR(hxFieldValueTypeInterfacePointerField),
    ENUMERATOR(hxFieldValueTypeUnknownField),
};

// A locale added to the enumeration in the header does not appear in the type library until it
// gets a row here.
constexpr Enumerator kHnLocaleValues[] = {
    ENUMERATOR(hnLocaleNeutral),
    ENUMERATOR(hnLocaleUserDefault),
    ENUMERATOR(hnLocaleSystemDefault),
    ENUMERATOR(hnLocaleGerman),
    ENUMERATOR(hnLocaleGermanSwitzerland),
    ENUMERATOR(hnLocaleGermanAustria),
    ENUMERATOR(hnLocaleGermanLuxembourg),
    ENUMERATOR(hnLocaleGermanLiechtenstein),
    ENUMERATOR(hnLocaleEnglish),
    ENUMERATOR(hnLocaleEnglishUS),
    ENUMERATOR(hnLocaleEnglishUK),
    ENUMERATOR(hnLocaleEnglishAustralia),
    ENUMERATOR(hnLocaleEnglishCanada),
    ENUMERATOR(hnLocaleEnglishNewZealand),
    ENUMERATOR(hnLocaleEnglishIreland),
    ENUMERATOR(hnLocaleEnglishSouthAfrica),
    ENUMERATOR(hnLocaleEnglishJamaica),
    ENUMERATOR(hnLocaleEnglishCaribbean),
    ENUMERATOR(hnLocaleEnglishBelize),
    ENUMERATOR(hnLocaleEnglishTrinidad),
    ENUMERATOR(hnLocaleEnglishZimbabwe),
    ENUMERATOR(hnLocaleEnglishPhilippines),
    ENUMERATOR(hnLocaleFrench),
    ENUMERATOR(hnLocaleFrenchBelgium),
    ENUMERATOR(hnLocaleFrenchCanada),
    ENUMERATOR(hnLocaleFrenchSwitzerland),
    ENUMERATOR(hnLocaleFrenchMonaco),
    ENUMERATOR(hnLocaleJapanese),
    ENUMERATOR(hnLocaleSpanish),
    ENUMERATOR(hnLocaleSpanishMexico),
    ENUMERATOR(hnLocaleSpanishModern),
    ENUMERATOR(hnLocaleSpanishGuatemala),
    ENUMERATOR(hnLocaleSpanishCostaRica),
    ENUMERATOR(hnLocaleSpanishPanama),
    ENUMERATOR(hnLocaleSpanishDominicanRepublic),
    ENUMERATOR(hnLocaleSpanishVenezuela),
    ENUMERATOR(hnLocaleSpanishColombia),
    ENUMERATOR(hnLocaleSpanishPeru),
    ENUMERATOR(hnLocaleSpanishArgentina),
    ENUMERATOR(hnLocaleSpanishEcuador),
    ENUMERATOR(hnLocaleSpanishChile),
    ENUMERATOR(hnLocaleSpanishUruguay),
    ENUMERATOR(hnLocaleSpanishParaguay),
    ENUMERATOR(hnLocaleSpanishBolivia),
    ENUMERATOR(hnLocaleSpanishElSalvador),
    ENUMERATOR(hnLocaleSpanishHonduras),
    ENUMERATOR(hnLocaleSpanishNicaragua),
    ENUMERATOR(hnLocaleSpanishPuertoRico),
    ENUMERATOR(hnLocaleItalian),
    ENUMERATOR(hnLocaleItalianSwitzerland),
    ENUMERATOR(hnLocalePortuguese),
    ENUMERATOR(hnLocalePortugueseBrazilian),
    ENUMERATOR(hnLocaleChineseTaiwanRegion),
    ENUMERATOR(hnLocaleChinesePRChina),
    ENUMERATOR(hnLocaleChineseHongKong),
    ENUMERATOR(hnLocaleChineseSingapore),
    ENUMERATOR(hnLocaleKorean),
    ENUMERATOR(hnLocaleRussian),
    ENUMERATOR(hnLocaleThai),
    ENUMERATOR(hnLocaleHebrew),
    ENUMERATOR(hnLocaleArabicSaudiArabia),
    ENUMERATOR(hnLocaleArabicIraq),
    ENUMERATOR(hnLocaleArabicEgypt),
    ENUMERATOR(hnLocaleArabicLibya),
    ENUMERATOR(hnLocaleArabicAlgeria),
    ENUMERATOR(hnLocaleArabicMorocco),
    ENUMERATOR(hnLocaleArabicTunisia),
    ENUMERATOR(hnLocaleArabicOman),
    ENUMERATOR(hnLocaleArabicYemen),
    ENUMERATOR(hnLocaleArabicSyria),
    ENUMERATOR(hnLocaleArabicJordan),
    ENUMERATOR(hnLocaleArabicLebanon),
    ENUMERATOR(hnLocaleArabicKuwait),
    ENUMERATOR(hnLocaleArabicUAE),
    ENUMERATOR(hnLocaleArabicBahrain),
    ENUMERATOR(hnLocaleArabicQatar),
};

// Two enumerators share a line here; the array order runs across each line and then down.
constexpr Enumerator kHxFieldDisplayNameTypeEnumValues[] = {
    ENUMERATOR(hxFieldDisplayNameName),    ENUMERATOR(hxFieldDisplayNameShort),
    ENUMERATOR(hxFieldDisplayNameLong),    ENUMERATOR(hxFieldDisplayNameDescription),
    ENUMERATOR(hxFieldDisplayNameFormula), ENUMERATOR(hxFieldDisplayNameHeadingText),
};

constexpr Enumerator kHxFieldKindEnumValues[] = {
    ENUMERATOR(hxFieldKindUnknownField),   ENUMERATOR(hxFieldKindDBField),
    ENUMERATOR(hxFieldKindFormulaField),   ENUMERATOR(hxFieldKindParameterField),
    ENUMERATOR(hxFieldKindSpecialField),   ENUMERATOR(hxFieldKindSummaryField),
    ENUMERATOR(hxFieldKindGroupNameField), ENUMERATOR(hxFieldKindRunningTotalField),
};

// The bound mappings in type_maps.cpp accept codes from 0 up to hxRangeValueBoundTypeInclusive. A
// new kind of bound with a higher number would need that limit raised as well.
constexpr Enumerator kHxRangeValueBoundTypeEnumValues[] = {
    ENUMERATOR(hxRangeValueBoundTypeNoBound),
    ENUMERATOR(hxRangeValueBoundTypeExclusive),
    ENUMERATOR(hxRangeValueBoundTypeInclusive),
};

// promptTypeToFieldValueType has a case for each of these but ParameterValueType_String, which is
// served by its default. A new type without a case there would silently be treated as a string.
constexpr Enumerator kParameterValueTypeValues[] = {
    ENUMERATOR(ParameterValueType_Number),  ENUMERATOR(ParameterValueType_Currency),
    ENUMERATOR(ParameterValueType_Boolean), ENUMERATOR(ParameterValueType_Date),
    ENUMERATOR(ParameterValueType_String),  ENUMERATOR(ParameterValueType_DateTime),
    ENUMERATOR(ParameterValueType_Time),
};

// mapSortMethod uses ParameterSortingType_DateTimeDescending as its upper limit, so a method added
// here with a higher number has to move that limit too.
constexpr Enumerator kParameterSortingTypeValues[] = {
    ENUMERATOR(ParameterSortingType_NoSort),
    ENUMERATOR(ParameterSortingType_Ascending),
    ENUMERATOR(ParameterSortingType_Descending),
    ENUMERATOR(ParameterSortingType_AlphabeticalAscending),
    ENUMERATOR(ParameterSortingType_AlphabeticalDescending),
    ENUMERATOR(ParameterSortingType_NumericalAscending),
    ENUMERATOR(ParameterSortingType_NumericalDescending),
    ENUMERATOR(ParameterSortingType_DateTimeAscending),
    ENUMERATOR(ParameterSortingType_DateTimeDescending),
};

// FHIDDEN keeps a type out of object browsers, and FRESTRICTED keeps it from macro languages. The
// type stays in the library, so interface members can still refer to it.
constexpr WORD kHidden = TYPEFLAG_FHIDDEN | TYPEFLAG_FRESTRICTED;

}  // namespace

// constinit makes the build fail if the object would need code to run at load. Other files store
// its address, and so need not care which file is initialised first. The fields go by position:
// the empty fifth one is where an interface puts its members, and the enumerators are the sixth.
constinit const TypeInfo kLOVDSSortOrderEnum{u"LOVDSSortOrderEnum",
                                             "80D222C0-65DC-4161-BF2D-E81A15E7E63B"_guid,
                                             kHidden,
                                             u"Indicates how a LOVDS is sorted.",
                                             {},
                                             kLOVDSSortOrderEnumValues};
// Flags of 0 leave this type visible to browsers. The guid is its identity for clients built
// against the library, so it has to stay the same.
constinit const TypeInfo kHxFieldValueTypeEnum{
    u"HxFieldValueTypeEnum", "862D8662-D213-4F35-9B80-CCD4C6CB53F6"_guid, 0, {}, {}, kHxFieldValueTypeEnumValues};
// The only one of the eight enumerations here without a guid of its own, so a search by guid
// cannot be relied on to pick it out; use the name or the address.
constinit const TypeInfo kHnLocale{u"HnLocale", GUID_NULL, 0, {}, {}, kHnLocaleValues};
constinit const TypeInfo kHxFieldDisplayNameTypeEnum{
    u"HxFieldDisplayNameTypeEnum",    "1B7D8C28-1BE4-4FD0-B8EB-9CD22E39C457"_guid, 0, {}, {},
    kHxFieldDisplayNameTypeEnumValues};
constinit const TypeInfo kHxFieldKindEnum{u"HxFieldKindEnum",    "ECC9ADD9-DD30-43DF-B0F5-239420453C8D"_guid, 0, {}, {},
                                          kHxFieldKindEnumValues};
constinit const TypeInfo kHxRangeValueBoundTypeEnum{
    u"HxRangeValueBoundTypeEnum",    "B2F1C765-8997-4175-B8A7-85F39BAF9427"_guid, 0, {}, {},
    kHxRangeValueBoundTypeEnumValues};
// Hidden like kLOVDSSortOrderEnum, but with an empty help text.
constinit const TypeInfo kParameterValueType{
    u"ParameterValueType", "D74AF18C-D03E-45CD-A470-A2E9CFD95BE1"_guid, kHidden, {}, {}, kParameterValueTypeValues};
// Its help text describes the sorting of a parameter list; the sorting of a LOVDS has its own
// enumeration, kLOVDSSortOrderEnum, with only three orders.
constinit const TypeInfo kParameterSortingType{u"ParameterSortingType",
                                               "669B9C5C-0BC3-4FBE-AD0F-92E763A0A838"_guid,
                                               kHidden,
                                               u"Indicates how a parameter list is sorted.",
                                               {},
                                               kParameterSortingTypeValues};

}  // namespace hxlov::typelib
