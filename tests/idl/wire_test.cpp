#include <gmock/gmock.h>

#include "servant/driver_operations.h"
#include "server_support/scripted_server.h"

namespace hxlov::test {
namespace {

using namespace VRAdbdll;

/// A record as it travels, so that two can be compared whole.
template <typename Record>
std::string encoded(const Record& record) {
    cdrMemoryStream stream(0, true);
    record >>= stream;
    return {static_cast<const char*>(stream.bufPtr()), stream.bufSize()};
}

DbErrorInfo nestedError() {
    DbErrorInfo error{{}, DbErr_ForwardOnlyResultSet, L"innermost", -7};
    for (const wchar_t* message : {L"inner", L"outer"}) {
        DbErrorInfo parent{{}, DBErr_InvalidJoinType, message, 1};
        parent.childError.length(1);
        parent.childError[0] = error;
        error = parent;
    }
    return error;
}

SeqRowData mixedRows() {
    SeqRowData rows;
    rows.length(2);
    rows[0].length(5);
    rows[0][0].text(L"Gr\u00fc\u00dfe");
    rows[0][1].datetime({2024, 2, 29, 86399});
    rows[0][2]._cxx_bool(true);
    rows[0][3].null(true);
    SeqOctet octets;
    octets.length(1);
    octets[0] = 0xff;
    rows[0][4].chart(octets);
    return rows;
}

class EchoingDriver final : public servant::DriverOperations {
public:
    CORBA::ULong DbLogonServer(const DbLogonInfo& logon, DbLogonInfo_out completedLogon, const CORBA::WChar*,
                               const CORBA::WChar*, CORBA::ULong& connection, DbErrorInfo_out error) override {
        completedLogon = new DbLogonInfo(logon);
        ++connection;
        error = new DbErrorInfo(nestedError());
        return 0xffffffff;
    }

    CORBA::ULong DbReadNRecords(CORBA::ULong, CORBA::ULong, SeqRowData_out rows, CORBA::ULong& count,
                                CORBA::Boolean& atEnd, DbErrorInfo_out error) override {
        rows = new SeqRowData(mixedRows());
        count = 2;
        atEnd = true;
        error = new DbErrorInfo();
        return 0;
    }
};

class DriverWire : public testing::Test {
protected:
    const PortableServer::Servant_var<EchoingDriver> servant = new EchoingDriver;
    const SocketPublication publication{servant.in()};
    const CORBA::Object_var object = orb::initialize()->string_to_object(publication.ior().c_str());
    const DbDLL_var driver = DbDLL::_narrow(object);
    DbErrorInfo_var error;
};

TEST_F(DriverWire, RecordsInsideAnAnyAndInsideEachOtherArriveUnchanged) {
    DbFieldInfo field{};
    field.name = L"Country";
    field.fieldType = unknownValue;
    field.table.nQualifiers = 9;  // A count travels as it was set, whatever stands beside it.
    field.table.qualifiers.length(1);
    field.table.qualifiers[0] = L"public";
    DbValue inner{3, DbFieldInfoValueKind, stringValue, {}};
    inner.value <<= field;
    DbLogonInfo logon{};
    logon.enterpriseSessionManager.value <<= inner;

    DbLogonInfo_var echoed;
    CORBA::ULong connection = 41;
    EXPECT_EQ(driver->DbLogonServer(logon, echoed, L"", L"", connection, error), 0xffffffff);

    EXPECT_EQ(connection, 42U);
    EXPECT_EQ(encoded(error.in()), encoded(nestedError()));
    const DbValue* echoedInner = nullptr;
    const DbFieldInfo* echoedField = nullptr;
    ASSERT_TRUE(echoed->enterpriseSessionManager.value >>= echoedInner);
    ASSERT_TRUE(echoedInner->value >>= echoedField);
    EXPECT_EQ(encoded(*echoedField), encoded(field));
}

TEST_F(DriverWire, EachValueOfARowKeepsItsOwnLabel) {
    SeqRowData_var rows;
    CORBA::ULong count = 0;
    CORBA::Boolean atEnd = false;
    driver->DbReadNRecords(1, 2, rows, count, atEnd, error);

    EXPECT_EQ(encoded(rows.in()), encoded(mixedRows()));
    EXPECT_EQ(rows[0][4]._d(), ct_chart);
    EXPECT_TRUE(atEnd);
}

TEST(TypeCodes, CarryTheIdsAndCountsThatPeersExpect) {
    struct Case {
        CORBA::TypeCode_ptr type;
        std::string id;
        CORBA::ULong members;
    };
    const Case cases[] = {
        {VRAhxlov::_tc_ErrorInfo, "VRAhxlov/ErrorInfo", 3},
        {VRAjavaserver::_tc_JavaServerErrorInfo, "VRAjavaserver/JavaServerErrorInfo", 3},
        {_tc_DbError, "VRAdbdll/DbError", 49},
        {_tc_DbInfoType, "VRAdbdll/DbInfoType", 36},
        {_tc_DbParameterInfo, "VRAdbdll/DbParameterInfo", 18},
        {_tc_datum_value, "VRAdbdll/datum_value", 23},
    };
    for (const auto& [type, id, members] : cases) {
        EXPECT_EQ(type->id(), "IDL:VRA/" + id + ":1.0");
        EXPECT_EQ(type->member_count(), members) << id;
    }
    // The two names that clash with keywords.
    EXPECT_STREQ(_tc_DbIndexInfo->member_name(4), "primaryKey");
    EXPECT_STREQ(_tc_datum_value->member_name(ct_boolean), "bool");
    // Names that peers spell as they stand, and so must we.
    EXPECT_STREQ(_tc_DbError->member_name(40), "DBErr_InvalidJoinType");
    EXPECT_STREQ(_tc_DbRelationshipInfo->member_name(3), "manditory");
    EXPECT_STREQ(_tc_DbFieldBindingInfo->member_name(5), "occurence");
    EXPECT_EQ(std::string(_tc_DbQueryDefinition_TYPE2->id()), "IDL:VRA/VRAdbdll/DbQueryDefinition_TYPE2:1.0");
    EXPECT_EQ(std::string(_tc_ColDesc->id()), "IDL:VRA/VRAdbdll/ColDesc:1.0");
}

}  // namespace
}  // namespace hxlov::test
