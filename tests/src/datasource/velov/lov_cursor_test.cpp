#include <future>

#include "javaserver/servant_connection.h"
#include "scripted_list.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class LovCursor : public ScriptedList {
protected:
    bool moveNext() const { return get(cursor, &IOHXCursor::MoveNext); }
    bool isEof() const { return get(cursor, &IOHXCursor::get_IsEOF); }
    LONG number() const { return get(cursor, &IOHXCursor::get_CurrentRecordNumber); }
    std::string current() const { return rowOf(get(cursor, &IOHXCursor::get_CurrentRecord)).at(0); }

    /// Leaves the cursor on "b", the last record of a rowset that announces more.
    void readFirstRowset() {
        serve({rowset({{"a", "b"}}), rowset({{"c"}})});
        ASSERT_OK(getValues());
        ASSERT_OK(cursor->MoveFirst());
        ASSERT_TRUE(moveNext());
    }

    /// The next move fails, and so does everything after it, without a further call.
    void expectBroken(HRESULT failure, const std::string& description) {
        VARIANT_BOOL flag = VARIANT_TRUE;
        EXPECT_HR(cursor->MoveNext(&flag), failure);
        EXPECT_EQ(flag, VARIANT_FALSE);
        EXPECT_THAT(takeErrorDescription(), HasSubstr(description));

        server->forgetCalls();
        CComPtr<IOHXRecord> record;
        EXPECT_HR(cursor->get_CurrentRecord(record.put()), failure);
        EXPECT_HR(cursor->MoveFirst(), failure);
        EXPECT_HR(cursor->MoveNext(&flag), failure);
        takeErrorDescription();
        EXPECT_HR(cursor->get_IsEOF(&flag), failure);
        EXPECT_THAT(takeErrorDescription(), HasSubstr(description));
        EXPECT_THAT(server->operations(), IsEmpty());
    }
};

TEST_F(LovCursor, FetchesEachRowsetOnlyWhenItIsReached) {
    serve({rowset({{"a"}, {"b"}}), rowset({{"c", "d"}})});
    ASSERT_OK(getValues());
    EXPECT_EQ(number(), 0);
    ASSERT_OK(cursor->MoveFirst());
    EXPECT_HR(cursor->MoveFirst(), E_NOTIMPL);
    EXPECT_EQ(current(), "a");
    EXPECT_TRUE(moveNext());
    EXPECT_FALSE(isEof());
    EXPECT_THAT(server->calls("getNextRowset"), SizeIs(1));

    EXPECT_TRUE(moveNext());
    EXPECT_HR(cursor->MoveFirst(), E_NOTIMPL);
    EXPECT_EQ(current(), "c");
    EXPECT_TRUE(moveNext());
    EXPECT_FALSE(isEof());
    EXPECT_FALSE(moveNext());
    EXPECT_TRUE(isEof());
    EXPECT_EQ(number(), 4);
    EXPECT_THAT(server->calls("getNextRowset"), SizeIs(2));
}

TEST_F(LovCursor, PassesOverRowsetsWithoutRecords) {
    const std::string a = rowset({{"a"}});
    const std::string b = rowset({{}, {"b"}, {}});
    for (const std::string& none : {rowset({}), rowset({{}}), rowsetWithoutList()}) {
        const std::pair<std::vector<std::string>, Rows> cases[] = {
            {{none, none, a, b}, {{"a"}, {"b"}}},
            {{a, none, none, b}, {{"a"}, {"b"}}},
            {{a, none, none}, {{"a"}}},
            {{none}, {}},
            {{none, none}, {}},
        };
        for (const auto& [rowsets, expected] : cases) {
            serve(rowsets);
            ASSERT_OK(getValues());
            EXPECT_EQ(isEof(), rowsets.size() == 1);
            EXPECT_EQ(rowsOf(cursor), expected);
            EXPECT_EQ(number(), std::ssize(expected));
            EXPECT_FALSE(moveNext());
        }
    }
}

TEST_F(LovCursor, MakesItsInnerCursorOnlyForARowsetWithBatches) {
    const ScriptedClass noCursors(CLSID_RowsetCursor, []() -> CComPtr<IUnknown> { throw _com_error(E_ACCESSDENIED); });
    serve({rowsetWithoutList()});
    ASSERT_OK(getValues());
    EXPECT_TRUE(isEof());
    EXPECT_OK(cursor->MoveFirst());
    EXPECT_THROW(current(), _com_error);

    serve({rowsetWithoutList(), rowset({{"a"}})});
    ASSERT_OK(getValues());
    EXPECT_HR(cursor->MoveFirst(), E_ACCESSDENIED);

    serve({rowset({{"a"}})});
    EXPECT_HR(getValues(), E_ACCESSDENIED);
    EXPECT_EQ(server->operations().back(), "getNextRowset");
}

TEST_F(LovCursor, EndsAtTheLimitEvenWhenTheServantSendsMore) {
    for (const LONG limit : {2, 3}) {
        const auto setting = limitRecords(toText(limit));
        list = newList("places", kToken);
        server->forgetCalls();
        serve({rowset({{"a", "b", "c"}}), rowset({{"d"}})});
        ASSERT_OK(getValues());

        EXPECT_THAT(rowsOf(cursor), SizeIs(limit));
        EXPECT_FALSE(moveNext());
        EXPECT_EQ(number(), limit);
        EXPECT_THROW(current(), _com_error);
        EXPECT_THAT(server->calls("getNextRowset"), SizeIs(1));
    }
}

TEST_F(LovCursor, KeepsReturningTheFailureOfAFetch) {
    const struct {
        ScriptedServer::Handler fetch;
        HRESULT failure;
        std::string description;
    } cases[] = {
        {inTurn({{.result = -1, .errCode = 4097, .errmsg = u"disk full"}}), E_FAIL, "getNextRowset  disk full"},
        {inTurn({{.payload = toPayload(names({"x"}))}}), E_POINTER, ""},
        {inTurn({{.payload = ""}}), E_OUTOFMEMORY, ""},
        {raising<CORBA::COMM_FAILURE>(1), E_FAIL, "connection to the Java Server"},
        {raising<CORBA::INTERNAL>(1), E_FAIL, "CORBA_SystemException  INTERNAL"},
    };
    for (const auto& [fetch, failure, description] : cases) {
        readFirstRowset();
        server->on("getNextRowset", fetch);
        expectBroken(failure, description);
        EXPECT_EQ(number(), 2);
    }
    EXPECT_THAT(log.text(), HasSubstr("NULL pointer@getIOHXRecordBatches"));
}

TEST_F(LovCursor, KeepsItsRecordsButFetchesNothingAfterALaterRequest) {
    const std::function<void()> laterRequests[] = {
        [&] { EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), (Rows{{"c"}})); },
        [&] {
            CComPtr<IOHXRowsetCursor> rows;
            EXPECT_OK(query<IReportDataSource>(list)->GetReportData(nullptr, nullptr, bstr(""), bstr("x"), rows.put()));
        },
        [&] {
            server->on("createRowsets", {.result = -1});
            EXPECT_THROW(valuesOf(list, nullptr, {"Country"}), _com_error);
        },
    };
    for (const auto& laterRequest : laterRequests) {
        readFirstRowset();
        laterRequest();
        EXPECT_EQ(current(), "b");
        expectBroken(E_UNEXPECTED, "later request");
    }
}

TEST_F(LovCursor, ARequestOnAnotherThreadWaitsForAFetchUnderWay) {
    readFirstRowset();
    std::promise<void> fetching;
    std::atomic<bool> overtaken = false;
    server->forgetCalls();
    server->on("getNextRowset", [&, payload = rowset({{"c"}})](const Call&) {
        if (server->calls("getNextRowset").size() == 1) {
            fetching.set_value();
            overtaken =
                eventually([&] { return !server->calls("createRowsets").empty(); }, std::chrono::milliseconds(300));
        }
        return Reply{.payload = payload};
    });

    auto moved = std::async(std::launch::async, [&] { return moveNext(); });
    fetching.get_future().wait();
    EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), (Rows{{"c"}}));
    EXPECT_TRUE(moved.get());
    EXPECT_FALSE(overtaken);
}

TEST_F(LovCursor, FailsAtItsNextFetchOnceItsDataSourceIsGone) {
    readFirstRowset();
    list = nullptr;
    EXPECT_EQ(current(), "b");
    expectBroken(E_UNEXPECTED, "data source has been released");
}

TEST_F(LovCursor, GoesOnInItsOwnSessionWhenTheDataSourceOpensAnother) {
    readFirstRowset();
    ASSERT_OK(query<IDocumentCreator>(list)->CreateDocument(bstr(kToken), bstr("places")));
    EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), (Rows{{"c"}}));
    EXPECT_TRUE(moveNext());

    const auto fetches = server->calls("getNextRowset");
    ASSERT_THAT(fetches, SizeIs(3));
    EXPECT_NE(fetches[1].session, fetches[0].session);
    EXPECT_EQ(fetches[2].session, fetches[0].session);

    EXPECT_THAT(server->calls("terminationEx"), IsEmpty());
    list = nullptr;
    EXPECT_THAT(server->calls("terminationEx"), SizeIs(2));
}

TEST_F(LovCursor, NeverFetchesFromAnotherServer) {
    readFirstRowset();
    replaceServer();
    markServantInvalid(currentServant().server());
    ASSERT_OK(startJavaServer());
    server->on("getNextRowset", [](const Call&) -> Reply { throw CORBA::INTERNAL(); });
    expectBroken(E_FAIL, "connection to the Java Server");

    readFirstRowset();
    shutDownServantConnection();
    expectBroken(E_POINTER, "");
    EXPECT_THAT(log.text(), HasSubstr("NULL CORBA Object pointer"));
}

}  // namespace
}  // namespace hxlov::test
