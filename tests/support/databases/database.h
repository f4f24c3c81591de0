// Real databases for tests. They are filled and asked through their own client libraries, so that what a test
// expects owes nothing to ODBC or to the engine. Both order texts by code point. Failures are thrown.
//
//     class Lists : public testing::TestWithParam<DatabaseKind> { ... openDatabase(GetParam(), "CREATE ...") ... };
//     INSTANTIATE_TEST_SUITE_P(, Lists, kEveryDatabase, testing::PrintToStringParamName());

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hxlov/query.h"

namespace hxlov::test {

/// Each value as the database writes it, in UTF-8; NULL is "NULL".
using TextRows = std::vector<std::vector<std::string>>;

class Database {
public:
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database() = default;

    /// Runs one statement or several, and gives the rows of a final SELECT.
    virtual TextRows run(const std::string& sql) const = 0;

    /// A new connection info with everything that a logon needs. The component hxengine must be registered.
    virtual CComPtr<IOHXConnectionInfo> connection() const = 0;

protected:
    Database() = default;

    static CComPtr<IOHXConnectionInfo> describe(std::string_view driver, std::string_view server,
                                                std::string_view database);
};

enum class DatabaseKind { SQLite, PostgreSQL };

inline const auto kEveryDatabase = testing::Values(DatabaseKind::SQLite, DatabaseKind::PostgreSQL);

void PrintTo(DatabaseKind kind, std::ostream* out);

/// A new database in which `sql` has run.
std::unique_ptr<Database> openDatabase(DatabaseKind kind, const std::string& sql = {});

}  // namespace hxlov::test
