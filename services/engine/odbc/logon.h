// What it takes to reach a database, and the ODBC connection string made of it.
//
// A definition may come from anywhere. So only the values below reach a driver, the driver must be one that the
// machine's administrator has installed, and no value can end its own attribute and begin another.

#pragma once

#include <string>

#include "hxlov/query.h"

namespace hxlov::odbc {

/// The databases whose ways are known. Any other is addressed in standard SQL.
enum class Product { SQLite, PostgreSQL, Other };

/// In UTF-8. What is empty is left to the driver.
struct Address {
    std::string driver;
    std::string server;
    std::string port;
    std::string database;

    bool operator==(const Address&) const = default;
};

struct Logon {
    Address address;
    std::string user;
    std::string password;

    bool operator==(const Logon&) const = default;
};

Logon logonOf(IOHXConnectionInfo* info);

/// Throws kDatabaseError when no ODBC driver of that name is installed.
Product productOf(const std::string& driver);

/// Throws E_INVALIDARG for an address that cannot be written safely, and kLogonFailed for such a user or password.
std::string connectionString(const Logon& logon, Product product);

}  // namespace hxlov::odbc
