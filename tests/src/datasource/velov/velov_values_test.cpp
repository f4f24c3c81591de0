/*
 * Tests how a list fetches values through a scripted servant: its sessions, the questions it
 * passes on, its retries and its errors. A test sets replies with server->on, calls the list, and
 * then reads the recorded calls, the error description and the log. A scripted reply stays in
 * force until it is replaced, and the log grows through the whole test. That is why many tables
 * run from the last operation to the first and why log counts are totals or differences.
 */
#include <future>

#include "hxlov/results.h"
#include "javaserver/servant_connection.h"
#include "scripted_list.h"

namespace hxlov::test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

std::size_t occurrences(const std::string& text, std::string_view piece) {
    std::size_t count = 0;
    // The search moves on by one character, so overlapping pieces count too: "aa" is found twice
    // in "aaa".
    for (auto at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

CComPtr<IUnknown> objectIn(const std::string& payload) { return readPayload(payload, u"what was sent"); }

std::vector<std::string> segmentsIn(const std::string& groupPath) {
    std::vector<std::string> segments;
    for (const CComBSTR& text : items(get(query<IOHXGroupPath>(objectIn(groupPath)), &IOHXGroupPath::get_Segments))) {
        segments.push_back(toUtf8(text.view()));
    }
    return segments;
}

// The payload of a createRowsets call describes the columns asked for, so this shows which names
// reached the servant.
std::vector<CComPtr<IOHXField>> columnsIn(const std::string& metaData) {
    return items(get(query<IOHXRowsetMetaData>(objectIn(metaData)), &IOHXRowsetMetaData::get_Fields));
}

class VelovValues : public ScriptedList {
protected:
    /// From now on the servant has one logon and one parameter.
    void needLogonAndParameter() {
        const auto logons = create<IOHXConnectionInfos>(CLSID_ConnectionInfos);
        // The logon has no password; answering the prompt supplies it.
        throwIfFailed(logons->Add(connectionInfo({.driver = "PostgreSQL", .server = "db", .database = "geo"})));
        server->on("getConnectionInfosForMissingInfo", {.payload = toPayload(logons)});
        server->on("getParamsForMissingInfo", {.payload = toPayload(fields({parameter("Region")}))});
    }

    /// Has the servant ask for one thing, and answers one prompt.
    void askAndAnswer(CORBA::Long question, std::string_view group, std::string_view prompt, std::string_view text) {
        // Only the first request is refused. The empty reply after it serves a request made once
        // the answer is set.
        server->on("createRowsets", inTurn({{.result = question, .errCode = -1, .errmsg = u"missing"}, {}}));
        ASSERT_HR(getValues(), kMissingInformation);
        EXPECT_EQ(takeErrorDescription(), "createRowsets missing");
        EXPECT_FALSE(cursor);

        const auto groups = get(list, &ILOVDataSource::GetMissingInfo);
        // Exactly one group may appear. When the parameter is asked for after the logon was
        // answered, the logon must not be asked for again.
        EXPECT_THAT(groupNames(groups), ElementsAre(StartsWith(std::string(group))));
        answer(groups, prompt, text);
        ASSERT_OK(list->SetMissingInfo(groups));
    }

    void answerEverything() {
        needLogonAndParameter();
        askAndAnswer(VRAhxlov::LOVErr_LogonInfoMissing, "Logon:", "Password", "pa55");
        askAndAnswer(VRAhxlov::LOVErr_ParamValuesMissing, "Parameter:", "Region", "North");
    }

    HRESULT createDocument() const { return query<IDocumentCreator>(list)->CreateDocument(bstr("key"), bstr("doc")); }

    HRESULT getReportData() {
        return query<IReportDataSource>(list)->GetReportData(bstr("key"), bstr("doc"), bstr("/Country[Spain]"),
                                                             bstr("City"), reportData.put());
    }

    // Needs at least one createRowsets call since the last forgetCalls, because back() on an empty
    // list is undefined.
    CORBA::Long lastSession() const { return server->calls("createRowsets").back().session; }

    CComPtr<IOHXRowsetCursor> reportData;
};

TEST_F(VelovValues, OpensOneSessionForAllRequestsAndClosesItAtTheEnd) {
    // A null cursor pointer is refused before the servant hears anything, so no session is opened
    // for it.
    EXPECT_HR(list->GetValues(nullptr, names({"Country"}), nullptr), E_POINTER);
    EXPECT_THAT(server->operations(), IsEmpty());

    EXPECT_EQ(valuesOf(list, nullptr, {"Country", "Code"}), (Rows{{"a"}}));
    EXPECT_THAT(server->calls("initializationEx").at(0).texts, ElementsAre(u"s3cr3tSERVER", u"places", u"hxlov"));
    EXPECT_THAT(columnsIn(server->calls("createRowsets").at(0).payload), SizeIs(2));
    const CORBA::Long session = lastSession();

    // The limit comes after the session was opened, so it has no effect: the maximum sent below is
    // still 1000, not 5.
    const auto tooLate = limitRecords(u"5");
    server->forgetCalls();
    // Emptied to show that a second request does not read the definition again.
    repository.queries.clear();
    valuesOf(list, context({{"Country", {"Spain", "Peru"}}}), {"City"});
    // Dropping the last reference closes the session, which gives the terminationEx at the end of
    // the expected operations.
    list = nullptr;

    EXPECT_THAT(repository.queries, IsEmpty());
    ASSERT_THAT(server->operations(),
                ElementsAre("getDbSchema", "getConnectionInfosForMissingInfo", "getParamsForMissingInfo",
                            "setMaximumRecords", "createRowsets", "getNextRowset", "terminationEx"));
    for (const std::string& operation : server->operations()) EXPECT_EQ(server->calls(operation)[0].session, session);
    EXPECT_EQ(server->calls("setMaximumRecords")[0].maximum, 1000);
    const Call request = server->calls("createRowsets")[0];
    // Two chosen values make two group paths in the order given, so Peru is the second.
    ASSERT_THAT(request.groupPaths, SizeIs(2));
    EXPECT_THAT(segmentsIn(request.groupPaths[1]), ElementsAre("Country[Peru]"));
    EXPECT_EQ(get(columnsIn(request.payload).at(0), &IOHXField::get_Name), u"City");
}

TEST_F(VelovValues, SetsNoMaximumWhenThereIsNoLimit) {
    // Set before the first request, since a later change would not reach an open session. The
    // servant gives 1001 rows, one more than the usual maximum of 1000, and all must arrive.
    const auto setting = limitRecords(u"0");
    serve({rowset({std::vector<std::string>(1001, "a")})});
    EXPECT_THAT(valuesOf(list, nullptr, {"Country"}), SizeIs(1001));
    EXPECT_THAT(server->calls("setMaximumRecords"), IsEmpty());
}

TEST_F(VelovValues, AsksForWhatIsMissingAndSendsTheAnswersWithEveryRequest) {
    answerEverything();
    // The second round proves that the answers are kept and not used up by the first request.
    for (int request = 0; request < 2; ++request) {
        server->forgetCalls();
        ASSERT_OK(getValues());
        // Each answer is put right after the servant's own list is fetched, and both before
        // createRowsets. Without answers the two put operations are left out.
        ASSERT_THAT(server->operations(),
                    ElementsAre("getDbSchema", "getConnectionInfosForMissingInfo", "putConnectionInfosForMissingInfo",
                                "getParamsForMissingInfo", "putParamValuesForMissingInfo", "setMaximumRecords",
                                "createRowsets", "getNextRowset"));
    }

    const auto logons = objectIn(server->calls("putConnectionInfosForMissingInfo")[0].payload);
    EXPECT_EQ(get(items(query<IOHXConnectionInfos>(logons)).at(0), &IOHXConnectionInfo::get_Password), u"pa55");
    const auto parameters = query<IOHXFields>(objectIn(server->calls("putParamValuesForMissingInfo")[0].payload));
    const auto chosen = get(query<IOHXParameterField>(items(parameters).at(0)), &IOHXParameterField::get_CurrentValues);
    EXPECT_EQ(get(query<IOHXConstantValue>(items(chosen).at(0)), &IOHXConstantValue::get_Value), Value("North"));
}

TEST_F(VelovValues, MapsTheServantsErrorCodes) {
    // The result -1 says that the call failed, and errCode picks the HRESULT. 4096 is not a known
    // code and becomes E_UNEXPECTED.
    const std::pair<CORBA::Long, HRESULT> codes[] = {
        {4097, kServantLogonMissing}, {4098, kServantParametersMissing}, {-1, E_FAIL}, {4096, E_UNEXPECTED}};
    for (const auto& [errCode, expected] : codes) {
        server->on("initializationEx", {.result = -1, .errCode = errCode, .errmsg = u"refused"});
        // A refused opening leaves no session behind, so each GetValues tries again and meets the
        // next code.
        EXPECT_HR(getValues(), expected);
        EXPECT_EQ(takeErrorDescription(), "initializationEx  refused");
    }
    EXPECT_THAT(log.text(), HasSubstr("initializationEx@initializeVRAHxlovObject:Fail to initialize hxlov servant"));
    EXPECT_EQ(occurrences(log.text(), "GetValues() caught _com_error exception"), std::size(codes));
    list = nullptr;
    // As no session was ever opened, the release has none to close.
    EXPECT_THAT(server->calls("terminationEx"), IsEmpty());
}

TEST_F(VelovValues, ARefusedRequestIsDescribedByTheCodeInItsErrorRecord) {
    needLogonAndParameter();
    const struct {
        // The result alone decides the failure: a missing logon or parameter gives
        // kMissingInformation, and -1 gives E_UNEXPECTED even when errCode says that the logon is
        // missing. The errCode only decides whether an unknown code is logged, as for 4096.
        CORBA::Long result;
        CORBA::Long errCode;
        HRESULT failure;
        std::size_t unknownCodes;
    } cases[] = {
        {VRAhxlov::LOVErr_LogonInfoMissing, 4096, kMissingInformation, 1},
        {VRAhxlov::LOVErr_ParamValuesMissing, -1, kMissingInformation, 0},
        {-1, 4096, E_UNEXPECTED, 1},
        {-1, VRAhxlov::LOVErr_LogonInfoMissing, E_UNEXPECTED, 0},
    };
    for (const auto& [result, errCode, failure, unknownCodes] : cases) {
        // Earlier cases have left their lines in the log, so only the increase counts.
        const std::size_t before = occurrences(log.text(), "): 0\n");
        server->on("createRowsets", {.result = result, .errCode = errCode, .errmsg = u"odd"});
        EXPECT_HR(getValues(), failure) << result << " " << errCode;
        EXPECT_EQ(takeErrorDescription(), "createRowsets odd");
        EXPECT_EQ(occurrences(log.text(), "): 0\n") - before, unknownCodes) << result << " " << errCode;
    }
    // Both questions are still open: the two plain failures that came after them did not discard
    // them.
    EXPECT_THAT(groupNames(get(list, &ILOVDataSource::GetMissingInfo)),
                ElementsAre(StartsWith("Logon:"), StartsWith("Parameter:")));
}

TEST_F(VelovValues, AFailedRequestLeavesNoCursorInTheCallersPointer) {
    ASSERT_OK(getValues());
    for (const std::string operation : {"createRowsets", "getDbSchema"}) {
        server->on(operation, {.result = -1, .errCode = -1, .errmsg = u"broken"});
        // A second raw pointer to the cursor, without a reference of its own. GetValues must
        // overwrite it with null and not release it, or the rowsOf(cursor) below would read a
        // destroyed object.
        IOHXCursor* out = cursor;
        EXPECT_TRUE(FAILED(list->GetValues(nullptr, names({"Country"}), &out))) << operation;
        EXPECT_EQ(out, nullptr) << operation;
    }
    EXPECT_EQ(rowsOf(cursor), (Rows{{"a"}}));
}

TEST_F(VelovValues, StopsAtTheOperationThatFailsAndReportsIt) {
    // The two put operations are sent only when there are answers, so without this step their rows
    // in the table could not fail.
    answerEverything();
    // Last first, since each stays broken.
    const struct {
        std::string operation;
        HRESULT failure;
        // The blanks between the operation and the message in the error description: one for
        // createRowsets, two for the others.
        std::string blanks;
        bool logged;
    } cases[] = {
        {"getNextRowset", E_FAIL, "  ", false},
        {"createRowsets", E_UNEXPECTED, " ", false},
        {"setMaximumRecords", kServantLogonMissing, "  ", true},
        {"putParamValuesForMissingInfo", kServantLogonMissing, "  ", true},
        {"getParamsForMissingInfo", kServantLogonMissing, "  ", true},
        {"putConnectionInfosForMissingInfo", kServantLogonMissing, "  ", true},
        {"getConnectionInfosForMissingInfo", kServantLogonMissing, "  ", true},
        {"getDbSchema", E_FAIL, "  ", false},
    };
    // The servant sends 4097 each time, but only the rows with kServantLogonMissing translate it.
    // The schema and the next rowset give a plain E_FAIL, and createRowsets goes by its result.
    for (const auto& [operation, failure, blanks, logged] : cases) {
        server->on(operation, {.result = -1, .errCode = 4097, .errmsg = u"broken"});
        EXPECT_HR(getValues(), failure) << operation;
        EXPECT_EQ(takeErrorDescription(), operation + blanks + "broken");
        EXPECT_FALSE(cursor);
        // The failing operation is the last one heard, so nothing is sent after a failure.
        EXPECT_EQ(server->operations().back(), operation);
        // The flag compares as a number: exactly one line when logged is true, none when it is
        // false.
        EXPECT_EQ(occurrences(log.text(), operation + "@CVELOVDataSource::GetValues"), logged) << operation;
    }
    // These failures are returned directly and do not pass through the handlers that log an
    // exception.
    EXPECT_THAT(log.text(), Not(HasSubstr("caught")));
}

TEST_F(VelovValues, RefusesPayloadsThatAreGarbageOrOfAnotherClass) {
    const std::pair<std::string, std::string> cases[] = {
        {"getNextRowset", "NULL pointer@getIOHXRecordBatches"},
        {"getParamsForMissingInfo", "NULL IOHXFields Pointer@CVELOVDataSource::GetValues"},
        {"getConnectionInfosForMissingInfo", "NULL IOHXConnectionInfos Pointer@CVELOVDataSource::GetValues"},
        {"getDbSchema", "NULL pointer@getIOHXDatabaseObject"},
    };
    const std::string strings = toPayload(names({"x"}));
    for (const auto& [operation, logText] : cases) {
        // The explicit length keeps the zero byte, which would otherwise end the text. The second
        // piece is half of a real payload, so it starts well and breaks off.
        for (const std::string& garbage : {std::string("\xff\0<", 3), strings.substr(0, strings.size() / 2)}) {
            server->on(operation, {.payload = garbage});
            EXPECT_TRUE(FAILED(getValues())) << operation;
        }
        // The whole payload is readable but holds strings, so the interface wanted is absent. That
        // gives E_POINTER and a log text that names the place.
        server->on(operation, {.payload = strings});
        EXPECT_HR(getValues(), E_POINTER) << operation;
        EXPECT_THAT(log.text(), HasSubstr(logText));
        EXPECT_EQ(server->operations().back(), operation);
    }
    // Two garbage payloads and one of the wrong class make three failures for each operation, 12
    // in all.
    EXPECT_EQ(occurrences(log.text(), "GetValues() caught _com_error exception"), 3 * std::size(cases));
}

TEST_F(VelovValues, TriesThreeTimesWhenCommunicationFails) {
    const struct {
        std::string method;
        std::string operation;
        std::function<HRESULT()> call;
        std::size_t logLines;
    } cases[] = {
        {"GetValues", "createRowsets", [&] { return getValues(); }, 6},
        {"GetReportData", "createRowsets", [&] { return getReportData(); }, 6},
        {"CreateDocument", "initializationEx", [&] { return createDocument(); }, 1},
    };
    for (const auto& [method, operation, call, logLines] : cases) {
        SCOPED_TRACE(method);
        // After two failures the third try succeeds; after three the call gives up with
        // E_UNEXPECTED.
        for (const int failures : {2, 3}) {
            list = newList("places", kToken);
            server->forgetCalls();
            server->on(operation, raising<CORBA::COMM_FAILURE>(failures));
            EXPECT_HR(call(), failures == 2 ? S_OK : E_UNEXPECTED);
            // Every try opens a session of its own, so there are three openings whether the last
            // try succeeds or not.
            EXPECT_THAT(server->calls("initializationEx"), SizeIs(3));
            EXPECT_THAT(server->calls("initSession"), SizeIs(testing::Ge(2)));
        }
        // The log is not emptied between the two rounds, so the number covers both.
        EXPECT_EQ(occurrences(log.text(), method + "() caught CORBA_COMM_FAILURE exception"), logLines);

        server->forgetCalls();
        // Raised only once, so a second try would succeed. The E_FAIL and the single call prove
        // that this exception is not retried.
        server->on(operation, raising<CORBA::INTERNAL>(1));
        EXPECT_HR(call(), E_FAIL);
        EXPECT_THAT(takeErrorDescription(), StartsWith("CORBA_SystemException  INTERNAL"));
        EXPECT_THAT(server->calls(operation), SizeIs(1));
        EXPECT_THAT(log.text(), HasSubstr(method + "() caught CORBA_SystemException exception"));
    }
}

TEST_F(VelovValues, EveryObjectOpensANewSessionOnANewServer) {
    auto second = newList("places", kToken);
    auto idle = newList("places", kToken);
    for (const auto& each : {list, second, idle}) valuesOf(each, nullptr, {"Country"});
    // Taken before the server is replaced, so that sessions of the new server can be told from all
    // the old ones.
    const CORBA::Long newestOldSession = lastSession();

    // Only the first object sees the old server fail.
    replaceServer();
    // The first object reconnects after its call fails. The second meets no failure and must still
    // notice that its session belongs to the old server.
    for (const auto& each : {list, second}) EXPECT_EQ(valuesOf(each, nullptr, {"Country"}), (Rows{{"a"}}));
    // This object has not used the new server, so its release must not close a session there: the
    // number it holds was given by the old one.
    idle = nullptr;

    EXPECT_THAT(server->calls("initializationEx"), SizeIs(2));
    EXPECT_THAT(server->calls("getDbSchema"), Each(Field(&Call::session, testing::Gt(newestOldSession))));
    EXPECT_THAT(server->calls("terminationEx"), IsEmpty());
}

TEST_F(VelovValues, KeepsItsSessionWhenAnotherObjectReconnectsToTheSameServer) {
    ASSERT_OK(getValues());
    const CORBA::Long session = lastSession();
    // The failure makes the other object reconnect, but the server is the same one and still knows
    // this list's session.
    server->on("createRowsets", raising<CORBA::COMM_FAILURE>(1));
    valuesOf(newList("places", kToken), nullptr, {"Country"});

    ASSERT_OK(getValues());
    EXPECT_EQ(lastSession(), session);
}

TEST_F(VelovValues, OpensANewSessionAfterStop) {
    const auto control = query<IJavaServerControl>(list);
    ASSERT_OK(control->Start());
    ASSERT_OK(getValues());
    ASSERT_OK(control->Stop());
    EXPECT_EQ(server->operations().back(), "shutdownServer");

    replaceServer();
    ASSERT_OK(getValues());
    // The new server has had one opening, so the session from before Stop was not used again.
    EXPECT_THAT(server->calls("initializationEx"), SizeIs(1));
}

TEST_F(VelovValues, ReportsAServerThatCannotBeStarted) {
    server.reset();
    // JavaDir points to a folder just made for the test, which holds no server to start.
    world.configure({{"JavaDir", makeFolder()}});
    clock.instant = true;
    EXPECT_HR(getValues(), E_FAIL);
    EXPECT_EQ(takeErrorDescription(), "startJavaServer Fail to start Java Server");
}

TEST_F(VelovValues, ReleaseSurvivesAServerThatRefusesHangsOrIsGone) {
    const auto useAndRelease = [&](const std::function<void()>& inBetween) {
        list = newList("places", kToken);
        // The release has something to close only after a request has opened a session, so this
        // must come before inBetween changes the server.
        ASSERT_OK(getValues());
        inBetween();
        list = nullptr;
    };

    useAndRelease([&] { server->on("terminationEx", {.result = -1, .errCode = -1, .errmsg = u"no such session"}); });
    // A refusal leaves its message as the error description but no entry from FinalRelease, unlike
    // the exceptions below.
    EXPECT_EQ(takeErrorDescription(), "terminationEx  no such session");
    EXPECT_THAT(log.text(), Not(HasSubstr("FinalRelease")));

    std::promise<void> released;
    useAndRelease([&] {
        // A std::function must be copyable and a plain future is not, hence share(). The wait is
        // ten times the timeout of the call, so the release gives up first, and it ends even if
        // the promise is never kept.
        server->on("terminationEx", [hang = released.get_future().share()](const Call&) {
            hang.wait_for(10 * kControlCallTimeout);
            return Reply{};
        });
    });
    // Set only after the release has returned, to let the servant's hanging call end.
    released.set_value();
    EXPECT_THAT(log.text(), HasSubstr("FinalRelease() caught CORBA_SystemException exception"));

    useAndRelease([&] { replaceServer(); });
    EXPECT_THAT(log.text(), HasSubstr("FinalRelease() caught CORBA_COMM_FAILURE exception"));
    // The failed release must not spoil the connection: a new start still reaches the new server.
    ASSERT_OK(startJavaServer());
    EXPECT_THAT(server->operations(), Contains("initSession"));
}

TEST_F(VelovValues, CreateDocumentReplacesTheSessionOnlyWhenItSucceeds) {
    // The first two openings succeed as sessions 1 and 2, and the third is refused although its
    // reply carries a session number.
    server->on("initializationEx",
               inTurn({{.session = 1}, {.session = 2}, {.result = -1, .errCode = -1, .session = 3}}));
    // Closing session 1 raises an exception while session 2 replaces it. The second CreateDocument
    // succeeds all the same and only logs it.
    server->on("terminationEx", raising<CORBA::INTERNAL>(1));
    ASSERT_OK(createDocument());
    ASSERT_OK(createDocument());
    EXPECT_THAT(log.text(), HasSubstr("Fail to close the replaced session"));
    EXPECT_HR(createDocument(), E_FAIL);
    EXPECT_THAT(log.text(), HasSubstr("initializationEx@CreateDocumentWithInfo:Fail to initialize hxlov servant"));
    EXPECT_THAT(log.text(), Not(HasSubstr("caught")));
    EXPECT_THAT(server->calls("initializationEx")[0].texts, ElementsAre(u"key", u"doc", u"hxlov"));

    ASSERT_OK(getValues());
    // Session 3 was never taken over, so values still come from session 2, and session 1 is the
    // only one that was closed.
    EXPECT_EQ(lastSession(), 2);
    EXPECT_THAT(server->calls("terminationEx"), ElementsAre(Field(&Call::session, 1)));
}

TEST_F(VelovValues, GetReportDataGivesTheFirstRowsetWithoutPrompting) {
    // GetValues would turn this result into a question for the user. Here it is passed over and
    // the rows are read anyway.
    server->on("createRowsets", {.result = VRAhxlov::LOVErr_LogonInfoMissing});
    serve({rowset({{"a"}, {"b"}}), rowsetWithoutList()});
    ASSERT_OK(getReportData());
    EXPECT_EQ(rowsOf(reportData), (Rows{{"a"}, {"b"}}));
    // The session is opened with the key and document given by the caller, so the repository sees
    // no logon.
    EXPECT_THAT(repository.logons, IsEmpty());
    EXPECT_THAT(server->calls("initializationEx").at(0).texts, ElementsAre(u"key", u"doc", u"hxlov"));

    const Call request = server->calls("createRowsets").at(0);
    EXPECT_THAT(segmentsIn(request.groupPaths.at(0)), ElementsAre("Country[Spain]"));
    EXPECT_EQ(get(query<IOHXDataField>(columnsIn(request.payload).at(0)), &IOHXDataField::get_DataName), u"City");

    server->forgetCalls();
    // Again a raw copy without a reference. The second rowset served has no list, so the call
    // succeeds and sets the pointer to null.
    IOHXRowsetCursor* stale = reportData;
    ASSERT_OK(query<IReportDataSource>(list)->GetReportData(nullptr, nullptr, bstr(""), bstr("City"), &stale));
    EXPECT_EQ(stale, nullptr);
    // The open session is reused, so the null key and document do no harm. No schema, logons or
    // parameters are fetched either.
    EXPECT_THAT(server->operations(), ElementsAre("createRowsets", "getNextRowset"));

    for (const std::string operation : {"getNextRowset", "createRowsets"}) {
        server->on(operation, {.result = -1, .errCode = 4098, .errmsg = u"broken"});
        // Here errCode 4098 decides the HRESULT for createRowsets too, whereas GetValues gives
        // E_UNEXPECTED when that operation fails with -1.
        EXPECT_HR(getReportData(), kServantParametersMissing);
        EXPECT_EQ(takeErrorDescription(), operation + "  broken");
    }
}

}  // namespace
}  // namespace hxlov::test
