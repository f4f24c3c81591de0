/*
 * Owns one ODBC handle and turns a failed call on it into an exception with the driver's own
 * words. Callers pass the result of a call straight to check, because the next call on the same
 * handle would replace the diagnostics that it reads.
 */
#include "odbc/handle.h"

#include <mutex>
#include <new>

#include "com/error.h"
#include "hxlov/results.h"
#include "odbc/api.h"
#include "win32/text.h"

namespace hxlov::odbc {
namespace {

/// For an environment the driver manager reads its settings, and works out their file's name without a lock.
SQLRETURN allocateEnvironment(SQLHANDLE* handle) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    return SQLAllocHandle(SQL_HANDLE_ENV, nullptr, handle);
}

}  // namespace

Handle::Handle(short type, const Handle* parent) : m_type(type) {
    const SQLRETURN result = parent ? SQLAllocHandle(type, parent->get(), &m_handle) : allocateEnvironment(&m_handle);
    // ODBC leaves the reason for a failed allocation on the parent, so the parent reports it. An
    // environment has no parent to ask and ends in bad_alloc.
    if (parent) parent->check(result);
    if (!SQL_SUCCEEDED(result)) throw std::bad_alloc();
}

Handle::~Handle() { SQLFreeHandle(m_type, m_handle); }

// SQL_NO_DATA counts as a failure here, so a caller that expects it must test for it first.
void Handle::check(short result) const {
    if (!SQL_SUCCEEDED(result)) throwError(kDatabaseError, toUtf16(diagnostics().message));
}

Diagnostics Handle::diagnostics() const {
    Diagnostics found;
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLCHAR text[4 * SQL_MAX_MESSAGE_LENGTH] = {};
    SQLINTEGER code = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRec(m_type, m_handle, record, state, &code, text, sizeof text, &length)); ++record) {
        if (record == 1) found.state = reinterpret_cast<char*>(state);
        if (!found.message.empty()) found.message += ' ';
        found.message += reinterpret_cast<char*>(text);
        found.message.erase(found.message.find_last_not_of(" \n") + 1);
    }
    if (found.message.empty()) found.message = "The database driver failed and gave no reason.";
    return found;
}

}  // namespace hxlov::odbc
