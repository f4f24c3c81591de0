/*
 * Keeps an SQLite database in a file that each run opens and closes for itself. What one run
 * commits is therefore on disk for the next and for whoever connects through connection().
 */
#include "databases/sqlite_database.h"

#include <sqlite3.h>

#include "support/world.h"

namespace hxlov::test {

SqliteDatabase::SqliteDatabase(const std::string& sql) : m_file(makeFolder() / "lists.db") { run(sql); }

TextRows SqliteDatabase::run(const std::string& sql) const {
    // sqlite3_exec takes a plain function pointer, so the lambda captures nothing and gets the
    // rows through the void pointer. A NULL arrives as a null pointer, which std::string cannot
    // take.
    const auto addRow = [](void* rows, int count, char** values, char**) {
        auto& row = static_cast<TextRows*>(rows)->emplace_back();
        for (int column = 0; column < count; ++column) row.emplace_back(values[column] ? values[column] : "NULL");
        return SQLITE_OK;
    };

    sqlite3* handle = nullptr;
    const int opened = sqlite3_open(m_file.c_str(), &handle);
    // sqlite3_open can give a handle even when it fails. It must be closed, and the error message
    // below is read from it.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> owner(handle, sqlite3_close);
    const std::string script = "PRAGMA synchronous = OFF;" + sql;
    TextRows rows;
    if (opened != SQLITE_OK || sqlite3_exec(handle, script.c_str(), addRow, &rows, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(handle));
    }
    return rows;
}

CComPtr<IOHXConnectionInfo> SqliteDatabase::connection() const { return describe("SQLite3", "", m_file.native()); }

}  // namespace hxlov::test
