// A report's connection, kept open between its rowsets.
//
// Whoever needs it borrows it, and may give it back on any thread and after the report has gone. While it is on loan
// the next borrower gets a new one; of the two, one is kept.

#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "odbc/connection.h"

namespace hxlov::engine {

class ConnectionKeeper : public std::enable_shared_from_this<ConnectionKeeper> {
public:
    struct GiveBack {
        std::shared_ptr<ConnectionKeeper> keeper;
        void operator()(odbc::Connection* connection) const noexcept;
    };
    using Loan = std::unique_ptr<odbc::Connection, GiveBack>;

    explicit ConnectionKeeper(odbc::Logon logon) noexcept : m_logon(std::move(logon)) {}

    const odbc::Logon& logon() const noexcept { return m_logon; }

    /// Lends a connection on which `begin` has succeeded. When `begin` finds that the server has dropped the one that
    /// was kept, it runs again on a new one. When it fails it must leave no statement behind.
    Loan lend(const std::function<void(const odbc::Connection&)>& begin);

private:
    Loan takeKept();

    const odbc::Logon m_logon;
    std::mutex m_mutex;
    std::unique_ptr<odbc::Connection> m_kept;
};

}  // namespace hxlov::engine
