/*
 * Drives the servant's operations as a client would, with lists from a temporary repository and
 * rows from SQLite or PostgreSQL. Client holds one session's id, sends COM objects as payloads and
 * keeps the latest error and payload for the test to examine. A test stores the list "items",
 * opens a session, answers missing logons or parameters where needed, requests rowsets and fetches
 * until no more are announced. ServantOnPostgres also watches the engine's own connections, which
 * shows when the servant connects, reuses a connection and lets it go.
 */
#include <gmock/gmock.h>

#include <set>

#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "hxlov/rowsets.h"
#include "orb/wide_string.h"
#include "payload/payload.h"
#include "repository_support/scoped_repository.h"
#include "servant/server.h"
#include "server_support/server_world.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

using namespace VRAhxlov;
using servant::ListOperations;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

/// The items 1 to 10000: the first 6000 on the shelf "a", the others on "b".
const std::string kItems = R"(
    CREATE TABLE item (shelf VARCHAR(9), id INTEGER, secret VARCHAR(9));
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
    INSERT INTO item SELECT CASE WHEN i <= 6000 THEN 'a' ELSE 'b' END, i, 'hidden' FROM n;)";

// Both ends are included, so ids(7, 7) is one row. Each row has one value, the id as text.
Rows ids(int first, int last) {
    Rows rows;
    for (int id = first; id <= last; ++id) rows.push_back({std::to_string(id)});
    return rows;
}

SeqOctet octets(std::string_view bytes) {
    SeqOctet sequence;
    // The length must be set first, because this is what gives the sequence a buffer of the right
    // size to copy into.
    sequence.length(static_cast<CORBA::ULong>(bytes.size()));
    std::ranges::copy(bytes, sequence.get_buffer());
    return sequence;
}

std::string pathTo(std::string_view text) {
    const auto path = create<IOHXGroupPath>(CLSID_GroupPath);
    throwIfFailed(path->SetPathText(bstr(text)));
    return toPayload(path);
}

// Metadata that asks for a single column. Requests use "item.id" unless told otherwise, which is
// why rows compare with ids().
std::string columns(std::string_view column) {
    const auto metaData = create<IOHXRowsetMetaData>(CLSID_RowsetMetaData);
    throwIfFailed(metaData->put_Fields(fields({databaseField(column)})));
    return toPayload(metaData);
}

/// One session, as a client sees it. `error` and `payload` are those of the latest call.
class Client {
public:
    explicit Client(ListOperations& servant) : m_servant(servant) {}

    // The session id is an output of this call, and every later call sends it along.
    LONG open(std::u16string_view token, std::u16string_view cuid) {
        return m_servant.initializationEx(orb::toWide(token).c_str(), orb::toWide(cuid).c_str(), L"hxlov", id, error);
    }

    // Fits the operations that take the id first and the error last and return no bytes. The
    // arguments between them are passed on as they are.
    LONG call(auto operation, const auto&... arguments) { return (m_servant.*operation)(id, arguments..., error); }

    // The _var frees the sequence when the function returns, so keep() copies the bytes into
    // `payload` before that.
    LONG ask(auto operation) {
        SeqOctet_var bytes;
        const LONG result = (m_servant.*operation)(id, bytes, error);
        keep(bytes);
        return result;
    }

    LONG putLogon(IOHXConnectionInfo* logon) {
        const auto logons = create<IOHXConnectionInfos>(CLSID_ConnectionInfos);
        throwIfFailed(logons->Add(logon));
        return call(&ListOperations::putConnectionInfosForMissingInfo, octets(toPayload(logons)));
    }

    LONG putParameter(const CComPtr<IOHXField>& answer) {
        return call(&ListOperations::putParamValuesForMissingInfo, octets(toPayload(fields({answer}))));
    }

    // Also leaves the raw bytes in `payload`, which some tests search for text that must not reach
    // a client.
    std::vector<CComPtr<IOHXConnectionInfo>> logons() {
        EXPECT_EQ(ask(&ListOperations::getConnectionInfosForMissingInfo), 0);
        return items(fromPayload<IOHXConnectionInfos>(payload, u"logons"));
    }

    // Paths and metadata are plain bytes here, so that a test can send damaged ones.
    LONG request(const std::vector<std::string>& paths, const std::string& metaData = columns("item.id")) {
        SeqXMLGroupPaths sequence;
        sequence.length(static_cast<CORBA::ULong>(paths.size()));
        for (CORBA::ULong i = 0; i < sequence.length(); ++i) sequence[i] = octets(paths[i]);
        return call(&ListOperations::createRowsets, sequence, octets(metaData));
    }

    /// Appends the next rowset to `rows`.
    LONG fetch(Rows& rows) {
        SeqOctet_var bytes;
        const LONG result = m_servant.getNextRowset(id, bytes, more, error);
        keep(bytes);
        // A failed call brings no rowset to decode, and `rows` keeps what earlier calls have put
        // there.
        if (result < 0) return result;
        const auto rowset = fromPayload<IOHXRecordBatches>(payload, u"a rowset");
        // One rowset may consist of several batches, whose records are joined in order.
        for (const auto& batch : items(get(rowset, &IOHXRecordBatches::get_RecordBatches))) {
            for (LONG i = 0; i < get(batch, &IOHXRecordBatch::get_RecordCount); ++i) {
                rows.push_back(rowOf(get(batch, &IOHXRecordBatch::get_Record, i)));
            }
        }
        return result;
    }

    // Fetches at least once, because a request that finds nothing still has one empty rowset.
    Rows fetchAll() {
        Rows rows;
        do {
            EXPECT_EQ(fetch(rows), 0) << message();
        } while (more);
        return rows;
    }

    std::string message() const { return toUtf8(orb::fromWide(error->errmsg)); }

    LONG id = 0;
    ErrorInfo_var error;
    std::string payload;
    bool more = false;

private:
    void keep(const SeqOctet& bytes) { payload.assign(bytes.get_buffer(), bytes.get_buffer() + bytes.length()); }

    ListOperations& m_servant;
};

class Servant : public testing::Test {
protected:
    // The schema is fixed, so whatever table is stored here must go by the alias "item" and have
    // the columns shelf and id.
    void store(const std::vector<CComPtr<IOHXTable>>& tables, const std::vector<CComPtr<IQueryJoin>>& joins = {}) {
        repository.store("items", queryDefinition(tables, joins),
                         schema({{{"shelf", "item.shelf"}}, {{"id", "item.id"}}}));
    }

    // The alias stays "item" whatever the table is called, so "wide" or "slow" can take its place
    // under the same schema.
    void store(const Database& database, std::string_view name = "item") {
        store({table(database.connection(), name, "item")});
    }

    Client open() {
        Client client(server);
        EXPECT_EQ(client.open(concat(repository.token().view(), u"SERVER"), u"items"), 0) << client.message();
        return client;
    }

    const ScopedRepository repository;
    const std::string a = pathTo("shelf[a]");
    const std::string b = pathTo("shelf[b]");
    const std::string none = pathTo("shelf[none]");

    // Declared before the server that is built with it, so it is destroyed after that server.
    servant::Lifetime lifetime;
    servant::Server server{lifetime, {}};
};

TEST_F(Servant, ASessionNeedsAnIssuedTokenAndAStoredListAndHasAnIdThatCannotBeGuessed) {
    store(SqliteDatabase());
    Client client(server);
    EXPECT_EQ(client.open(u"guessSERVER", u"items"), -1);
    EXPECT_EQ(client.error->errCode, -1);
    EXPECT_EQ(client.message(), "The repository did not issue this token");
    // The quote and the condition are looked up as part of a name, and the message repeats them
    // unchanged.
    EXPECT_EQ(client.open(repository.token().view(), u"x' OR '1'='1"), -1);
    EXPECT_EQ(client.message(), R"(The repository holds no list "x' OR '1'='1")");

    // Each round opens two sessions and notes the distance between their ids. Ids from a counter
    // would give the same distance every time and leave one entry in the set.
    std::set<LONG> steps;
    for (int i = 0; i < 3; ++i) steps.insert(open().id - open().id);
    EXPECT_THAT(steps, SizeIs(3));
}

TEST_F(Servant, RowsComePathAfterPathInBoundedRowsetsUpToTheMaximum) {
    const SqliteDatabase database(kItems);
    store(database);
    Client client = open();

    // Rows follow the order of the paths in the request, so shelf "b" comes before "a", and the
    // paths without a match add nothing.
    Rows expected = ids(6001, 10000);
    std::ranges::copy(ids(1, 6000), std::back_inserter(expected));
    // The limits lie around the edges: 4000 ends with the last row of "b", 4001 takes one row of
    // "a", and 4096 and 8192 fill whole rowsets. 0 and -1 mean no limit.
    for (const LONG maximum : {0, 1, 4000, 4001, 4096, 8192, 10000, 10001, -1}) {
        ASSERT_EQ(client.call(&ListOperations::setMaximumRecords, maximum), 0);
        ASSERT_EQ(client.request({none, b, none, a}), 0) << client.message();
        const LONG count = maximum > 0 ? std::min(maximum, 10000) : 10000;
        Rows rows;
        int rowsets = 0;
        do {
            ASSERT_EQ(client.fetch(rows), 0) << client.message();
            ++rowsets;
        } while (client.more);
        EXPECT_TRUE(rows == Rows(expected.begin(), expected.begin() + count)) << maximum;
        // This rounds up to rowsets of 4096 rows: 4001 gives 1, 8192 gives 2 and 10000 gives 3. So
        // a rowset may span two paths, and no empty one follows a last rowset that is just full.
        EXPECT_EQ(rowsets, (count + 4095) / 4096) << maximum;
        // Once `more` is false, a further fetch is an error and not another empty rowset.
        EXPECT_EQ(client.fetch(rows), -1);
    }
    for (const auto& paths : {std::vector<std::string>{}, {none}}) {
        ASSERT_EQ(client.request(paths), 0);
        EXPECT_EQ(client.fetchAll(), Rows{});
    }
}

TEST_F(Servant, LongValuesMakeShortRowsets) {
    // hex() writes two digits per byte, so each id is over 8000 characters long and the 1000 rows
    // hold over 8 million. By the row count alone they would fit one rowset, so the limit of 1 MiB
    // checked below has to come from their size.
    const SqliteDatabase database(kItems + R"(
        CREATE TABLE wide (shelf VARCHAR(9), id VARCHAR(9000));
        INSERT INTO wide SELECT shelf, id || hex(zeroblob(4000)) FROM item WHERE id <= 1000)");
    store(database, "wide");
    Client client = open();
    ASSERT_EQ(client.request({a}), 0) << client.message();
    Rows rows;
    do {
        ASSERT_EQ(client.fetch(rows), 0) << client.message();
        EXPECT_LT(client.payload.size(), 1u << 20);
    } while (client.more);
    EXPECT_EQ(rows.size(), 1000u);
}

TEST_F(Servant, BadInputFailsItsOwnCallAndOtherSessionsGoOn) {
    const SqliteDatabase database(kItems);
    store(database);
    // This session is halfway through its rows while the other one fails, and it must finish
    // undisturbed at the end.
    Client reader = open();
    ASSERT_EQ(reader.request({a}), 0);
    Rows rows;
    ASSERT_EQ(reader.fetch(rows), 0);

    Client client = open();
    const auto expectFailure = [&](LONG result, const char* reason) {
        EXPECT_EQ(result, -1) << reason;
        EXPECT_EQ(client.error->errCode, -1);
        EXPECT_THAT(client.message(), HasSubstr(reason));
    };
    expectFailure(client.fetch(rows), "no rowset");
    // In turn: no bytes, bytes that are not a document, a good path cut in half, and a sound
    // payload of the wrong type. One bad path refuses the whole request, even after a good one.
    for (const std::string& bad :
         {std::string(), std::string("\xff<"), a.substr(0, a.size() / 2), toPayload(names({"x"}))}) {
        expectFailure(client.request({a, bad}), "Cannot read a group path");
        expectFailure(client.request({a}, bad), "Cannot read the rowset metadata");
        expectFailure(client.call(&ListOperations::putConnectionInfosForMissingInfo, octets(bad)),
                      "Cannot read the logons");
        expectFailure(client.call(&ListOperations::putParamValuesForMissingInfo, octets(bad)),
                      "Cannot read the parameters");
    }
    // The column "secret" exists in the table but not in the stored schema. A client may neither
    // ask for it nor use it to filter, as a filter would also reveal its values.
    expectFailure(client.request({pathTo("")}, columns("item.secret")), "secret");
    expectFailure(client.request({pathTo("secret[hidden]")}), "secret");
    // The session has survived all these failures and still accepts a good request.
    ASSERT_EQ(client.request({b}), 0);

    ASSERT_EQ(client.call(&ListOperations::terminationEx), 0);
    expectFailure(client.fetch(rows), "No such session");
    expectFailure(client.request({a}), "No such session");
    expectFailure(client.ask(&ListOperations::getDbSchema), "No such session");
    expectFailure(client.call(&ListOperations::terminationEx), "No such session");

    // The first fetch brought 4096 of the 6000 rows, and this one brings the other 1904.
    ASSERT_EQ(reader.fetch(rows), 0);
    EXPECT_TRUE(rows == ids(1, 6000));
}

TEST_F(Servant, AClientAnswersOnlyOpenParametersAndOnlyForItsOwnSession) {
    const SqliteDatabase database(kItems);
    const auto number = [](const std::vector<Value>& chosen) {
        return parameter("Id", "id", hxFieldValueTypeInt32sField, chosen);
    };
    const auto shelf = [](const char* chosen) {
        return parameter("Shelf", "shelf", hxFieldValueTypeStringField, {chosen});
    };
    // Of these four parameters a client is asked for one "Id": neither for a "Shelf", one of which
    // already holds a value, nor for the second "Id".
    store({table(database.connection(), "item", "item", {parameter("Shelf"), shelf("a"), number({}), number({})})});
    Client client = open();

    ASSERT_EQ(client.ask(&ListOperations::getParamsForMissingInfo), 0);
    EXPECT_TRUE(get(fromPayload<IOHXFields>(client.payload, u""), &IOHXFields::Equals, fields({number({})})));
    // Missing values have a code of their own, so a client knows to ask its user. The fetch after
    // it returns -1 but repeats that code in the error.
    EXPECT_EQ(client.request({a}), LOVErr_ParamValuesMissing);
    Rows rows;
    EXPECT_EQ(client.fetch(rows), -1);
    EXPECT_EQ(client.error->errCode, LOVErr_ParamValuesMissing);

    // The list itself fixes the value of "Shelf", and a client must not replace it with another
    // shelf.
    EXPECT_EQ(client.putParameter(shelf("b")), -1);
    // The answer says "secret" where the stored parameter says "id", yet the row with id 7 comes
    // back: the value is taken from the client and the rest from the list.
    ASSERT_EQ(client.putParameter(parameter("Id", "secret", hxFieldValueTypeInt32sField, {7})), 0);
    ASSERT_EQ(client.request({a}), 0) << client.message();
    EXPECT_EQ(client.fetchAll(), ids(7, 7));
    // The answer stays in its session, so a new session on the same list has to give its own.
    EXPECT_EQ(open().request({a}), LOVErr_ParamValuesMissing);

    // An answer without a value takes the earlier one back.
    ASSERT_EQ(client.putParameter(number({})), 0);
    EXPECT_EQ(client.request({a}), LOVErr_ParamValuesMissing);
}

class ServantOnPostgres : public Servant {
protected:
    /// The process ids of the engine's connections.
    TextRows connections() const {
        // The condition on the pid leaves out the connection that runs this very query, so what
        // remains belongs to the servant.
        return database.run(
            "SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> pg_backend_pid()");
    }
    // The engine drops a closed connection a moment after the client has gone, so the count is
    // polled and not read once.
    bool comesToHave(std::size_t count) const {
        return eventually([&] { return connections().size() == count; });
    }

    // Without a database name the logon keeps its own. With another name it stands for a different
    // logon, which the servant must tell apart.
    CComPtr<IOHXConnectionInfo> logonWith(LPCWSTR password, const char* databaseName = nullptr) const {
        auto logon = database.connection();
        throwIfFailed(logon->put_Password(CComBSTR(password)));
        if (databaseName) {
            throwIfFailed(get(logon, &IOHXConnectionInfo::get_Attributes)
                              ->put_StringValue(CComBSTR(connection::kDatabase), bstr(databaseName)));
        }
        return logon;
    }

    PostgresDatabase database{kItems};
};

TEST_F(ServantOnPostgres, OnlyCreateRowsetsLogsOnAndNoSecretGoesToTheClient) {
    const auto logon = database.connection();
    // The attribute carries a second secret beside the password, and it must be held back just the
    // same.
    ASSERT_OK(get(logon, &IOHXConnectionInfo::get_Attributes)->put_StringValue(bstr("PWD"), bstr("attached")));
    store({table(logon, "item"), table(logon, "item", "other")}, {join("item.id", "other.id")});
    // With the engine stopped, the calls that succeed below prove that they need no database. Only
    // the request at the end has to connect, and it fails.
    database.stop();

    Client client = open();
    const auto logons = client.logons();
    // Both tables use the same logon, so it is asked for once.
    ASSERT_THAT(logons, SizeIs(1));
    EXPECT_EQ(get(logons[0], &IOHXConnectionInfo::get_UserName), PostgresDatabase::kUser);
    EXPECT_EQ(get(logons[0], &IOHXConnectionInfo::get_Password), u"");
    EXPECT_THAT(client.payload, Not(HasSubstr("attached")));

    ASSERT_EQ(client.ask(&ListOperations::getDbSchema), 0);
    for (const auto& each : items(get(fromPayload<IOHXDatabase>(client.payload, u""), &IOHXDatabase::get_Tables))) {
        EXPECT_FALSE(get(each, &IOHXTable::get_ConnectionInfo));
    }
    EXPECT_EQ(client.ask(&ListOperations::getParamsForMissingInfo), 0);
    EXPECT_EQ(client.request({a}), -1);
}

TEST_F(ServantOnPostgres, AnAnswerGivesNameAndPasswordToItsOwnLogonInItsOwnSession) {
    store({table(logonWith(u""), "item")});
    Client client = open();
    EXPECT_EQ(client.request({b}), LOVErr_LogonInfoMissing);

    // The call accepts this answer, but it names another database and so fits no logon of the
    // list. The password is still missing.
    ASSERT_EQ(client.putLogon(logonWith(PostgresDatabase::kPassword, "elsewhere")), 0);
    EXPECT_EQ(client.request({b}), LOVErr_LogonInfoMissing);

    const auto answer = logonWith(PostgresDatabase::kPassword);
    // Nothing useful listens on this port. The request succeeds all the same, so the answer
    // supplied the password while the address stayed that of the stored logon.
    ASSERT_OK(
        get(answer, &IOHXConnectionInfo::get_Attributes)->put_StringValue(CComBSTR(connection::kPort), bstr("1")));
    ASSERT_EQ(client.putLogon(answer), 0);
    ASSERT_EQ(client.request({b}), 0) << client.message();
    EXPECT_TRUE(client.fetchAll() == ids(6001, 10000));
    // A password is not sent back even to the session that supplied it.
    EXPECT_EQ(get(client.logons().at(0), &IOHXConnectionInfo::get_Password), u"");
    EXPECT_EQ(open().request({b}), LOVErr_LogonInfoMissing);
}

TEST_F(ServantOnPostgres, AfterARefusalOnlyThatLogonIsAskedFor) {
    // The engine refuses the first logon for its password, and the second lacks one. Before any
    // request both are asked for.
    store({table(logonWith(u"wrong"), "item"), table(logonWith(u"", "elsewhere"), "item", "other")});
    Client client = open();
    EXPECT_THAT(client.logons(), SizeIs(2));
    ASSERT_EQ(client.request({a}), LOVErr_LogonInfoMissing);
    // After the refusal the client hears of the refused logon alone, so that its user sees which
    // one was wrong. Asking uses this up, and the next call lists both again.
    EXPECT_THAT(client.logons(), SizeIs(1));
    EXPECT_THAT(client.payload, Not(HasSubstr("elsewhere")));
    EXPECT_THAT(client.logons(), SizeIs(2));
}

TEST_F(ServantOnPostgres, OneConnectionServesASessionUntilItsLogonChangesOrItEnds) {
    store(database);
    Client client = open();
    ASSERT_EQ(client.request({a}), 0);
    ASSERT_TRUE(comesToHave(1));
    const TextRows first = connections();

    Rows rows;
    ASSERT_EQ(client.fetch(rows), 0);
    // An answer that changes nothing must neither close the connection nor drop the rows still to
    // be fetched.
    ASSERT_EQ(client.putLogon(database.connection()), 0);
    ASSERT_EQ(client.fetch(rows), 0);
    ASSERT_EQ(client.request({b}), 0);
    // The same process id shows that the second request used the first connection and left no
    // other beside it.
    EXPECT_TRUE(eventually([&] { return connections() == first; }));

    // A changed logon must not go on using a connection opened with the old one, so the old one
    // closes and the new password is tried.
    ASSERT_EQ(client.putLogon(logonWith(u"wrong")), 0);
    EXPECT_EQ(client.request({b}), LOVErr_LogonInfoMissing);
    EXPECT_TRUE(comesToHave(0));

    ASSERT_EQ(client.putLogon(database.connection()), 0);
    ASSERT_EQ(client.request({b}), 0);
    ASSERT_EQ(client.call(&ListOperations::terminationEx), 0);
    EXPECT_TRUE(comesToHave(0));
}

TEST_F(ServantOnPostgres, ALostDatabaseIsAnErrorUntilTheNextRequest) {
    store(database);
    Client client = open();
    // Four paths make 20000 rows, which is five rowsets, so much is still to come when the engine
    // stops.
    ASSERT_EQ(client.request({a, b, a, b}), 0);
    Rows rows;
    ASSERT_EQ(client.fetch(rows), 0);
    // Rowsets already read may still arrive after the stop, so the loop fetches until the failure.
    // None of them may claim to be the last, as the client would then take a part of the rows for
    // all of them.
    database.stop();
    while (client.fetch(rows) == 0) ASSERT_TRUE(client.more);
    const std::string reason = client.message();

    database.start();
    // The engine is back, but the broken request cannot go on where it stopped. It repeats its
    // first error until a new request connects again.
    EXPECT_EQ(client.fetch(rows), -1);
    EXPECT_EQ(client.message(), reason);
    ASSERT_EQ(client.request({b}), 0) << client.message();
    EXPECT_TRUE(client.fetchAll() == ids(6001, 10000));
}

TEST_F(ServantOnPostgres, TheNextRowsetIsReadAheadAndNobodyWaitsForOneThatIsNoLongerWanted) {
    // The last row of the view appears after a sleep of 600 seconds, so reading shelf "slow" keeps
    // a connection busy far longer than the test may last.
    database.run("CREATE VIEW slow AS SELECT shelf, id FROM item UNION ALL SELECT 'slow', 0 FROM pg_sleep(600)");
    store(database, "slow");
    Client client = open();
    const auto sleepers = [&] {
        return database.run("SELECT pid FROM pg_stat_activity WHERE wait_event = 'PgSleep'").size();
    };
    const auto getStuck = [&](std::size_t count) {
        Rows rows;
        // The first rowset takes 4096 of the 6000 rows on "a" and arrives at once. Nobody has
        // asked for the next one, so a sleeping query shows that the servant is already reading
        // ahead.
        ASSERT_EQ(client.request({a, pathTo("shelf[slow]")}), 0) << client.message();
        ASSERT_EQ(client.fetch(rows), 0);
        ASSERT_TRUE(eventually([&] { return sleepers() == count; }));
    };

    getStuck(1);
    // The earlier read is still asleep. The new request must not wait for it and runs on a second
    // connection, which makes two sleepers.
    getStuck(2);
    EXPECT_EQ(client.call(&ListOperations::terminationEx), 0);
    // Ending the session did not wait for the sleepers either. Once their queries are cancelled,
    // the abandoned connections must close as well.
    database.run("SELECT pg_cancel_backend(pid) FROM pg_stat_activity WHERE wait_event = 'PgSleep'");
    EXPECT_TRUE(comesToHave(0));
}

}  // namespace
}  // namespace hxlov::test
