#include "odbc/connection.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "com/error.h"
#include "hxlov/results.h"
#include "odbc/api.h"
#include "win32/text.h"

namespace hxlov::odbc {
namespace {

constexpr SQLULEN kLogonSeconds = 30;

constexpr std::string_view kInvalidAuthorization = "28";
// PostgreSQL's driver has one SQLSTATE for every failure to connect, so only the words tell a refusal.
constexpr std::string_view kPostgresRefusals[] = {"authentication failed", "no password supplied", "FATAL:  role \""};

SQLPOINTER asAttribute(SQLULEN number) {
    return reinterpret_cast<SQLPOINTER>(number);  // ODBC's way with numbers.
}

const Handle* withOdbc3(const Handle& environment) {
    environment.check(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, asAttribute(SQL_OV_ODBC3), 0));
    return &environment;
}

/// PostgreSQL's driver sets the process's LC_CTYPE from the environment as it connects, and then reads the name that
/// setlocale gave back, which the same step on another thread frees. So its connections are opened one at a time.
std::mutex g_postgresConnecting;

bool connect(const Handle& connection, std::string text, Product product) {
    std::unique_lock oneAtATime(g_postgresConnecting, std::defer_lock);
    if (product == Product::PostgreSQL) oneAtATime.lock();
    return SQL_SUCCEEDED(SQLDriverConnect(connection.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                          nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
}

/// PostgreSQL's driver keeps its log off only while it counts a connection that asked for that, and it stops counting
/// one just before it logs the end of it. An attempt that fails is counted for good.
void keepPostgresLogOff(const Handle& environment, const std::string& driver) {
    static std::mutex mutex;
    static std::set<std::string> silenced;
    const std::lock_guard lock(mutex);
    if (silenced.contains(driver)) return;

    const Logon nowhere{{driver, "/dev/null", "1", "none"}, "none", "none"};
    connect(Handle(SQL_HANDLE_DBC, &environment), connectionString(nowhere, Product::PostgreSQL), Product::PostgreSQL);
    silenced.insert(driver);
}

/// Otherwise PostgreSQL's driver takes the encoding from the process's locale. It can also be told in the connection
/// string, but then it leaks at every connection.
void speakUtf8(const Handle& connection) {
    SQLCHAR command[] = "SET client_encoding TO 'UTF8'";
    const Handle statement(SQL_HANDLE_STMT, &connection);
    statement.check(SQLExecDirect(statement.get(), command, SQL_NTS));
}

bool isRefusal(const Diagnostics& failure, Product product) {
    const auto isSaid = [&](std::string_view words) { return failure.message.find(words) != std::string::npos; };
    return failure.state.starts_with(kInvalidAuthorization) ||
           (product == Product::PostgreSQL && std::ranges::any_of(kPostgresRefusals, isSaid));
}

std::string without(std::string text, const std::string& password) {
    constexpr std::string_view kMask = "***";
    if (password.empty()) return text;
    for (auto at = text.find(password); at != std::string::npos; at = text.find(password, at + kMask.size())) {
        text.replace(at, password.size(), kMask);
    }
    return text;
}

}  // namespace

Connection::Connection(const Logon& logon)
    : m_product(productOf(logon.address.driver)),
      m_environment(SQL_HANDLE_ENV),
      m_handle(SQL_HANDLE_DBC, withOdbc3(m_environment)) {
    if (m_product == Product::PostgreSQL) keepPostgresLogOff(m_environment, logon.address.driver);
    m_handle.check(SQLSetConnectAttr(m_handle.get(), SQL_ATTR_LOGIN_TIMEOUT, asAttribute(kLogonSeconds), 0));
    if (!connect(m_handle, connectionString(logon, m_product), m_product)) {
        const Diagnostics failure = m_handle.diagnostics();
        throwError(isRefusal(failure, m_product) ? kLogonFailed : kDatabaseError,
                   toUtf16("Cannot open the database \"" + logon.address.database +
                           "\": " + without(failure.message, logon.password)));
    }
    try {
        if (m_product == Product::PostgreSQL) speakUtf8(m_handle);
    } catch (...) {
        SQLDisconnect(m_handle.get());
        throw;
    }
}

Connection::~Connection() { SQLDisconnect(m_handle.get()); }

char Connection::identifierQuote() const {
    char quote[8] = {};
    m_handle.check(SQLGetInfo(m_handle.get(), SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, nullptr));
    return quote[0] == '`' ? '`' : '"';
}

bool Connection::isLost() const noexcept {
    SQLULEN dead = SQL_CD_FALSE;
    const SQLRETURN result = SQLGetConnectAttr(m_handle.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    return !SQL_SUCCEEDED(result) || dead != SQL_CD_FALSE;
}

}  // namespace hxlov::odbc
