/*
 * Checks what reports on live test databases give back when their rowsets are read: which distinct
 * values come, in what order, under which path of segments, and which error answers a bad request.
 * A test opens a database from an SQL script, chains table and level on a TestReport to build the
 * report, then compares the rows with literals or with the database's own answer. The Reading
 * suite runs for each kind of database, while the other tests pick the one whose behaviour they
 * rest on. An error's description is taken right after the call that failed.
 */
#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "test_report.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using Reading = EngineOnEachDatabase;
using Connections = EngineOnOneDatabase;
using Naming = EngineOnOneDatabase;

// More records than a table here holds, so a Read with this bound ends by its byte bound, by the
// end of the rows or by an error.
constexpr LONG kPlenty = 1'000'000;

// The two Lugo/LU rows differ only in secret, which the reports do not show, so they must collapse
// into one. Lugo/LG differs in a shown column and must stay. Atlantis has a NULL country.
constexpr const char* kPlaces = R"(
    CREATE TABLE p (country TEXT, kind TEXT, name TEXT, code TEXT, secret TEXT);
    INSERT INTO p VALUES ('ES', 'City', 'Ceuta', 'CE', 's'), ('ES', 'Province', 'Lugo', 'LU', 's'),
        ('ES', 'Province', 'Lugo', 'LU', 't'), ('ES', 'Province', 'Lugo', 'LG', 's'),
        ('IT', 'Province', 'Lodi', 'LO', 's'), (NULL, 'Province', 'Atlantis', 'AT', 's'))";

// The script ends in a semicolon because some tests append statements of their own to it.
constexpr const char* kNumbers = R"(
    CREATE TABLE n (part TEXT, i INTEGER);
    INSERT INTO n WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 20000) SELECT 'a', i FROM s;
    CREATE INDEX by_part ON n (part, i);)";

// Part is the outer level and i the inner one, so the path part[a] leads to the numbers 1 to 20000
// in ascending order.
TestReport numbers(const Database& database) {
    return TestReport(database).table("n").level({"n.part"}).level({"n.i"});
}

/// The result of a Read, and how many records came.
std::pair<HRESULT, LONG> read(IRowsetReader* reader, LONG maxRecords, LONG maxBytes = 100 * kPlenty) {
    CComPtr<IOHXRecordBatch> batch;
    const HRESULT hr = reader->Read(maxRecords, maxBytes, batch.put());
    // A count of -1 means that no batch came at all, which an empty batch with its count of 0 must
    // not be mistaken for.
    return {hr, batch ? get(batch, &IOHXRecordBatch::get_RecordCount) : -1};
}

TEST_P(Reading, ARowsetHasTheDistinctValuesOfOneLevelUnderThePath) {
    const auto database = openDatabase(GetParam(), kPlaces);
    TestReport report(*database);
    report.table("p").level({"p.country"}).level({"p.kind"}).level({"p.name", "p.code"}, hxSortDescending);

    // Two segments of one level are alternatives, and different levels narrow each other. Names
    // run downwards, yet within Lugo the code LG comes before LU.
    EXPECT_EQ(report.rows({"p.name", "p.code"}, {"country[ES]", "country[IT]", "kind[Province]"}),
              (Rows{{"Lugo", "LG"}, {"Lugo", "LU"}, {"Lodi", "LO"}}));
    // The star also lets the NULL country through, which is how Atlantis gets in. With the name
    // alone asked for, the two Lugo records become one.
    EXPECT_EQ(report.rows({"p.name"}, {"country[IT]", "country[*]", "kind[Province]"}),
              column({"Lugo", "Lodi", "Atlantis"}));
    // A path may skip levels: this one says nothing of the country.
    EXPECT_EQ(report.rows({"NAME", "code"}, {"kind[City]"}), (Rows{{"Ceuta", "CE"}}));
    EXPECT_EQ(report.rows({"code"}, {"country[IT]"}), column({"LO"}));

    // Refused are no column at all, an unknown one, one that the table has but no level shows,
    // alone or beside a good one, and two columns from different levels.
    for (const Texts& columns : {Texts{}, {"p.absent"}, {"p.secret"}, {"p.name", "p.secret"}, {"p.kind", "p.code"}}) {
        EXPECT_HR(report.attempt(columns), E_INVALIDARG) << testing::PrintToString(columns);
    }
    EXPECT_HR(report.attempt({"p.name"}, {"secret[s]"}), E_INVALIDARG);

    const auto options = create<IReportOptions>(CLSID_ReportOptions);
    // Without the limit, four names would come: Lugo, Lodi, Ceuta and Atlantis. Lugo counts once
    // although three rows hold it, so the limit applies to distinct values.
    ASSERT_OK(options->put_MaxRowsetRecords(2));
    ASSERT_OK(report->ModifyReportOptions(options));
    EXPECT_EQ(report.rows({"p.name"}), column({"Lugo", "Lodi"}));
}

TEST_P(Reading, ALevelTakesMoreAlternativesThanAnExpressionMayBeDeep) {
    // Each double is a range of its own. The table bears the name of the one that holds SQLite's bound values.
    const auto database = openDatabase(GetParam(), R"(
        CREATE TABLE hxlov_values (d DOUBLE PRECISION, i INTEGER);
        INSERT INTO hxlov_values VALUES (0.1, 1), (600.2, 2), (1200.1, 3))");
    Texts segments;
    // This makes 1201 alternatives, from 0.1 to 1200.1, above SQLite's default expression depth of
    // 1000. The row with 600.2 lies between 600.1 and 601.1 and must not be selected, while the
    // first and the last alternative each find their row.
    for (int whole = 0; whole <= 1200; ++whole) segments.push_back("d[" + std::to_string(whole) + ".1]");
    const TestReport report = TestReport(*database).table("hxlov_values", "t").level({"t.d"}).level({"t.i"});
    EXPECT_EQ(report.rows({"t.i"}, segments), column({"1", "3"}));
}

TEST_P(Reading, NamesAreOnlyEverNames) {
    const auto database = openDatabase(GetParam(), R"(
        CREATE TABLE "t""; DROP TABLE x; --" ("it's ? {d @ \" TEXT, "a.b ""é""" TEXT);
        INSERT INTO "t""; DROP TABLE x; --" VALUES ('k', 'v'), ('l', 'w'))");
    TestReport report(*database);
    // The script doubles the quotes inside its quoted names; here the same names stand plain, as
    // the report gets them. They hold quotes, a comment sign, a parameter mark and a brace, so
    // wrong quoting would break the statement or change its meaning.
    report.table("t\"; DROP TABLE x; --", "\"?").level({"\"?.it's ? {d @ \\"}).level({"\"?.a.b \"é\""});
    EXPECT_EQ(report.rows({"\"?.a.b \"é\""}, {"it's ? {d @ \\[l]"}), column({"w"}));

    // A missing table is found as soon as it is added, before anything is read.
    EXPECT_HR(comMethod([&] { report.table("absent"); }), kDatabaseError);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("absent"));
    // The report still knows the dropped column, so this time the failure comes from the database
    // during the read.
    database->run(R"(ALTER TABLE "t""; DROP TABLE x; --" DROP COLUMN "a.b ""é""")");
    EXPECT_HR(report.attempt({"\"?.a.b \"é\""}), kDatabaseError);
}

TEST_P(Reading, AReaderKeepsToItsBoundsAndOutlivesItsReport) {
    const auto database = openDatabase(GetParam(), kNumbers);
    // Optional, so that the report can be destroyed while its readers are still in use.
    std::optional report = numbers(*database);
    const auto all = report->open({"n.i"}, {"part[a]"});
    const auto limited = report->open({"n.i"}, {"part[a]"}, 7);
    // A path that selects nothing is no error: the batch comes, with no records in it.
    EXPECT_EQ(read(report->open({"n.i"}, {"part[b]"}), 5), std::pair(S_FALSE, 0));
    report.reset();

    EXPECT_EQ(read(limited, 5), std::pair(S_OK, 5));
    // The limit of 7 leaves 2 records after the first 5. S_FALSE arrives together with the last
    // records, not in a call after them.
    EXPECT_EQ(read(limited, 5), std::pair(S_FALSE, 2));
    // One byte is too little for a record, yet one comes, so a caller with a small bound still
    // gets ahead.
    EXPECT_EQ(read(all, kPlenty, 1), std::pair(S_OK, 1));
    EXPECT_EQ(rowsOf(get(all, &IRowsetReader::Read, 2, kPlenty)), column({"2", "3"}));
    // 1 + 2 + 19997 makes 20000, so this call is filled exactly and must already tell that the
    // rows have ended.
    EXPECT_EQ(read(all, 19'997), std::pair(S_FALSE, 19'997));
    EXPECT_EQ(read(all, 5), std::pair(S_FALSE, 0));
}

INSTANTIATE_TEST_SUITE_P(, Reading, kEveryDatabase, testing::PrintToStringParamName());

// For i = 9000 the view computes -9223372036854775807 - 1, the smallest 64-bit integer. Its
// absolute value does not fit in 64 bits, and SQLite fails on that row.
TEST_F(Connections, SqliteRowsStreamAndAFailureAmongThemIsNoEnd) {
    // Its 9000th row overflows, so only a statement that runs as it is read gives the rows before.
    const SqliteDatabase database(std::string(kNumbers) + R"(
        ALTER TABLE n RENAME TO stored;
        CREATE VIEW n AS SELECT * FROM stored WHERE abs(-9223372036854775807 - (i = 9000)) > 0)");
    const auto reader = numbers(database).open({"n.i"}, {"part[a]"});
    EXPECT_EQ(read(reader, 100), std::pair(S_OK, 100));
    // The second call must repeat the error: S_FALSE here would pass the cut rowset off as a
    // complete one. No batch comes either, although rows 101 to 8999 could be read.
    for (int call = 0; call < 2; ++call) {
        EXPECT_EQ(read(reader, kPlenty), std::pair(kDatabaseError, -1));
        EXPECT_THAT(takeErrorDescription(), HasSubstr("integer overflow"));
    }
}

TEST_F(Connections, OneServesAReportUntilTheServerDropsIt) {
    // The view shows the process that serves the asking connection, so equal values before and
    // after mean that the same connection was used.
    PostgresDatabase database(std::string(kNumbers) + "CREATE VIEW session AS SELECT pg_backend_pid() AS pid");
    const TestReport report = numbers(database).table("session").level({"session.pid"});
    const Rows session = report.rows({"session.pid"});
    // The reader is dropped with nearly all of its rows unread, and the connection must be fit for
    // the next query all the same.
    EXPECT_EQ(read(report.open({"n.i"}), 1), std::pair(S_OK, 1));
    EXPECT_EQ(report.rows({"session.pid"}), session);
    // A transaction left open would show as "idle in transaction" instead.
    EXPECT_EQ(database.run("SELECT state FROM pg_stat_activity WHERE pid = " + session.at(0).at(0)), column({"idle"}));

    // Opened while the server still runs, so that the loss strikes a reader already handed out.
    const auto reader = report.open({"n.i"});
    database.stop();
    EXPECT_EQ(read(reader, kPlenty), std::pair(kDatabaseError, -1));
    EXPECT_HR(report.attempt({"n.part"}), kDatabaseError);
    database.start();
    EXPECT_EQ(report.rows({"n.part"}), column({"a"}));

    // Dropped while idle, it is replaced without anybody noticing.
    database.stop();
    database.start();
    EXPECT_EQ(report.rows({"n.part"}), column({"a"}));
}

TEST_F(Connections, EachTableLogsOnAndAllLieInOneDatabase) {
    const PostgresDatabase database("CREATE TABLE a (v TEXT); CREATE SCHEMA other; CREATE TABLE other.b (v TEXT)");
    const auto controller = get(TestReport(database).table("a").document(), &IReportDocument::get_DatabaseController);
    const auto logon = database.connection();
    const auto second = table(logon, "b");
    ASSERT_OK(second->put_Owner(bstr("other")));

    // The first table is connected by now and second already has its logon. That AddTable fails
    // shows that the new table logs on by itself, with the password as it is at that moment.
    ASSERT_OK(logon->put_Password(nullptr));
    EXPECT_HR(controller->AddTable(second, CComVariant()), kLogonFailed);
    ASSERT_OK(logon->put_Password(CComBSTR(PostgresDatabase::kPassword)));
    EXPECT_OK(controller->AddTable(second, CComVariant()));

    const SqliteDatabase elsewhere("CREATE TABLE a (v TEXT)");
    // The alias c keeps this table from clashing with the a already in the report, so what is
    // refused is the other database.
    EXPECT_HR(controller->AddTable(table(elsewhere.connection(), "a", "c"), CComVariant()), E_INVALIDARG);
}

TEST_F(Naming, AFieldIsTheColumnThatBearsItsNameExactlyWhereThereIsOneAndItsAliasInAnyCase) {
    // The two rows hold l1 and u1 crosswise, so a mix-up of name and "Name" shows in each row.
    const PostgresDatabase database(R"(
        CREATE TABLE t ("Name" TEXT, name TEXT, code TEXT);
        INSERT INTO t VALUES ('u1', 'l1', 'a'), ('l1', 'u1', 'c'))");
    TestReport report(database);
    report.table("t").level({"t.code", "T.name", "T.Name"});

    const Rows shown = database.run(R"(SELECT code, name, "Name" FROM t ORDER BY 1)");
    EXPECT_EQ(report.rows({"T.code", "T.name", "T.Name"}), shown);
    EXPECT_EQ(report.rows({"code", "name", "Name"}), shown);
    // No column is called CODE exactly, so it falls back to code; name has an exact match and must
    // not pick "Name".
    EXPECT_EQ(report.rows({"CODE", "name"}, {"code[c]"}), database.run("SELECT code, name FROM t WHERE code = 'c'"));
}

TEST_F(Naming, AFormulaThatWritesColumnsOfTwoTablesIsRefused) {
    // Dots let {a.b.c} write the column b.c of the table a and the column c of the table a.b.
    const PostgresDatabase dotted(R"(CREATE TABLE q (k TEXT, "b.c" TEXT); CREATE TABLE p (k TEXT, c TEXT))");
    TestReport twoTables(dotted);
    twoTables.table("q", "a").table("p", "a.b");
    // With aliases a and a.b, the text a.b.c fits both tables, so the level is refused while it is
    // being built, not when it is read.
    EXPECT_HR(comMethod([&] { twoTables.level({"a.k", "a.b.c"}); }), E_INVALIDARG);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("{a.b.c} names columns of two tables"));
}

}  // namespace
}  // namespace hxlov::test
