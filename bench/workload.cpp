/*
 * Fills the tables, tells what they hold, and makes a reader for each road. The rows come from
 * SQL, while expectedTally derives the same values in C++, so that a reading can be compared with
 * them. For the baseline, the query is not written here but overheard: a list is opened on the
 * report road and read once to warm it, and the statement of its second reading goes to the plain
 * loop.
 */
#include "workload.h"

#include <sqlite3.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "baseline.h"
#include "com/calls.h"
#include "hxlov/rowsets.h"
#include "odbc/logon.h"

namespace hxlov::bench {
namespace {

constexpr std::u16string_view kOptionsKey = u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\DatabaseOptions\\LOV";

// Must agree with the SQL below. For 42 this gives "Item 0000042"; the SQL takes 10000042 and
// drops its first digit. The padding keeps the order of the texts that of the numbers, up to
// 9,999,999.
constexpr const char* kNameFormat = "Item %07d";
constexpr const char* kCodeFormat = "C%d";
// The same values of the number i, in SQL that both SQLite and PostgreSQL take.
constexpr const char* kNameSql = "'Item ' || substr(CAST(10000000 + i AS TEXT), 2)";
constexpr const char* kCodeSql = "'C' || i";

std::string tableName(int records) { return "items_" + std::to_string(records); }

CComPtr<ILOVField> levels() { return test::schema({{{"name", "items.name"}, {{"code", "items.code"}}}}); }

/// As a host reads a list.
Tally readValues(ILOVDataSource* list, IOHXStrings* names, Check check) {
    Tally tally(check);
    const auto cursor = get(list, &ILOVDataSource::GetValues, nullptr, names);
    for (throwIfFailed(cursor->MoveFirst()); !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext)) {
        const auto record = get(cursor, &IOHXCursor::get_CurrentRecord);
        for (const LONG column : {0, 1}) {
            const CComVariant value = get(record, &IOHXRecord::get_Item, column);
            // Checked before bstrVal is read, as a value of another type, such as a NULL, keeps no
            // string there.
            if (value.vt != VT_BSTR) throw std::runtime_error("A value is not a text");
            // The values are ASCII, so the wide characters here mix into the same digest as the
            // narrow ones of expectedTally.
            tally.add(viewOf(value.bstrVal));
        }
    }
    return tally;
}

Reader listReader(const CComPtr<ILOVDataSource>& list) {
    return [list, names = test::names({"name", "code"})](Check check) { return readValues(list, names, check); };
}

/// Notes the statements of every SQLite connection that this process opens while it lives, the ODBC driver's too.
/// Those connections must end before it does.
class StatementLog {
public:
    // Registers for the whole process: SQLite then calls watch for each connection that is opened
    // later, but not for those already open.
    StatementLog() { sqlite3_auto_extension(entryPoint()); }
    ~StatementLog() { sqlite3_cancel_auto_extension(entryPoint()); }

    /// Those since the last call.
    std::vector<std::string> take() const { return std::exchange(g_statements, {}); }

private:
    static int note(unsigned, void*, void*, void* sql) {
        // For this event SQLite passes the text of the statement last. It is copied, since the
        // text belongs to SQLite.
        g_statements.emplace_back(static_cast<const char*>(sql));
        return 0;
    }
    static int watch(sqlite3* connection, char**, const sqlite3_api_routines*) {
        return sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, note, nullptr);
    }
    static auto entryPoint() -> void (*)() { return reinterpret_cast<void (*)()>(watch); }

    // SQLite calls back plain functions without an object, so the list is shared by the process.
    static inline std::vector<std::string> g_statements;
};

}  // namespace

std::string nameOf(Road road) {
    constexpr const char* kNames[] = {"baseline", "report", "repository"};
    return kNames[static_cast<int>(road)];
}

void addTable(const test::Database& database, int records) {
    const std::string table = tableName(records);
    database.run("CREATE TABLE " + table + " (name VARCHAR(20) NOT NULL, code VARCHAR(10) NOT NULL)");
    // The recursion adds i + 1 while i is below the count, so 3 records give 1, 2 and 3.
    database.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(records) +
                 ") INSERT INTO " + table + " SELECT " + kNameSql + ", " + kCodeSql + " FROM n");
    database.run("CREATE UNIQUE INDEX " + table + "_in_order ON " + table + " (name, code)");
}

Tally expectedTally(int records, Check check) {
    Tally tally(check);
    char text[32];
    for (int number = 1; number <= records; ++number) {
        tally.add(std::string_view(text, std::snprintf(text, sizeof text, kNameFormat, number)));
        tally.add(std::string_view(text, std::snprintf(text, sizeof text, kCodeFormat, number)));
    }
    return tally;
}

// A Tally compares its Check too, so `expected` must have been made with the same `check`, or
// equal values would still be refused.
void readAndCheck(const Reader& reader, Check check, const Tally& expected) {
    if (reader(check) != expected) throw std::runtime_error("The values that were read are not those of the table");
}

Workload::Workload(std::filesystem::path database, const test::PostgresDatabase* postgres)
    : m_database(std::move(database)),
      m_postgres(postgres),
      m_noLimit(HKEY_CURRENT_USER, kOptionsKey, u"MaxRowsetRecords", u"0") {}

Reader Workload::reader(Road road, int records, DatabaseKind kind) const {
    if (road == Road::Baseline) {
        const odbc::Product product = kind == DatabaseKind::SQLite ? odbc::Product::SQLite : odbc::Product::PostgreSQL;
        return plainOdbcReader(odbc::connectionString(odbc::logonOf(logon(kind)), product), observedSql(records, kind));
    }
    if (road == Road::Report) return listReader(test::reportList(definition(records, kind), levels()));

    m_repository.store(tableName(records), definition(records, kind), levels());
    return listReader(m_repository.list(tableName(records)));
}

std::string Workload::observedSql(int records, DatabaseKind kind) const {
    return kind == DatabaseKind::SQLite ? observedSqliteSql(records) : observedPostgresSql(records);
}

std::string Workload::observedSqliteSql(int records) const {
    // Must come before the list, so that the list's connection is opened under watch and, by the
    // reverse order of destruction, the list is released first.
    const StatementLog log;
    const auto list = test::reportList(definition(records, DatabaseKind::SQLite), levels());
    const auto names = test::names({"name", "code"});
    get(list, &ILOVDataSource::GetValues, nullptr, names);
    log.take();  // The first call also looks the table up.

    get(list, &ILOVDataSource::GetValues, nullptr, names);
    const std::vector<std::string> statements = log.take();
    if (statements.size() != 1) throw std::runtime_error("A warm GetValues did not run exactly one statement");
    return statements.front();
}

/// The server writes down the statements of the sessions that begin while its user is so set. The report road keeps
/// its connection, and runs the query in a cursor of its own, which the plain loop has no need of.
std::string Workload::observedPostgresSql(int records) const {
    const auto list = test::reportList(definition(records, DatabaseKind::PostgreSQL), levels());
    const auto names = test::names({"name", "code"});
    // PostgreSQL applies a role's settings when a session begins, so this has to precede the first
    // GetValues, which connects.
    m_postgres->run("ALTER ROLE CURRENT_USER SET log_statement = 'all'");
    get(list, &ILOVDataSource::GetValues, nullptr, names);  // Also connects, and looks the table up.

    // What the server has logged until now belongs to the warm-up; only what follows is searched.
    const std::size_t start = m_postgres->log().size();
    get(list, &ILOVDataSource::GetValues, nullptr, names);
    const std::string log = m_postgres->log().substr(start);
    m_postgres->run("ALTER ROLE CURRENT_USER RESET log_statement");

    std::vector<std::string> queries;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // Cuts off whatever precedes the query on its line: "LOG:  statement: DECLARE c CURSOR FOR
        // SELECT a FROM b" would leave "SELECT a FROM b".
        const std::size_t query = line.find("SELECT ");
        if (line.find("LOG:  ") != std::string::npos && query != std::string::npos)
            queries.push_back(line.substr(query));
    }
    if (queries.size() != 1) throw std::runtime_error("A warm GetValues did not run exactly one query:\n" + log);
    return queries.front();
}

CComPtr<IOHXConnectionInfo> Workload::logon(DatabaseKind kind) const {
    if (kind == DatabaseKind::PostgreSQL) return m_postgres->connection();
    return test::connectionInfo({.driver = "SQLite3", .database = m_database});
}

CComPtr<IQueryDefinition> Workload::definition(int records, DatabaseKind kind) const {
    // Each table goes by the name "items", whatever its length, so the fields of levels() fit them
    // all.
    return test::queryDefinition({test::table(logon(kind), tableName(records), "items")});
}

}  // namespace hxlov::bench
