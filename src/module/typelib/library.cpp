/*
 * Puts the type library together from the descriptions of coclasses, interfaces and enumerations.
 * Only the coclasses are built here; the rest are defined in the other sources of this folder and
 * referred to by address. Registration also reads the finished list, to find the help string of a
 * class.
 */
#include "typelib/library.h"

#include "hxlov/lov.h"
#include "typelib/enumerations.h"

namespace hxlov {
namespace {

using namespace typelib;

// The default interface is stored as an address, so it has to be an object with static storage, as
// each kTypeInfo is.
constexpr TypeInfo coclass(std::u16string_view name, REFCLSID clsid, std::u16string_view help,
                           const TypeInfo& defaultInterface) {
    // The two empty fields are the members and the enumerators, which a coclass does not have.
    return {name, clsid, TYPEFLAG_FCANCREATE, help, {}, {}, &defaultInterface};
}

constexpr TypeInfo kReportLOVDataSource = coclass(u"ReportLOVDataSource", CLSID_ReportLOVDataSource,
                                                  u"HXLOV ReportLOVDataSource 1.5", ILOVDataSource::kTypeInfo);
constexpr TypeInfo kVELOVDataSource =
    coclass(u"VELOVDataSource", CLSID_VELOVDataSource, u"HXLOV VELOVDataSource 1.5", ILOVDataSource::kTypeInfo);
constexpr TypeInfo kLovCursor = coclass(u"lovCursor", CLSID_lovCursor, u"lovCursor Class", IOHXCursor::kTypeInfo);

// Each class in objectMap() must be listed here, because registration looks it up by its clsid and
// counts on finding it. A description left out of this list is not part of the library, even if it
// is defined.
constexpr const TypeInfo* kTypes[] = {
    &kReportLOVDataSource,
    &ILOVDataSource::kTypeInfo,
    &ILOVField::kTypeInfo,
    &IOHXField::kTypeInfo,
    &kHxFieldValueTypeEnum,
    &kHnLocale,
    &kHxFieldDisplayNameTypeEnum,
    &kHxFieldKindEnum,
    &IOHXPropertyBag::kTypeInfo,
    &IOHXStrings::kTypeInfo,
    &kLOVDSSortOrderEnum,
    &ILOVContext::kTypeInfo,
    &ILOVNode::kTypeInfo,
    &IOHXValues::kTypeInfo,
    &IOHXValue::kTypeInfo,
    &kHxRangeValueBoundTypeEnum,
    &IOHXCursor::kTypeInfo,
    &IOHXRecord::kTypeInfo,
    &IPromptGroups::kTypeInfo,
    &IPromptGroup::kTypeInfo,
    &IPrompts::kTypeInfo,
    &IPrompt::kTypeInfo,
    &kParameterValueType,
    &IPromptPickList::kTypeInfo,
    &IPromptPickListColumn::kTypeInfo,
    &kParameterSortingType,
    &IValues::kTypeInfo,
    &IValue::kTypeInfo,
    &kVELOVDataSource,
    &kLovCursor,
};

}  // namespace

// The 1 and 5 are the major and minor version, matching the 1.5 in the help text.
constinit const TypeLibrary kHxlovLib{
    u"HXLOVLib", LIBID_HXLOVLib, 1, 5, kEnglishUnitedStates, u"hxlov Type Library 1.5", kTypes};

}  // namespace hxlov
