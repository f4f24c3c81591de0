// Keeps what a connection does in one transaction for the life of the object.

#pragma once

#include "odbc/connection.h"

namespace hxlov::odbc {

class Transaction {
public:
    explicit Transaction(const Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

private:
    const Handle& m_connection;
};

}  // namespace hxlov::odbc
