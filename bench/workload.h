// The data, and the three ways to read it. Failures are thrown.
//
// For each length there is one SQLite table of two short text columns, with an index that yields the rows in order.
// So the database does as little as it can, and whatever hxlov adds shows in full. A PostgreSQL database may hold some
// of the same tables, for the report road and the plain loop.

#pragma once

#include <filesystem>

#include "databases/postgres_database.h"
#include "repository_support/scoped_repository.h"
#include "server_support/server_world.h"
#include "tally.h"

namespace hxlov::bench {

enum class Road { Baseline, Report, Repository };

using test::DatabaseKind;

std::string nameOf(Road road);

void addTable(const test::Database& database, int records);

/// What a reader of that table must see.
Tally expectedTally(int records, Check check);

/// Throws unless `reader` sees that.
void readAndCheck(const Reader& reader, Check check, const Tally& expected);

/// A private installation without a limit on records, whose lists lie in the SQLite file `database`, and in `postgres`
/// when one is given. It must outlive its readers.
class Workload {
public:
    explicit Workload(std::filesystem::path database, const test::PostgresDatabase* postgres = nullptr);

    /// A reader with a data source, or a connection, of its own.
    Reader reader(Road road, int records, DatabaseKind kind = DatabaseKind::SQLite) const;

    /// The query that reaches the database when the list is asked for.
    std::string observedSql(int records, DatabaseKind kind = DatabaseKind::SQLite) const;

    /// Once the repository road has been read.
    pid_t server() const { return m_servers.server(); }

private:
    std::string observedSqliteSql(int records) const;
    std::string observedPostgresSql(int records) const;
    CComPtr<IOHXConnectionInfo> logon(DatabaseKind kind) const;
    CComPtr<IQueryDefinition> definition(int records, DatabaseKind kind) const;

    std::filesystem::path m_database;
    const test::PostgresDatabase* m_postgres;
    test::ScopedRegistryValue m_noLimit;
    test::ScopedRepository m_repository;
    test::ServerWorld m_servers;
};

}  // namespace hxlov::bench
