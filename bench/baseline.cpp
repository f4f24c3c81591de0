/*
 * Runs one query again and again through bare ODBC calls and sums up its values in a Tally. The
 * outer function connects once and returns a closure that shares ownership of the connection; each
 * call of the closure takes a new statement, binds two buffers and fetches to the end.
 */
#include "baseline.h"

#include <sqlext.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace hxlov::bench {
namespace {

using Handle = std::shared_ptr<void>;

void check(SQLRETURN result) {
    if (!SQL_SUCCEEDED(result)) throw std::runtime_error("An ODBC call of the baseline failed");
}

SQLCHAR* asSql(std::string& text) { return reinterpret_cast<SQLCHAR*>(text.data()); }

/// The handle keeps its parent alive.
Handle allocate(SQLSMALLINT type, const Handle& parent) {
    SQLHANDLE handle = nullptr;
    check(SQLAllocHandle(type, parent.get(), &handle));
    // The captured parent is released only after this deleter has run, so a statement ends before
    // its connection and a connection before its environment. ODBC also wants a connection
    // disconnected before its handle is freed.
    return {handle, [type, parent](SQLHANDLE ended) {
                if (type == SQL_HANDLE_DBC) SQLDisconnect(ended);
                SQLFreeHandle(type, ended);
            }};
}

Tally readRows(const Handle& connection, std::string& sql, Check depth) {
    struct Column {
        char text[64];
        SQLLEN length;
    };
    // Declared before the statement, so that the buffers outlive their bindings.
    std::array<Column, 2> columns{};

    const Handle statement = allocate(SQL_HANDLE_STMT, connection);
    check(SQLExecDirect(statement.get(), asSql(sql), SQL_NTS));
    for (SQLUSMALLINT number = 1; Column & column : columns) {
        check(SQLBindCol(statement.get(), number++, SQL_C_CHAR, column.text, sizeof column.text, &column.length));
    }

    Tally tally(depth);
    // The end of the rows is not a success code, so it has to be told apart before check sees the
    // result.
    for (SQLRETURN result = 0; (result = SQLFetch(statement.get())) != SQL_NO_DATA;) {
        check(result);
        for (const Column& column : columns) tally.add(std::string_view(column.text, column.length));
    }
    return tally;
}

}  // namespace

Reader plainOdbcReader(std::string connectionString, std::string sql) {
    const Handle environment = allocate(SQL_HANDLE_ENV, nullptr);
    check(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    const Handle connection = allocate(SQL_HANDLE_DBC, environment);
    check(SQLDriverConnect(connection.get(), nullptr, asSql(connectionString), SQL_NTS, nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT));
    return [connection, sql = std::move(sql)](Check depth) mutable { return readRows(connection, sql, depth); };
}

}  // namespace hxlov::bench
