/*
 * Turns autocommit off for the object's life, then commits and turns it on again.
 */
#include "odbc/transaction.h"

#include "odbc/api.h"

namespace hxlov::odbc {
namespace {

SQLRETURN setAutoCommit(const Handle& connection, SQLULEN mode) noexcept {
    return SQLSetConnectAttr(connection.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(mode), 0);
}

}  // namespace

Transaction::Transaction(const Connection& connection) : m_connection(connection.handle()) {
    m_connection.check(setAutoCommit(m_connection, SQL_AUTOCOMMIT_OFF));
}

Transaction::~Transaction() {
    // Commits even while an exception unwinds, and ignores the results, since a destructor must
    // not throw.
    SQLEndTran(SQL_HANDLE_DBC, m_connection.get(), SQL_COMMIT);
    setAutoCommit(m_connection, SQL_AUTOCOMMIT_ON);
}

}  // namespace hxlov::odbc
