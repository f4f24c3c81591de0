// Repository-backed lists through the real module, repository, server process and databases.

#include <gmock/gmock.h>

#include <thread>

#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "hxlov/results.h"
#include "hxlov/rowsets.h"
#include "repository/sqlite.h"
#include "repository_support/scoped_repository.h"
#include "server_support/fast_clock.h"
#include "server_support/scripted_server.h"
#include "support/com.h"
#include "support/log.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The rows are picked for edge cases: a count beyond 32 bits, a tiny negative area, NULLs, outer
// spaces, markup characters and an emoji. Vatican has no region, so an inner join drops it. The
// recursive query fills number with 1 to 20000, longer than any limit set below except the one
// that equals it.
const std::string kPlaces = R"(
    CREATE TABLE country (code VARCHAR(2), name VARCHAR(40), people BIGINT, area DOUBLE PRECISION);
    INSERT INTO country VALUES ('ES', 'Spain', 48000000, 505990.5), ('CI', 'Côte d''Ivoire', 5000000000, NULL),
                               ('XX', ' <a&b> [😀] ', NULL, -1e-7), ('VA', 'Vatican', 800, 0.49);
    CREATE TABLE region (country VARCHAR(2), region VARCHAR(40), kind VARCHAR(20), counted TIMESTAMP, rank INTEGER);
    INSERT INTO region VALUES ('ES', 'Teruel', 'Province', '2004-03-07 09:05:00', 1),
                              ('ES', 'Soria', 'Province', '2004-03-07 09:05:01', 2),
                              ('ES', 'Aragón', 'Community', '2004-03-07 09:05:00', 3),
                              ('CI', 'Lacs', 'District', NULL, 4), ('XX', '', 'Province', NULL, 5);
    CREATE TABLE number (id INTEGER);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO number SELECT i FROM n;)";

// In the descending order that placeLevels() asks of the region level, so comparing with this
// checks the sort as well as the rows.
const Rows kSpanishRegions{{"Teruel"}, {"Soria"}, {"Aragón"}};

CComPtr<ILOVContext> spain() { return context({{"name", {"Spain"}}}); }

// The parameters hang on the region table only, so their column names must be columns of region,
// such as kind or rank.
CComPtr<IQueryDefinition> places(IOHXConnectionInfo* logon, const std::vector<CComPtr<IOHXField>>& parameters = {},
                                 QueryJoinTypeEnum type = queryJoinInner,
                                 QueryLinkOperatorEnum comparison = queryLinkEqual) {
    return queryDefinition({table(logon, "country", "c"), table(logon, "region", "r", parameters)},
                           {join("c.code", "r.country", type, comparison)});
}

/// The types that the schema states are wrong on purpose: the database's own count on both roads.
CComPtr<ILOVField> placeLevels() {
    // Three nested levels, each with a shown field first and further fields after it. The sort
    // orders differ on purpose: default, descending, and none.
    return schema({{{"name", "c.name"}, {{"code", "c.code"}, {"people", "c.people"}, {"area", "c.area"}}},
                   {{"region", "r.region"}, {{"kind", "r.kind"}}, LOVDSSortOrderDescending},
                   {{"counted", "r.counted"}, {{"rank", "r.rank"}}, LOVDSSortOrderNoSort}});
}

/// Every value with its VARIANT type.
std::vector<std::vector<CComVariant>> typedRowsOf(IOHXCursor* cursor) {
    std::vector<std::vector<CComVariant>> rows;
    // IsEOF is tested before the first record is read, so an empty list gives no rows. What
    // MoveNext returns is dropped here, since IsEOF ends the loop; a failing call throws through
    // get().
    for (throwIfFailed(cursor->MoveFirst()); !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext)) {
        rows.push_back(items(get(cursor, &IOHXCursor::get_CurrentRecord)));
    }
    return rows;
}

// Ids are text and in ascending order, so a comparison with this catches missing, repeated and
// misplaced rows alike.
Rows numbersUpTo(int last) {
    Rows rows;
    for (int id = 1; id <= last; ++id) rows.push_back({std::to_string(id)});
    return rows;
}

// Gives the result code instead of throwing, so that tests can expect a failure. The cursor is
// released unread on return.
HRESULT tryValues(ILOVDataSource* list, std::string_view name = "name") {
    CComPtr<IOHXCursor> cursor;
    return list->GetValues(nullptr, names({name}), cursor.put());
}

/// Reads on until the cursor fails, and gives that failure; S_OK when it comes to its end.
HRESULT readOn(IOHXCursor* cursor) {
    HRESULT hr = S_OK;
    // A failure leaves hr set and ends the loop, whatever more holds at that point.
    for (VARIANT_BOOL more = VARIANT_TRUE; more && SUCCEEDED(hr);) hr = cursor->MoveNext(&more);
    return hr;
}

/// One list as both kinds of data source.
struct Roads {
    // Built straight from the query definition and the levels, without the repository.
    CComPtr<ILOVDataSource> report;
    // Looked up in the repository by its cuid, from what was stored there.
    CComPtr<ILOVDataSource> stored;

    /// Both must ask for the same. `fill` answers each; the names of the groups are given back.
    std::vector<std::string> answerBoth(const std::function<void(IPromptGroups*)>& fill) const {
        // Each call doubles as a check that something is still missing. Calling answerBoth a
        // second time therefore proves that the earlier answers were refused or were not enough.
        EXPECT_HR(tryValues(report), kMissingInformation);
        EXPECT_HR(tryValues(stored), kMissingInformation);
        const auto askedByReport = get(report, &ILOVDataSource::GetMissingInfo);
        const auto asked = get(stored, &ILOVDataSource::GetMissingInfo);
        // Equal groups are what allow one filled copy to answer both data sources below.
        EXPECT_TRUE(get(asked, &IPromptGroups::Equals, askedByReport));

        // The answers go into a clone, so the groups that the data source handed out stay as they
        // were.
        const auto answers = get(asked, &IPromptGroups::Clone, VARIANT_TRUE);
        fill(answers);
        EXPECT_OK(report->SetMissingInfo(answers));
        EXPECT_OK(stored->SetMissingInfo(answers));
        return groupNames(answers);
    }

    void expectRegions(const Rows& expected) const {
        EXPECT_EQ(valuesOf(report, spain(), {"region"}), expected);
        EXPECT_EQ(valuesOf(stored, spain(), {"region"}), expected);
    }
};

class RepositoryRoad : public testing::Test {
protected:
    // Each road gets its own levels object, while the definition is shared. Tests call this
    // repeatedly under the same cuid, so a data source taken earlier should not be relied on to
    // show a later definition.
    Roads storePlaces(IQueryDefinition* definition) const {
        repository.store("places", definition, placeLevels());
        return {reportList(definition, placeLevels()), repository.list("places")};
    }

    CComPtr<ILOVDataSource> storeNumbers(const Database& database) const {
        repository.store("numbers", queryDefinition({table(database.connection(), "number")}),
                         schema({{{"id", "number.id"}}}));
        return repository.list("numbers");
    }

    // Callers must keep the result in a local variable that outlives their reads. Dropping it at
    // once would end the setting before any list is read.
    static ScopedRegistryValue limitOf(std::u16string_view records) {
        return {HKEY_CURRENT_USER, concat(kProductKey, u"\\DatabaseOptions\\LOV"), u"MaxRowsetRecords", records};
    }

    // Members are built in this order and destroyed in reverse. The log thus covers the whole life
    // of the repository and the servers, and clock has to follow world, which it is built from.
    const LogCapture log;
    const ScopedRepository repository;
    const ServerWorld world;
    const FastClock clock{world};
};

class BothRoads : public RepositoryRoad, public testing::WithParamInterface<DatabaseKind> {
protected:
    // Built after the fixture's members and destroyed before them, so each test and each kind of
    // database starts with fresh tables.
    const std::unique_ptr<Database> database = openDatabase(GetParam(), kPlaces);
};

INSTANTIATE_TEST_SUITE_P(, BothRoads, kEveryDatabase, testing::PrintToStringParamName());

TEST_P(BothRoads, GiveTheSameValuesOfTheSameTypes) {
    struct Request {
        std::vector<Choice> choices;
        std::vector<std::string> names;
        std::size_t rowCount;
    };
    // The counts are of distinct rows under inner joins. The first request gives 3 countries, as
    // Vatican has no region. Spain, Atlantis and Côte d'Ivoire give 3 + 0 + 1 = 4 regions. Two
    // countries with two regions make four paths, of which only Spain/Soria and Côte d'Ivoire/Lacs
    // exist. The last gives 2, because Teruel and Aragón share one timestamp.
    const Request requests[] = {
        {{}, {"name", "code", "people", "area"}, 3},
        {{}, {"name", "area"}, 3},
        {{{"name", {"Spain", "Atlantis", "Côte d'Ivoire"}}}, {"region", "kind"}, 4},
        {{{"name", {" <a&b> [😀] "}}}, {"region"}, 1},
        {{{"name", {Value::any()}}}, {"region"}, 5},
        {{{"name", {"Atlantis"}}}, {"region"}, 0},
        {{{"name", {}}}, {"region"}, 0},
        {{{"name", {"Spain", "Côte d'Ivoire"}}, {"region", {"Soria", "Lacs"}}}, {"counted", "rank"}, 2},
        {{{"name", {"Spain"}}, {"region", {Value::any()}}}, {"counted"}, 2},
    };
    const Roads roads = storePlaces(places(database->connection()));
    for (const Request& request : requests) {
        SCOPED_TRACE(&request - requests);
        const auto rowsFrom = [&](ILOVDataSource* list) {
            return typedRowsOf(get(list, &ILOVDataSource::GetValues, context(request.choices), names(request.names)));
        };
        // The count is checked on one road and the rows against the other, so two roads that are
        // wrong in the same way still fail on the count.
        const auto rows = rowsFrom(roads.stored);
        EXPECT_EQ(rows.size(), request.rowCount);
        EXPECT_EQ(rows, rowsFrom(roads.report));
    }
    // The same data sources are asked once more, to show that the contexts used above leave
    // nothing behind.
    roads.expectRegions(kSpanishRegions);
}

TEST_P(BothRoads, JoinAlike) {
    // The condition becomes c.code > r.country. For Spain, 'ES' is greater than 'CI' only, which
    // leaves Lacs.
    storePlaces(places(database->connection(), {}, queryJoinInner, queryLinkGreater)).expectRegions({{"Lacs"}});

    // The left outer join keeps Vatican although it has no region, hence four names instead of
    // three.
    const Roads outer = storePlaces(places(database->connection(), {}, queryJoinLeftOuter));
    EXPECT_EQ(valuesOf(outer.stored, nullptr, {"name"}).size(), 4u);
    EXPECT_EQ(valuesOf(outer.stored, nullptr, {"name"}), valuesOf(outer.report, nullptr, {"name"}));
}

TEST_P(BothRoads, AskForTheSameParametersAndTakeNewAnswers) {
    const auto kind = parameter("Kind", "kind");
    ASSERT_OK(kind->put_AllowMultipleValues(VARIANT_TRUE));
    ASSERT_OK(kind->put_DefaultValues(values({"Province", "Community"})));
    const auto rank = parameter("Rank", "rank", hxFieldValueTypeInt32sField);
    ASSERT_OK(rank->put_ValueRangeKind(hxValueRangeKindRange));
    // This parameter already has its value, so it must not be asked for. It stands between the
    // other two to show that leaving it out does not upset their order.
    const auto fixed = parameter("Country", "country", hxFieldValueTypeStringField, {"ES"});
    const Roads roads = storePlaces(places(database->connection(), {kind, fixed, rank}));

    // Keeps the filled groups beyond the callback, because answerAgain changes them and hands them
    // in again.
    CComPtr<IPromptGroups> answers;
    const auto asked = roads.answerBoth([&](IPromptGroups* groups) {
        answer(groups, "Kind", {"Province", "Community"});
        answerRange(groups, "Rank", "2", "3");
        answers = groups;
    });
    EXPECT_THAT(asked, testing::ElementsAre("Parameter:Kind;stringField;;", "Parameter:Rank;int32sField;;"));
    // Ranks 2 to 3 take in Soria and Aragón, one of each kind; Teruel has rank 1 and falls out.
    roads.expectRegions({{"Soria"}, {"Aragón"}});

    const auto answerAgain = [&](std::initializer_list<std::string_view> kinds) {
        answer(answers, "Kind", kinds);
        EXPECT_OK(roads.report->SetMissingInfo(answers));
        EXPECT_OK(roads.stored->SetMissingInfo(answers));
    };
    answerAgain({"Province"});
    roads.expectRegions({{"Soria"}});
    // An empty answer counts as no answer: both roads must go back to asking, and for the same
    // groups as at first.
    answerAgain({});
    EXPECT_EQ(roads.answerBoth([](IPromptGroups*) {}), asked);
}

TEST_P(BothRoads, ReportAnAnswerThatCannotBeUsedAndAskForItAgain) {
    // Rank takes any text, so only the engine can tell that one does not suit its column.
    const Roads roads =
        storePlaces(places(database->connection(), {parameter("Kind", "kind"), parameter("Rank", "rank"),
                                                    parameter("Size", "rank", hxFieldValueTypeInt32sField)}));
    // These good answers stay unchanged throughout. The group numbers in the cases are positions
    // in them: 0 is Kind, 1 is Rank, 2 is Size.
    CComPtr<IPromptGroups> answers;
    roads.answerBoth([&](IPromptGroups* groups) {
        answer(groups, "Kind", "Province");
        answer(groups, "Rank", "2");
        answer(groups, "Size", "2");
        answers = groups;
    });

    // Size is declared as a number, so "abc" is refused as such. Rank and Kind are not, so their
    // bad values are only found unsuitable later. The length given with "a\0b" keeps the text from
    // ending at its zero character.
    const struct {
        LONG group;
        std::string prompt, bad, reason, good;
    } cases[] = {
        {2, "Size", "abc", "not a number", "2"},
        {1, "Rank", "abc", "does not suit", "2"},
        {1, "Rank", "abc", "does not suit", "2"},  // The same mistake is reported again.
        {0, "Kind", std::string("a\0b", 3), "does not suit", "Province"},
    };
    for (ILOVDataSource* list : {roads.report.get(), roads.stored.get()}) {
        for (const auto& [group, prompt, bad, reason, good] : cases) {
            SCOPED_TRACE(prompt + (list == roads.report.get() ? ", report" : ", stored"));
            // Sends a single group, cloned from the good answers, with only this prompt's text
            // replaced. The data source has to combine it with the answers it already holds.
            const auto reply = [&, &group = group, &prompt = prompt](std::string_view text) {
                const auto one = create<IPromptGroups>(CLSID_PromptGroups);
                throwIfFailed(one->Add(get(items(answers).at(group), &IPromptGroup::Clone, VARIANT_TRUE)));
                answer(one, prompt, text);
                throwIfFailed(list->SetMissingInfo(one));
            };
            reply(bad);
            EXPECT_TRUE(FAILED(tryValues(list)));
            EXPECT_THAT(takeErrorDescription(), HasSubstr(reason));
            // The reason is given once. After that the list asks again, and goes on asking however
            // often it is called.
            for (int call = 0; call < 2; ++call) EXPECT_HR(tryValues(list), kMissingInformation);

            // The other answers still stand.
            reply(good);
            // Province with rank 2 is Soria, which comes out only if all three answers are in
            // force.
            EXPECT_EQ(valuesOf(list, spain(), {"region"}), (Rows{{"Soria"}}));
        }
    }
}

TEST_P(BothRoads, ASavedAndReloadedDataSourceGivesTheSameRows) {
    registerComponents({"msxml"});
    const Roads roads = storePlaces(places(database->connection()));
    // Saves the data source to XML and builds a new one from it. Loading uses a context of its
    // own, which needs the creator to make the nested objects.
    const auto reload = [](ILOVDataSource* list) {
        const CComBSTR xml = SaveToXmlString(query<IXmlSerializable>(list), serializationContext());
        const auto creator = create<IXmlObjectCreator>(CLSID_XmlObjectCreator);
        const auto loading = serializationContext();
        throwIfFailed(loading->put_ObjectCreator(creator));
        return query<ILOVDataSource>(CreateFromXmlString(xml, creator, loading));
    };
    // The first reload copies data sources that have not been read yet, the last one copies them
    // after use. The originals are read in between, to show that saving did not disturb them.
    Roads{reload(roads.report), reload(roads.stored)}.expectRegions(kSpanishRegions);
    roads.expectRegions(kSpanishRegions);
    Roads{reload(roads.report), reload(roads.stored)}.expectRegions(kSpanishRegions);
}

TEST_P(BothRoads, ALongListComesWholeOrUpToTheLimit) {
    // No limit has been set here, and the list stops at 1000 of its 20000 rows. EXPECT_TRUE with
    // == keeps a failure from printing thousands of rows.
    EXPECT_TRUE(valuesOf(storeNumbers(*database), nullptr, {"id"}) == numbersUpTo(1000));
    // A setting of 0 lifts the limit, and 20000 equals the table's size exactly. Each round takes
    // a new data source after the setting is in place.
    for (const auto& [setting, count] : {std::pair{u"0", 20000}, {u"5000", 5000}, {u"4096", 4096}, {u"20000", 20000}}) {
        const auto limit = limitOf(setting);
        EXPECT_TRUE(valuesOf(repository.list("numbers"), nullptr, {"id"}) == numbersUpTo(count)) << count;
    }
}

TEST_P(BothRoads, EndAlikeButTheLimitIsForEachPathOnOneAndForTheWholeListOnTheOther) {
    const struct {
        std::u16string_view limit;
        std::vector<Value> countries;
        // With limit 3, Spain and Côte d'Ivoire give the report 3 + 1 = 4 rows, while the stored
        // list stops at 3. With limit 2 and Spain named twice, the report gives 1 + 2 + 2 = 5 and
        // the stored list 2.
        LONG fromReport, fromStored;
    } cases[] = {
        {u"3", {"Atlantis"}, 0, 0},
        {u"3", {"Spain"}, 3, 3},
        {u"2", {"Spain"}, 2, 2},
        {u"4", {"Spain", "Atlantis", "Côte d'Ivoire"}, 4, 4},
        {u"3", {"Spain", "Côte d'Ivoire"}, 4, 3},
        {u"2", {"Côte d'Ivoire", "Spain", "Spain"}, 5, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        const auto limit = limitOf(each.limit);
        const Roads roads = storePlaces(places(database->connection()));
        const auto read = [&](ILOVDataSource* list, LONG count) {
            const auto cursor =
                get(list, &ILOVDataSource::GetValues, context({{"name", each.countries}}), names({"region"}));
            auto rows = typedRowsOf(cursor);
            EXPECT_EQ(std::ssize(rows), count);
            // At the end, the record number is zero only for a list that had no rows.
            EXPECT_EQ(get(cursor, &IOHXCursor::get_CurrentRecordNumber) == 0, count == 0);
            // Moving on from the end must answer false again, not fail.
            EXPECT_FALSE(get(cursor, &IOHXCursor::MoveNext));
            // Cuts the report's rows down to the length of the stored list, so that the two can be
            // compared: the shorter list must be the beginning of the longer one.
            rows.resize(each.fromStored);
            return rows;
        };
        EXPECT_EQ(read(roads.stored, each.fromStored), read(roads.report, each.fromReport));
    }
}

TEST_F(RepositoryRoad, ALogonIsAskedForUntilItIsRightAndThenTheParameters) {
    const PostgresDatabase database(kPlaces);
    const auto logon = database.connection();
    // The password is spoilt before the definition is stored, so both roads start from a logon
    // that the database refuses.
    ASSERT_OK(logon->put_Password(bstr("stale")));
    const Roads roads = storePlaces(places(logon, {parameter("Kind", "kind")}));
    const std::string password = toUtf8(PostgresDatabase::kPassword);

    // The password is now right but the user is not. Only the logon may be asked for: a Parameter
    // group here would break the expectation below.
    const auto asked = roads.answerBoth([&](IPromptGroups* groups) {
        answer(groups, "User Name", "stranger");
        answer(groups, "Password", password);
    });
    EXPECT_THAT(asked, testing::ElementsAre(testing::StartsWith("Logon:")));
    roads.answerBoth([&](IPromptGroups* groups) {
        answer(groups, "User Name", toUtf8(PostgresDatabase::kUser));
        answer(groups, "Password", password);
    });
    // The parameter is asked for only now that the logon has been accepted.
    roads.answerBoth([](IPromptGroups* groups) { answer(groups, "Kind", "Community"); });
    roads.expectRegions({{"Aragón"}});

    // The answers are the data source's: they reach the next server, and no other data source.
    EXPECT_HR(tryValues(repository.list("places")), kMissingInformation);
    // The new server knows nothing of the earlier answers, so each data source has to supply its
    // logon and its parameter again without asking.
    world.killServers();
    roads.expectRegions({{"Aragón"}});

    // Both secrets were used above, and neither may show up in the log.
    EXPECT_THAT(log.text(), Not(HasSubstr(password)));
    EXPECT_THAT(log.text(), Not(HasSubstr(toUtf8(repository.token().view()))));
}

TEST_F(RepositoryRoad, AfterTheServerIsKilledEveryDataSourceRecoversAndAnOpenCursorFails) {
    const SqliteDatabase database(kPlaces);
    // Without a limit the cursors opened below have 20000 rows ahead of them, so they still need
    // the server when it is killed.
    const auto noLimit = limitOf(u"0");
    const auto numbers = storeNumbers(database);
    const auto regions = storePlaces(places(database.connection())).stored;
    const auto other = repository.list("numbers");
    EXPECT_EQ(valuesOf(regions, spain(), {"region"}), kSpanishRegions);
    // Two cursors of the same server: one is read while no new server has been started, the other
    // once a new one is running.
    const auto readBeforeRestart = get(numbers, &ILOVDataSource::GetValues, nullptr, names({"id"}));
    const auto readAfterRestart = get(other, &ILOVDataSource::GetValues, nullptr, names({"id"}));

    const pid_t killed = world.server();
    world.killServers();
    EXPECT_HR(readOn(readBeforeRestart), E_FAIL);
    EXPECT_EQ(valuesOf(regions, spain(), {"region"}), kSpanishRegions);
    const pid_t restarted = world.server();
    EXPECT_NE(restarted, killed);

    // A new server is up, yet a cursor of the old one must fail and not carry on with rows from
    // elsewhere.
    EXPECT_HR(readOn(readAfterRestart), E_FAIL);
    EXPECT_TRUE(valuesOf(numbers, nullptr, {"id"}) == numbersUpTo(20000));
    EXPECT_TRUE(valuesOf(other, nullptr, {"id"}) == numbersUpTo(20000));
    EXPECT_HR(readOn(readAfterRestart), E_FAIL);
    // All the data sources recovered on the one new server; none of them started another.
    EXPECT_EQ(world.server(), restarted);
}

TEST_F(RepositoryRoad, AnOpenCursorDoesNotKeepAServerThatIsToldToStop) {
    const SqliteDatabase database(kPlaces);
    const auto noLimit = limitOf(u"0");
    const auto numbers = storeNumbers(database);
    const auto cursor = get(numbers, &ILOVDataSource::GetValues, nullptr, names({"id"}));

    // Tells the server to stop through its own interface, found by the reference in its file,
    // whereas the test above kills the process.
    connectTo(readFile(world.iorFile()))->shutdownServer();
    EXPECT_TRUE(eventually([&] { return world.servers().empty(); }, std::chrono::seconds(4)));
    EXPECT_HR(readOn(cursor), E_FAIL);
}

TEST_F(RepositoryRoad, ADatabaseThatStopsInMidListFailsTheCursor) {
    PostgresDatabase database(kPlaces);
    const auto noLimit = limitOf(u"0");
    const auto numbers = storeNumbers(database);
    const auto cursor = get(numbers, &ILOVDataSource::GetValues, nullptr, names({"id"}));
    // The cursor is open with rows still to come, so reading on must meet the stopped database.
    database.stop();
    EXPECT_HR(readOn(cursor), E_FAIL);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("getNextRowset"));

    database.start();
    // The same data source reads the whole list again once the database is back, with no new
    // answers.
    EXPECT_TRUE(valuesOf(numbers, nullptr, {"id"}) == numbersUpTo(20000));
}

TEST_F(RepositoryRoad, DataSourcesOnManyThreadsEachGetTheirOwnRows) {
    const SqliteDatabase database(kPlaces);
    const auto noLimit = limitOf(u"0");
    // The id parameter lets each thread's data source ask for a different range of the same stored
    // list.
    repository.store("numbers",
                     queryDefinition({table(database.connection(), "number", "n",
                                            {parameter("id", "id", hxFieldValueTypeInt32sField)})}),
                     schema({{{"id", "n.id"}}}));

    // Declared last, so that leaving the test joins the threads before the limit, the database and
    // the fixture go away.
    std::vector<std::jthread> threads;
    for (int last = 9000; last < 9004; ++last) {
        // last is captured by value because the loop changes it while the threads run. The ranges
        // end at 9000 to 9003, so rows handed to the wrong thread show up as a wrong length.
        threads.emplace_back([&, last] {
            const auto list = repository.list("numbers");
            // A failed ASSERT leaves only this thread's function; the other threads run on.
            ASSERT_HR(tryValues(list, "id"), kMissingInformation);
            const auto answers = get(get(list, &ILOVDataSource::GetMissingInfo), &IPromptGroups::Clone, VARIANT_TRUE);
            answerRange(answers, "id", "1", std::to_string(last));
            ASSERT_OK(list->SetMissingInfo(answers));
            for (int round = 0; round < 3; ++round) {
                EXPECT_OK(tryValues(list, "id"));  // Left unread, with a read-ahead under way.
                EXPECT_TRUE(valuesOf(list, nullptr, {"id"}) == numbersUpTo(last));
            }
        });
    }
}

TEST_F(RepositoryRoad, GetReportDataGivesTheRowsUnderAPathAndTheServantChecksItsToken) {
    const SqliteDatabase database(kPlaces);
    storePlaces(places(database.connection()));
    const auto source = create<IReportDataSource>(CLSID_VELOVDataSource);
    CComPtr<IOHXRowsetCursor> cursor;
    // The path "/name[Spain]" does here what the context from spain() does in the other tests.
    const auto ask = [&](const CComBSTR& token, const char* cuid) {
        return source->GetReportData(token, bstr(cuid), bstr("/name[Spain]"), bstr("region"), cursor.put());
    };

    EXPECT_HR(ask(bstr("guess"), "places"), E_FAIL);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("did not issue this token"));
    EXPECT_HR(ask(repository.token(), "nowhere"), E_FAIL);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("no list \"nowhere\""));
    ASSERT_OK(ask(repository.token(), "places"));
    EXPECT_EQ(rowsOf(cursor), kSpanishRegions);
}

TEST_F(RepositoryRoad, AFieldShowsTheColumnThatBearsItsNameExactlyWhateverTheCaseOfItsAlias) {
    // PostgreSQL folds unquoted names to lower case, so "Name" and name are two columns. Their
    // values differ so that a mix-up shows: name has the distinct values l1, l2, u1 and u2, but
    // "Name" has no l2. Likewise name = 'l1' gives codes a and d, while "Name" would give c and d.
    const auto database = openDatabase(DatabaseKind::PostgreSQL, R"(
        CREATE TABLE t ("Name" TEXT, name TEXT, code TEXT);
        INSERT INTO t VALUES ('u1', 'l1', 'a'), ('u2', 'l2', 'b'), ('l1', 'u1', 'c'), ('l1', 'l1', 'd'),
                             ('u1', 'u2', 'e'))");
    const auto definition = [&] { return queryDefinition({table(database->connection(), "t")}); };
    // The alias is written T here although the table is t, while the column keeps its exact case.
    const auto levels = [] { return schema({{{"name", "T.name"}}, {{"code", "t.code"}}}); };
    repository.store("cased", definition(), levels());
    // The expected rows come from the database itself, so they follow its own sort order.
    const Rows names = database->run("SELECT DISTINCT name FROM t ORDER BY 1");
    const Rows codes = database->run("SELECT code FROM t WHERE name = 'l1' ORDER BY 1");

    const Roads roads{reportList(definition(), levels()), repository.list("cased")};
    for (const auto& list : {roads.report, roads.stored}) {
        EXPECT_EQ(valuesOf(list, nullptr, {"name"}), names);
        EXPECT_EQ(valuesOf(list, context({{"name", {"l1"}}}), {"code"}), codes);
    }

    const auto source = create<IReportDataSource>(CLSID_VELOVDataSource);
    const auto reportData = [&](const char* path, const char* field) {
        CComPtr<IOHXRowsetCursor> cursor;
        throwIfFailed(source->GetReportData(repository.token(), bstr("cased"), bstr(path), bstr(field), cursor.put()));
        return rowsOf(cursor);
    };
    // An empty path stands for the top level of the list.
    EXPECT_EQ(reportData("", "name"), names);
    EXPECT_EQ(reportData("/name[l1]", "code"), codes);
}

TEST_F(RepositoryRoad, BadInputIsDescribedAndHarmsNoOtherList) {
    const SqliteDatabase database(kPlaces);
    // This list is read before and after all the failures, to show that they leave it working.
    const auto good = storePlaces(places(database.connection())).stored;
    EXPECT_EQ(valuesOf(good, spain(), {"region"}), kSpanishRegions);

    // Both are stored whole and then damaged in the repository file below: one loses its name
    // property, the other gets a query that cannot be read.
    for (const char* cuid : {"nameless", "garbled"}) {
        repository.store(cuid, places(database.connection()), placeLevels());
    }
    // region has no column gone. The cases ask for name only, so a bad column at a deeper level
    // fails the first level too.
    repository.store("stale", places(database.connection()), schema({{{"name", "c.name"}}, {{"gone", "r.gone"}}}));
    repository::Connection(repository.file()).execute(R"(
        DELETE FROM properties WHERE object = 'nameless' AND path = 'KP_NAME';
        UPDATE lists SET query = 'x' WHERE cuid = 'garbled')");
    // The cuid is right and only the token is replaced, so the refusal can only come from the
    // token.
    const auto stranger = repository.list("places");
    ASSERT_OK(stranger->put_EnterpriseToken(bstr("guess")));

    const std::tuple<CComPtr<ILOVDataSource>, HRESULT, const char*> cases[] = {
        {stranger, E_ACCESSDENIED, "did not issue this token"},
        {repository.list("nowhere"), DISP_E_BADINDEX, "'nowhere'"},
        {repository.list("x' OR '1'='1"), DISP_E_BADINDEX, "found 0 objects"},
        {repository.list("nameless"), DISP_E_BADINDEX, "has no property KP_NAME"},
        {repository.list("garbled"), E_FAIL, "Cannot read the list's stored query"},
        {repository.list("stale"), E_UNEXPECTED, "{r.gone}"},
    };
    for (const auto& [list, result, reason] : cases) {
        EXPECT_HR(tryValues(list), result) << reason;
        EXPECT_THAT(takeErrorDescription(), HasSubstr(reason));
    }

    CComPtr<IOHXCursor> cursor;
    // The context names Planet, which is no level of the list. The error has to quote the value
    // and list the levels that do exist.
    EXPECT_HR(good->GetValues(context({{"Planet", {"Mars"}}}), names({"region"}), cursor.put()), E_UNEXPECTED);
    EXPECT_THAT(takeErrorDescription(),
                HasSubstr("\"[Mars]\" names no level of the list: a node of the context names no "
                          "level. The list's levels show the fields \"name\", \"region\""));

    // Has a definition but was never given a token, unlike the data sources that the repository
    // helper hands out.
    const auto tokenless = create<ILOVDataSource>(CLSID_VELOVDataSource);
    ASSERT_OK(tokenless->put_Definition(CComVariant(bstr("places"))));
    EXPECT_HR(tryValues(tokenless), E_POINTER);
    EXPECT_THAT(log.text(), HasSubstr("NULL Pointer@getEnterpriseSessionFromEnterpriseToken"));

    EXPECT_EQ(valuesOf(good, spain(), {"region"}), kSpanishRegions);
}

}  // namespace
}  // namespace hxlov::test
