/*
 * Describes the four LOV interfaces as constant data. Each gets a table of rows, one for each
 * property or method, with its dispatch id and sometimes a help text; the kTypeInfo definitions at
 * the end attach the tables to the interfaces. Late-bound clients call by dispatch id, so an id in
 * use must not change.
 */
#include "hxlov/lov.h"
#include "typelib/rows.h"

using namespace hxlov;
using namespace hxlov::typelib;

namespace {

// clang-format off
constexpr auto kDataSource = members(
    GET_PUT(ILOVDataSource, Name, 1, u"property Name"),
    GET_PUT(ILOVDataSource, Description, 2, u"property Description"),
    GET_PUT(ILOVDataSource, Schema, 3),
    GET_PUT(ILOVDataSource, Definition, 4),
    PUT(ILOVDataSource, EnterpriseToken, 5),
    PUT(ILOVDataSource, Session, 6),
    RESERVED_9(ILOVDataSource, reserve),
    METHOD(ILOVDataSource, GetValues, 100),
    METHOD(ILOVDataSource, GetMissingInfo, 101),
    METHOD(ILOVDataSource, SetMissingInfo, 102),
    PUT(ILOVDataSource, LocaleID, 103),
    kCommonMembers<ILOVDataSource>,
    RESERVED_20_TO_11(ILOVDataSource, reserve));

// The ids 1 to 6 belong to this interface alone; ILOVDataSource uses the same numbers for other
// properties.
constexpr auto kField = members(
    GET_PUT(ILOVField, Name, 1),
    GET_PUT(ILOVField, Description, 2),
    GET_PUT(ILOVField, Field, 3),
    GET_PUT(ILOVField, Sibling, 4),
    GET_PUT(ILOVField, Child, 5),
    GET_PUT(ILOVField, SortOrder, 6),
    kCommonMembers<ILOVField>,
    RESERVED_10(ILOVField, reserve));

// The only table here without kCommonMembers.
constexpr auto kContext = members(
    METHOD(ILOVContext, GetNodeCount, 1),
    GET_PUT(ILOVContext, Node, 2),
    METHOD(ILOVContext, AddNode, 3),
    METHOD(ILOVContext, InsertNode, 4),
    METHOD(ILOVContext, RemoveNode, 5),
    METHOD(ILOVContext, RemoveAllNodes, 6),
    RESERVED_20_TO_11(ILOVContext, reserve),
    RESERVED_10(ILOVContext, reserve));

// Name and Values can be both read and set, under one id each.
constexpr auto kNode = members(
    GET_PUT(ILOVNode, Name, 1),
    GET_PUT(ILOVNode, Values, 2),
    kCommonMembers<ILOVNode>,
    RESERVED_10(ILOVNode, reserve));
// clang-format on

}  // namespace

// The initialiser of a static member is looked up in the scope of its class, so the same word kIid
// means a different identifier in each of these four definitions.
constinit const TypeInfo ILOVDataSource::kTypeInfo{u"ILOVDataSource", kIid, kHiddenDual, u"ILOVDataSource Interface",
                                                   kDataSource};
constinit const TypeInfo ILOVField::kTypeInfo{u"ILOVField", kIid, kHiddenDual, u"ILOVField Interface", kField};
constinit const TypeInfo ILOVContext::kTypeInfo{u"ILOVContext", kIid, kHiddenDual, u"ILOVContext Interface", kContext};
constinit const TypeInfo ILOVNode::kTypeInfo{u"ILOVNode", kIid, kHiddenDual, u"ILOVNode Interface", kNode};
