/*
 * Holds what the kinds of test database share: the choice of class for a DatabaseKind, and the
 * text attributes of a connection info. The derived classes call describe and then add what else
 * their logon needs.
 */
#include "databases/database.h"

#include "com/activation.h"
#include "com/calls.h"
#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "win32/text.h"

namespace hxlov::test {

CComPtr<IOHXConnectionInfo> Database::describe(std::string_view driver, std::string_view server,
                                               std::string_view database) {
    auto info = create<IOHXConnectionInfo>(CLSID_ConnectionInfo);
    const auto attributes = get(info, &IOHXConnectionInfo::get_Attributes);
    // Empty texts are set too, as with the server name that SQLite passes.
    for (const auto& [key, value] : {std::pair{connection::kDriver, driver}, std::pair{connection::kServer, server},
                                     std::pair{connection::kDatabase, database}}) {
        throwIfFailed(attributes->put_StringValue(CComBSTR(key), CComBSTR(toUtf16(value))));
    }
    return info;
}

// PrintToStringParamName builds test names from this text, so it may hold only letters, digits and
// underscores.
void PrintTo(DatabaseKind kind, std::ostream* out) { *out << (kind == DatabaseKind::SQLite ? "SQLite" : "PostgreSQL"); }

std::unique_ptr<Database> openDatabase(DatabaseKind kind, const std::string& sql) {
    if (kind == DatabaseKind::SQLite) return std::make_unique<SqliteDatabase>(sql);
    return std::make_unique<PostgresDatabase>(sql);
}

}  // namespace hxlov::test
