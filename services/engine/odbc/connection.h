// An open ODBC connection. One thread at a time may use it and its statements. All text is UTF-8.

#pragma once

#include "odbc/handle.h"
#include "odbc/logon.h"

namespace hxlov::odbc {

class Connection {
public:
    /// Throws kLogonFailed when the database refuses the user or the password, or wants them, and kDatabaseError
    /// when it cannot be reached. No description holds the password.
    explicit Connection(const Logon& logon);
    ~Connection();

    const Handle& handle() const noexcept { return m_handle; }
    Product product() const noexcept { return m_product; }

    /// What the database puts around a name.
    char identifierQuote() const;

    /// After a failure: whether the connection itself has gone.
    bool isLost() const noexcept;

private:
    Product m_product;
    Handle m_environment;
    Handle m_handle;
};

}  // namespace hxlov::odbc
