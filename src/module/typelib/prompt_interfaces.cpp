/*
 * Describes the interfaces of the prompt model as constant data: groups, prompts, pick lists with
 * their columns, and values. The three collection interfaces share one set of rows,
 * kCollectionMembers, and add their own to it. The definitions at the end tie each table to the
 * kTypeInfo of its interface, and library.cpp lists those by address. Dispatch ids have to be
 * unique within one interface, shared rows included.
 */
#include "hxlov/prompts.h"
#include "typelib/rows.h"

using namespace hxlov;
using namespace hxlov::typelib;

namespace {

// clang-format off
template <class I>
constexpr auto kCollectionMembers = rows(
    kCommonMembers<I>,
    GET_PUT(I, Item, DISPID_VALUE, u"property Item, 0-based index"),
    GET(I, Count, 0x3f2, u"property Count"),
    METHOD(I, Add, 0x3f3, u"method Add"),
    METHOD(I, Remove, 0x3f4, u"method Remove 0-based index"),
    METHOD(I, Insert, 0x3f5, u"method Insert, 0-based index"),
    METHOD(I, RemoveAll, 0x3f6, u"method RemoveAll"),
    METHOD(I, EnsureCapacity, 0x3f7, u"EnsureCapacity"));

// The shared collection rows take the ids 0x3f2 to 0x3f7, so the methods of this interface go on
// at 0x3f8. A row added to the shared set must avoid the ids used here.
constexpr auto kGroups = members(
    kCollectionMembers<IPromptGroups>,
    METHOD(IPromptGroups, AddItems, 0x3f8, u"method AddItems"),
    METHOD(IPromptGroups, FindByName, 0x3f9, u"method FindByName"),
    RESERVED_10(IPromptGroups, reserve));

// The ids fall into two ranges: 1 to 4 for the properties of the group itself, and 0x32 to 0x37
// for access to single prompts. The `prompts` property covers the whole collection and `Prompt` a
// single one; they differ by more than case, having the ids 3 and 0x33.
constexpr auto kGroup = members(
    kCommonMembers<IPromptGroup>,
    GET_PUT(IPromptGroup, Name, 1),
    GET_PUT(IPromptGroup, Description, 2),
    GET_PUT(IPromptGroup, prompts, 3),
    GET_PUT(IPromptGroup, LOVInfo, 4),
    RESERVED_10(IPromptGroup, reserve),
    GET(IPromptGroup, PromptCount, 0x32),
    GET_PUT(IPromptGroup, Prompt, 0x33),
    METHOD(IPromptGroup, AddPrompt, 0x34),
    METHOD(IPromptGroup, InsertPrompt, 0x35),
    METHOD(IPromptGroup, RemovePrompt, 0x36),
    METHOD(IPromptGroup, RemoveAllPrompts, 0x37));

// FindByName has no fixed number here, unlike its namesake in IPromptGroups, which has 0x3f9. The
// two cannot be called through the same id.
constexpr auto kPrompts = members(
    kCollectionMembers<IPrompts>,
    METHOD(IPrompts, FindByName, kByPosition, u"method FindByName"),
    RESERVED_10(IPrompts, reserve));

// The ids turn to hexadecimal digits after 9, so they run without a gap from 1 to 0x10, which is
// 16. The next free one is 0x11.
constexpr auto kPrompt = members(
    kCommonMembers<IPrompt>,
    GET_PUT(IPrompt, Name, 1),
    GET_PUT(IPrompt, FieldID, 2, u"LOVField ID"),
    GET_PUT(IPrompt, Description, 3),
    GET_PUT(IPrompt, ValueType, 4),
    GET_PUT(IPrompt, Nullable, 5),
    GET_PUT(IPrompt, AllowMultipleValues, 6),
    GET_PUT(IPrompt, AllowDiscreteValue, 7),
    GET_PUT(IPrompt, AllowRangeValue, 8),
    GET_PUT(IPrompt, AllowCustomValue, 9),
    GET_PUT(IPrompt, HasRangeLimit, 0xa),
    GET_PUT(IPrompt, Min, 0xb),
    GET_PUT(IPrompt, Max, 0xc),
    GET_PUT(IPrompt, EditMask, 0xd),
    GET_PUT(IPrompt, pickList, 0xe),
    GET_PUT(IPrompt, Values, 0xf),
    GET_PUT(IPrompt, IsPassword, 0x10),
    RESERVED_10(IPrompt, reserve));

// Columns have the ids 1 to 6, sorting 7 and 8, and rows 9 to 0xf. Both counts can only be read:
// they change through the methods that add and remove. FindFirstRow reports a miss as -1, which
// cannot be mistaken for a 0-based row.
constexpr auto kPickList = members(
    kCommonMembers<IPromptPickList>,
    GET(IPromptPickList, ColumnCount, 1),
    GET_PUT(IPromptPickList, column, 2),
    METHOD(IPromptPickList, AddColumn, 3, u"column cannot be null."),
    METHOD(IPromptPickList, RemoveColumn, 4),
    METHOD(IPromptPickList, InsertColumn, 5, u"column cannot be null."),
    METHOD(IPromptPickList, RemoveAllColumns, 6),
    GET_PUT(IPromptPickList, SortingType, 7),
    GET_PUT(IPromptPickList, SortingIndex, 8),
    GET(IPromptPickList, RowCount, 9),
    GET_PUT(IPromptPickList, Row, 0xa),
    METHOD(IPromptPickList, AddRow, 0xb),
    METHOD(IPromptPickList, RemoveRow, 0xc),
    METHOD(IPromptPickList, InsertRow, 0xd),
    METHOD(IPromptPickList, RemoveAllRows, 0xe),
    METHOD(IPromptPickList, FindFirstRow, 0xf,
           u"Find first row that contains the value in the specified column. -1 is returned if couldn't find."),
    RESERVED_10(IPromptPickList, reserve));

// Name and FieldID have the same ids as in IPrompt, but ValueType does not: it is 3 here and 4
// there. Code that calls by id has to know which interface it holds.
constexpr auto kColumn = members(
    kCommonMembers<IPromptPickListColumn>,
    GET_PUT(IPromptPickListColumn, Name, 1),
    GET_PUT(IPromptPickListColumn, FieldID, 2),
    GET_PUT(IPromptPickListColumn, ValueType, 3),
    GET_PUT(IPromptPickListColumn, Visible, 4),
    RESERVED_10(IPromptPickListColumn, reserve));

// Find can take 1 because the shared rows use only DISPID_VALUE, which is 0, and ids from 0x3f2 up
// besides the common members.
constexpr auto kValues = members(
    kCollectionMembers<IValues>,
    METHOD(IValues, Find, 1),
    RESERVED_10(IValues, reserve));

// Beyond the common members this interface tells only whether the value is null.
constexpr auto kValue = members(
    kCommonMembers<IValue>,
    GET_PUT(IValue, IsNull, 1),
    RESERVED_10(IValue, reserve));
// clang-format on

}  // namespace

// As these are static members of their interfaces, kIid is looked up in the class named before the
// ::, and each definition gets its own identifier.
constinit const TypeInfo IPromptGroups::kTypeInfo{u"IPromptGroups", kIid, kHiddenDual, u"IPromptGroups Interface",
                                                  kGroups};
constinit const TypeInfo IPromptGroup::kTypeInfo{u"IPromptGroup", kIid, kHiddenDual, u"IPromptGroup Interface", kGroup};
constinit const TypeInfo IPrompts::kTypeInfo{u"IPrompts", kIid, kHiddenDual, u"IPrompts Interface", kPrompts};
constinit const TypeInfo IPrompt::kTypeInfo{u"IPrompt", kIid, kHiddenDual, u"IPrompt Interface", kPrompt};
// The table has to match the interface named on the same line; both are plain data, so a table
// swapped with another would still compile.
constinit const TypeInfo IPromptPickList::kTypeInfo{u"IPromptPickList", kIid, kHiddenDual, u"IPromptPickList Interface",
                                                    kPickList};
constinit const TypeInfo IPromptPickListColumn::kTypeInfo{u"IPromptPickListColumn", kIid, kHiddenDual,
                                                          u"IPromptPickListColumn Interface", kColumn};
constinit const TypeInfo IValues::kTypeInfo{u"IValues", kIid, kHiddenDual, u"IValues Interface", kValues};
constinit const TypeInfo IValue::kTypeInfo{u"IValue", kIid, kHiddenDual, u"IValue Interface", kValue};
