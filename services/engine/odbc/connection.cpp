#include "odbc/connection.h"

#include <algorithm>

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
    std::string text = connectionString(logon, m_product);
    m_handle.check(SQLSetConnectAttr(m_handle.get(), SQL_ATTR_LOGIN_TIMEOUT, asAttribute(kLogonSeconds), 0));
    const SQLRETURN result = SQLDriverConnect(m_handle.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS,
                                              nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (SQL_SUCCEEDED(result)) return;

    const Diagnostics failure = m_handle.diagnostics();
    throwError(isRefusal(failure, m_product) ? kLogonFailed : kDatabaseError,
               toUtf16("Cannot open the database \"" + logon.address.database +
                       "\": " + without(failure.message, logon.password)));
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
