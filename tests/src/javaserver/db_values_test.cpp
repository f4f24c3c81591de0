#include "javaserver/db_values.h"

#include <gmock/gmock.h>

#include "dbcommon/db_types.h"

namespace hxlov::test {
namespace {

using namespace VRAdbdll;
using CORBA::Any;

template <typename Native>
DbValue onTheWire(DbValueType type, const Native& value) {
    const NativeDbValue native{0, DbRangeValueKind, type, &value};
    DbValue wire{};
    toDbValue(wire, &native);
    EXPECT_EQ(wire.valueKind, DbRangeValueKind);
    EXPECT_EQ(wire.dataType, type);
    return wire;
}

/// What the `any` holds, provided that it is exactly a Held. `Extractor` tells apart the one-byte types.
template <typename Held, typename Extractor = Held&>
std::optional<Held> held(const DbValue& wire) {
    Held value{};
    return (wire.value >>= Extractor(value)) ? std::optional(value) : std::nullopt;
}

std::wstring heldText(const DbValue& wire) { return held<const wchar_t*>(wire).value_or(L"(no text)"); }

TEST(DbValues, EachTypeGoesIntoTheAnyAtItsOwnWidth) {
    EXPECT_EQ((held<CORBA::Char, Any::to_char>(onTheWire(int8sValue, std::int8_t{-2}))), 0xfe);
    EXPECT_EQ((held<CORBA::Octet, Any::to_octet>(onTheWire(int8uValue, std::uint8_t{200}))), 200);
    EXPECT_EQ((held<bool, Any::to_boolean>(onTheWire(booleanValue, std::uint8_t{2}))), true);
    EXPECT_EQ(held<CORBA::Short>(onTheWire(int16sValue, std::int16_t{-2})), -2);
    EXPECT_EQ(held<CORBA::UShort>(onTheWire(int16uValue, std::uint16_t{65535})), 65535);
    EXPECT_EQ(held<CORBA::Long>(onTheWire(int32sValue, INT32_MIN)), INT32_MIN);
    EXPECT_EQ(held<CORBA::ULong>(onTheWire(int32uValue, UINT32_MAX)), UINT32_MAX);
    EXPECT_EQ(held<CORBA::LongLong>(onTheWire(int64sValue, INT64_MIN)), INT64_MIN);
    EXPECT_EQ(held<CORBA::ULongLong>(onTheWire(int64uValue, UINT64_MAX)), UINT64_MAX);
    EXPECT_EQ(held<double>(onTheWire(numberValue, 0.1)), 0.1);
    EXPECT_EQ(held<float>(onTheWire(decimalValue, 0.1F)), 0.1F);
    EXPECT_EQ(held<double>(onTheWire(datetimeValue, DbDateTime(1900, 1, 1, 6, 0, 0, 0))), 2.25);
    EXPECT_EQ(held<double>(onTheWire(dateValue, DbDateTime())), kNoOleDate);
    EXPECT_EQ(heldText(onTheWire(stringValue, u"Gr\u00fc\u00dfe")), L"Gr\u00fc\u00dfe");
    EXPECT_EQ(heldText(onTheWire(memoValue, u"dropped")), L"");
}

TEST(DbValues, AMissingValueGivesTheDefaults) {
    const NativeDbValue withoutValue{0, DbRangeValueKind, int32sValue, nullptr};
    for (const NativeDbValue* native : {&withoutValue, static_cast<const NativeDbValue*>(nullptr)}) {
        DbValue wire = onTheWire(int32sValue, 1);
        toDbValue(wire, native);
        EXPECT_EQ(wire.valueKind, DbSingleValueKind);
        EXPECT_EQ(wire.dataType, stringValue);
        EXPECT_EQ(CORBA::TypeCode_var(wire.value.type())->kind(), CORBA::tk_null);
    }
}

TEST(DbValues, DefaultsReachNestedRecordsAndLeaveTheirSizes) {
    DbFieldRangeNode node{};
    DbTableInfo& table = node.rangeInfo.field.table;
    node.structSize = table.structSize = 7;
    table.alias = L"old";
    table.isFlat = true;
    table.qualifiers.length(2);
    table.binaryData.length(9);

    initDefaults(node);
    EXPECT_EQ(node.structSize, 7U);
    EXPECT_EQ(table.structSize, 7U);
    EXPECT_STREQ(table.alias, L"");
    EXPECT_FALSE(table.isFlat);
    EXPECT_EQ(table.qualifiers.length(), 0U);
    EXPECT_EQ(table.tableType, TableType_BaseTable);
    ASSERT_EQ(table.binaryData.length(), 1U);
    EXPECT_EQ(table.binaryData[0], 'A');
    EXPECT_EQ(node.rangeInfo.value.dataType, stringValue);
}

}  // namespace
}  // namespace hxlov::test
