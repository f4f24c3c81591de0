#include "hxlov/report_objects.h"
#include "typelib/rows.h"

using namespace hxlov;
using namespace hxlov::typelib;

namespace {

// clang-format off
/// The four common members, here without defaults or help.
template <class I>
constexpr auto kBareMembers = rows(
    METHOD(I, Clone, 0x3e9),
    METHOD(I, CopyTo, 0x3ea),
    METHOD(I, Equals, 0x3eb),
    GET(I, ClassName, 0x3ec));

constexpr auto kField = members(
    kBareMembers<IOHXField>,
    GET_PUT(IOHXField, Name, 0x3),
    RESERVED(IOHXField, reserved12),
    RESERVED(IOHXField, reserved11),
    RESERVED(IOHXField, reserved10),
    RESERVED(IOHXField, reserved9),
    GET_PUT(IOHXField, Type, 0x6),
    GET_PUT(IOHXField, Length, 0x7),
    GET_PUT(IOHXField, Description, 0x9),
    GET(IOHXField, IsRecurring, 0xa),
    GET(IOHXField, FormulaForm, 0xb),
    GET(IOHXField, ShortName, 0xc),
    GET(IOHXField, LongName, 0xd),
    GET(IOHXField, DisplayName, 0xe),
    GET(IOHXField, Kind, 0x10),
    GET_PUT(IOHXField, HeadingText, 0x11),
    GET_PUT(IOHXField, Attributes, 0x12),
    RESERVED(IOHXField, reserved6),
    RESERVED_5(IOHXField, reserved));

constexpr auto kPropertyBag = members(
    kBareMembers<IOHXPropertyBag>,
    GET(IOHXPropertyBag, Count, 0x1),
    GET_PUT(IOHXPropertyBag, Item, DISPID_VALUE),
    METHOD(IOHXPropertyBag, Remove, 0x5),
    METHOD(IOHXPropertyBag, RemoveAll, 0x9),
    METHOD(IOHXPropertyBag, EnsureCapacity, 0xa),
    METHOD(IOHXPropertyBag, ToString, 0xb),
    METHOD(IOHXPropertyBag, FromString, 0xc),
    GET(IOHXPropertyBag, PropertyIDs, 0xd),
    PUT_GET(IOHXPropertyBag, BoolValue, 0xe),
    PUT_GET(IOHXPropertyBag, LongValue, 0xf),
    PUT_GET(IOHXPropertyBag, DoubleValue, 0x10),
    PUT_GET(IOHXPropertyBag, StringValue, 0x11),
    PUT_GET(IOHXPropertyBag, ObjectValue, 0x12),
    METHOD(IOHXPropertyBag, Add, 0x4),
    METHOD(IOHXPropertyBag, Contains, 0x6));

constexpr auto kStrings = members(
    kBareMembers<IOHXStrings>,
    GET(IOHXStrings, Count, 0x1),
    GET_PUT(IOHXStrings, Item, DISPID_VALUE),
    GET(IOHXStrings, _NewEnum, DISPID_NEWENUM),
    METHOD(IOHXStrings, Add, 0x4),
    METHOD(IOHXStrings, Remove, 0x5),
    METHOD(IOHXStrings, EnsureCapacity, 0x6),
    METHOD(IOHXStrings, FindIndexOf, 0x7),
    METHOD(IOHXStrings, RemoveAll, 0x8));

constexpr auto kValues = members(
    kBareMembers<IOHXValues>,
    GET(IOHXValues, _NewEnum, DISPID_NEWENUM),
    GET_PUT(IOHXValues, Item, DISPID_VALUE),
    GET(IOHXValues, Count, 0x3f2),
    METHOD(IOHXValues, Add, 0x3f3),
    METHOD(IOHXValues, Remove, 0x3f4),
    METHOD(IOHXValues, Insert, 0x3f5),
    METHOD(IOHXValues, RemoveAll, 0x3f6),
    METHOD(IOHXValues, EnsureCapacity, 0x3f7),
    METHOD(IOHXValues, FindIndexOf, 0x3f8),
    METHOD(IOHXValues, AddRangeValue, 0x1f4));

constexpr auto kValue = members(
    kBareMembers<IOHXValue>,
    METHOD(IOHXValue, ComputeText, 0x1),
    METHOD(IOHXValue, DisplayText, 0x2),
    RESERVED_5(IOHXValue, reserved));

constexpr auto kCursor = members(
    GET(IOHXCursor, CurrentRecord, 0x1),
    METHOD(IOHXCursor, MoveFirst, 0x2),
    METHOD(IOHXCursor, MoveLast, 0x3),
    METHOD(IOHXCursor, MoveNext, 0x4),
    METHOD(IOHXCursor, MovePrevious, 0x5),
    METHOD(IOHXCursor, MoveTo, 0x6),
    METHOD(IOHXCursor, AddNew, 0x7),
    METHOD(IOHXCursor, Delete, 0x8),
    GET(IOHXCursor, RecordCount, 0x9),
    GET(IOHXCursor, IsTotalRecordKnown, 0xa),
    GET(IOHXCursor, CurrentRecordNumber, 0xb),
    GET(IOHXCursor, IsEOF, 0xc),
    RESERVED_10(IOHXCursor, reserved));

constexpr bool kResultIsBorrowed = true;

constexpr auto kRecord = members(
    kBareMembers<IOHXRecord>,
    GET(IOHXRecord, Count, 0x1),
    GET_PUT(IOHXRecord, Item, DISPID_VALUE),
    GET(IOHXRecord, _NewEnum, DISPID_NEWENUM),
    METHOD(IOHXRecord, Add, 0x2),
    METHOD(IOHXRecord, Insert, 0x3),
    METHOD(IOHXRecord, Remove, 0x4),
    METHOD(IOHXRecord, RemoveAll, 0x5),
    METHOD(IOHXRecord, EnsureCapacity, 0x6),
    member<&IOHXRecord::BindItem, kResultIsBorrowed>(DISPATCH_METHOD, u"BindItem", 0x7));
// clang-format on

}  // namespace

constinit const TypeInfo IOHXField::kTypeInfo{u"IOHXField", kIid, kDual, {}, kField};
constinit const TypeInfo IOHXPropertyBag::kTypeInfo{u"IOHXPropertyBag", kIid, kDual, {}, kPropertyBag};
constinit const TypeInfo IOHXStrings::kTypeInfo{u"IOHXStrings", kIid, kDual, {}, kStrings};
constinit const TypeInfo IOHXValues::kTypeInfo{u"IOHXValues", kIid, kDual, {}, kValues};
constinit const TypeInfo IOHXValue::kTypeInfo{u"IOHXValue", kIid, kDual, {}, kValue};
constinit const TypeInfo IOHXCursor::kTypeInfo{u"IOHXCursor", kIid, kDual, {}, kCursor};
constinit const TypeInfo IOHXRecord::kTypeInfo{u"IOHXRecord", kIid, kDual, {}, kRecord};
