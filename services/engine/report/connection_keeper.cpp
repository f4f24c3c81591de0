/*
 * Lends one kept connection: `lend` takes it out under the mutex and runs `begin` on it, and the
 * loan's deleter puts it back unless another has taken its place meanwhile.
 */
#include "report/connection_keeper.h"

#include "com/error.h"

namespace hxlov::engine {

void ConnectionKeeper::GiveBack::operator()(odbc::Connection* connection) const noexcept {
    // Declared before the lock, so a surplus connection is closed after the mutex is released.
    std::unique_ptr<odbc::Connection> owner(connection);
    const std::lock_guard lock(keeper->m_mutex);
    if (!keeper->m_kept) keeper->m_kept = std::move(owner);
}

ConnectionKeeper::Loan ConnectionKeeper::takeKept() {
    const std::lock_guard lock(m_mutex);
    return {m_kept.release(), {shared_from_this()}};
}

ConnectionKeeper::Loan ConnectionKeeper::lend(const std::function<void(const odbc::Connection&)>& begin) {
    Loan loan = takeKept();
    if (loan) {
        try {
            begin(*loan);
            return loan;
        } catch (const _com_error&) {
            if (!loan->isLost()) throw;
            // Released from the loan, whose deleter would put the dead connection back.
            const std::unique_ptr<odbc::Connection> lost(loan.release());
        }
    }
    loan.reset(std::make_unique<odbc::Connection>(m_logon).release());
    begin(*loan);
    return loan;
}

}  // namespace hxlov::engine
