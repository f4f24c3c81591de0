#include "repository/sqlite.h"

#include <sqlite3.h>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov::repository {
namespace {

/// How long to wait for another connection's transaction.
constexpr int kBusyMilliseconds = 30'000;

}  // namespace

Connection::Connection(const std::string& nativePath) : m_path(nativePath), m_handle(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(m_path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(handle);
    check(status);
    check(sqlite3_busy_timeout(handle, kBusyMilliseconds));
}

void Connection::execute(const char* sql) const { check(sqlite3_exec(m_handle.get(), sql, nullptr, nullptr, nullptr)); }

void Connection::check(int status) const {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    if (status == SQLITE_NOMEM) throw std::bad_alloc();
    throwError(E_FAIL, toUtf16("The repository " + m_path + " cannot be used: " + sqlite3_errmsg(m_handle.get())));
}

Statement::Statement(const Connection& connection, const char* sql)
    : m_connection(connection), m_handle(nullptr, sqlite3_finalize) {
    sqlite3_stmt* handle = nullptr;
    m_connection.check(sqlite3_prepare_v2(connection.m_handle.get(), sql, -1, &handle, nullptr));
    m_handle.reset(handle);
}

bool Statement::next() {
    const int status = sqlite3_step(m_handle.get());
    m_connection.check(status);
    return status == SQLITE_ROW;
}

bool Statement::isNumber(int column) const { return sqlite3_column_type(m_handle.get(), column) == SQLITE_INTEGER; }

LONG Statement::number(int column) const { return sqlite3_column_int(m_handle.get(), column); }

std::string Statement::bytes(int column) const {
    const auto* const first = static_cast<const char*>(sqlite3_column_blob(m_handle.get(), column));
    return first ? std::string(first, sqlite3_column_bytes(m_handle.get(), column)) : std::string();
}

std::u16string Statement::text(int column) const { return toUtf16(bytes(column)); }

void Statement::reset() { m_connection.check(sqlite3_reset(m_handle.get())); }

void Statement::bind(int position, LONG number) {
    m_connection.check(sqlite3_bind_int(m_handle.get(), position, number));
}

void Statement::bind(int position, std::u16string_view text) {
    const std::string encoded = toUtf8(text);
    m_connection.check(
        sqlite3_bind_text64(m_handle.get(), position, encoded.data(), encoded.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind(int position, std::string_view bytes) {
    m_connection.check(sqlite3_bind_blob64(m_handle.get(), position, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

}  // namespace hxlov::repository
