// The owner of one ODBC handle, and the way from a failed call on it to an error.

#pragma once

#include <string>

namespace hxlov::odbc {

struct Diagnostics {
    std::string state;    ///< The SQLSTATE of the first record.
    std::string message;  ///< Those of all records.
};

class Handle {
public:
    /// `type` is one of the SQL_HANDLE_ values. Only an environment has no parent, and a parent outlives its children.
    explicit Handle(short type, const Handle* parent = nullptr);
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    void* get() const noexcept { return m_handle; }

    /// Throws kDatabaseError, with the driver's message, unless the last call's `result` is a success.
    void check(short result) const;

    Diagnostics diagnostics() const;

private:
    short m_type;
    void* m_handle = nullptr;
};

}  // namespace hxlov::odbc
