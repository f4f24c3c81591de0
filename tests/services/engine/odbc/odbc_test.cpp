/*
 * Opens ODBC connections to PostgreSQL and SQLite databases that the tests create themselves, and
 * checks how each attempt ends. Most tests go through connect(), which reports a failed attempt as
 * an HRESULT, so that a refused logon, a bad argument and another database failure can be told
 * apart. The rest is checked outside that result: files on disk, connections from several threads,
 * and the encoding of fetched text.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "hxlov/results.h"
#include "odbc/statement.h"
#include "support/com.h"
#include "support/world.h"

namespace hxlov::test {
namespace {

using odbc::Logon;
using testing::HasSubstr;
using testing::Not;

class Odbc : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxengine"}); }
};

// The connection lives only inside the lambda, so it is gone again before the result comes back.
HRESULT connect(const Logon& logon) {
    return comMethod([&] { const odbc::Connection connection(logon); });
}

TEST_F(Odbc, TellsARefusedLogonFromEveryOtherFailure) {
    PostgresDatabase database;
    const Logon good = odbc::logonOf(database.connection());
    EXPECT_OK(connect(good));

    // Some pairs hold text that would change a connection string if pasted in raw: "x};PWD={"
    // would close a braced value and start a second password, and ";Port=1" would add an
    // attribute. The embedded null must not cut the password down to its valid first part.
    const std::pair<std::string, std::string> refused[] = {
        {good.user, ""},
        {good.user, "wrong"},
        {good.user, good.password + '\0' + "more"},
        {good.user, "x};PWD={" + good.password},
        {"stranger", good.password},
        {good.user + ";Port=1", good.password},
        {"", ""},
    };
    for (const auto& [user, password] : refused) {
        EXPECT_HR(connect({good.address, user, password}), kLogonFailed) << user << ' ' << password;
    }

    // The server repeats the user's name, and people do type a password there.
    EXPECT_HR(connect({good.address, "hunter2", "hunter2"}), kLogonFailed);
    // Both halves matter: the reason stays readable, while the name, here equal to the password,
    // is left out.
    EXPECT_THAT(takeErrorDescription(), AllOf(HasSubstr("authentication failed"), Not(HasSubstr("hunter2"))));

    // The credentials stay valid from here on, so an absent database and a stopped server must
    // give the general error. The stop comes last because nothing can connect after it.
    Logon elsewhere = good;
    elsewhere.address.database = "absent";
    EXPECT_HR(connect(elsewhere), kDatabaseError);
    database.stop();
    EXPECT_HR(connect(good), kDatabaseError);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("Connection refused"));
}

TEST_F(Odbc, NoValueCanLoadALibraryCreateAFileOrAddAnAttribute) {
    const SqliteDatabase database("CREATE TABLE t (a)");
    const std::string file = database.file();
    const std::string absent = makeFolder() / "absent.db";
    // The first field is the driver and the last the database. An unknown driver name ends in
    // kDatabaseError, even one that tries to close its brace, and so does a database that does not
    // exist yet. An empty database, or a semicolon in a field after the driver, gives
    // E_INVALIDARG.
    const std::pair<odbc::Address, HRESULT> cases[] = {
        {{"SQLite3", "", "", file}, S_OK},
        {{"libsqlite3odbc.so", "", "", file}, kDatabaseError},
        {{"SQLite3};LoadExt={x", "", "", file}, kDatabaseError},
        {{"", "", "", file}, kDatabaseError},
        {{"SQLite3", "", "", absent}, kDatabaseError},
        {{"SQLite3", "", "", "file:" + absent + "?mode=rwc"}, kDatabaseError},
        {{"SQLite3", "", "", ":memory:"}, kDatabaseError},
        {{"SQLite3", "", "", ""}, E_INVALIDARG},
        {{"SQLite3", "", "", file + ";Tracefile=" + absent}, E_INVALIDARG},
        {{"PostgreSQL Unicode", "localhost;CommLog=1", "", "db"}, E_INVALIDARG},
        {{"PostgreSQL Unicode", "localhost", "1;Debug=1", "db"}, E_INVALIDARG},
        {{"PostgreSQL Unicode", "localhost", "", "passfile=/etc/passwd"}, E_INVALIDARG},
    };
    for (const auto& [address, result] : cases) {
        EXPECT_HR(connect({address, "", ""}), result) << address.driver << ' ' << address.database;
    }
    // An error code alone would not show this: a driver could create the file and fail afterwards.
    // Three of the cases name this path.
    EXPECT_FALSE(std::filesystem::exists(absent));
}

// PostgreSQL's driver sets the locale as it connects, and reads back a name that a second connection frees.
TEST_F(Odbc, ConnectsToPostgresFromManyThreadsAtOnce) {
    const PostgresDatabase database;
    const Logon logon = odbc::logonOf(database.connection());
    constexpr int kThreads = 8;
    constexpr int kConnections = 10;
    std::atomic<int> opened = 0;
    {
        // A jthread joins when destroyed, so the end of this block waits for all threads before
        // the count is read.
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&] {
                // The comparison adds 1 or 0, so eight threads with ten connections each must
                // reach 80.
                for (int connection = 0; connection < kConnections; ++connection) opened += connect(logon) == S_OK;
            });
        }
    }
    EXPECT_EQ(opened, kThreads * kConnections);
}

TEST_F(Odbc, LeavesNoLogOfThePostgresDriverBehind) {
    const PostgresDatabase database;
    EXPECT_OK(connect(odbc::logonOf(database.connection())));
    const std::string ending = std::to_string(getpid()) + ".log";
    for (const auto& file : std::filesystem::directory_iterator("/tmp")) {
        const std::string name = file.path().filename();
        EXPECT_FALSE(name.starts_with("psqlodbc") && name.ends_with(ending)) << name;
    }
}

TEST_F(Odbc, SpeaksUtf8ToADatabaseOfAnotherEncodingThroughEitherDriver) {
    const ScopedVariable notUtf8("LC_ALL", "C");
    // PostgreSQL lets a new database differ in encoding from its template only when that template
    // is template0.
    const PostgresDatabase database("CREATE DATABASE latin ENCODING 'LATIN1' TEMPLATE template0");
    Logon logon = odbc::logonOf(database.connection());
    logon.address.database = "latin";
    for (const char* driver : {"PostgreSQL Unicode", "PostgreSQL ANSI"}) {
        logon.address.driver = driver;
        const odbc::Connection connection(logon);
        // The first column brings an é from the server and the parameter sends one to it. A length
        // of 1 proves that it arrived as one character, since its two UTF-8 bytes taken as LATIN1
        // would count as 2.
        odbc::Statement row(connection, {"SELECT chr(233), length(?)", {"\u00e9"}});
        ASSERT_TRUE(row.fetch());
        EXPECT_EQ(row.text(0), "\u00e9") << driver;
        EXPECT_EQ(row.text(1), "1") << driver;
    }
}

}  // namespace
}  // namespace hxlov::test
