#include "odbc/logon.h"

#include <climits>
#include <filesystem>
#include <mutex>

#include "com/calls.h"
#include "hxlov/results.h"
#include "odbc/api.h"
#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov::odbc {
namespace {

using namespace std::string_view_literals;

// Drivers differ in how a value is quoted, and most know no quoting at all but for the password.
constexpr std::string_view kUnsafeInName = ";{}=\0"sv;
constexpr std::string_view kUnsafeInPath = ";\0"sv;

// Never create the file; hand rows out as they are found.
constexpr std::string_view kSqliteOptions = "NoCreat=1;StepAPI=1;";
// Write no log; leave cursors to Statement; leave the values as they are.
constexpr std::string_view kPostgresOptions = "CommLog=0;Debug=0;UseDeclareFetch=0;BoolsAsChar=0;LFConversion=0;";

std::string attribute(std::string_view key, const std::string& value, HRESULT refusal = E_INVALIDARG,
                      std::string_view unsafe = kUnsafeInName) {
    if (value.empty()) return {};
    if (value.find_first_of(unsafe) != std::string::npos) {
        throwError(refusal, concat(u"The connection's ", toUtf16(key), u" holds a character that ODBC cannot carry."));
    }
    return std::string(key) + '=' + value + ';';
}

std::string passwordAttribute(const std::string& password) {
    if (password.empty()) return {};
    std::string quoted = "{";
    for (const char character : password) quoted.append(character == '}' ? 2 : 1, character);
    return attribute("PWD", quoted + '}', kLogonFailed, "\0"sv);
}

/// Absolute, because SQLite takes some other names for a URI with options or for a new database in memory.
std::string databaseFile(const std::string& name) {
    const std::string path = nativePath(toUtf16(name));
    if (path.empty()) throwError(E_INVALIDARG, u"The connection names no database file.");
    return std::filesystem::absolute(path);
}

/// Empty when no such driver is installed.
std::string driverLibrary(const std::string& driver) {
    // On first use the driver manager works out the name of its file without a lock. A second thread can find
    // that name empty, and the answer "no such driver" is then cached for all.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    char library[PATH_MAX] = {};
    SQLGetPrivateProfileString(driver.c_str(), "Driver", "", library, sizeof library, "ODBCINST.INI");
    return library;
}

}  // namespace

Logon logonOf(IOHXConnectionInfo* info) {
    const auto attributes = get(info, &IOHXConnectionInfo::get_Attributes);
    const LONG kind = get(info, &IOHXConnectionInfo::get_Kind);
    const auto text = [&](LPCWSTR key) {
        return toUtf8(get(attributes, &IOHXPropertyBag::get_StringValue, CComBSTR(key)).view());
    };
    return {{text(connection::kDriver), text(connection::serverKey(kind)), text(connection::kPort),
             text(connection::databaseKey(kind))},
            toUtf8(get(info, &IOHXConnectionInfo::get_UserName).view()),
            toUtf8(get(info, &IOHXConnectionInfo::get_Password).view())};
}

Product productOf(const std::string& driver) {
    if (driver.empty()) {
        throwError(kDatabaseError, concat(u"The connection names no ODBC driver in \"", connection::kDriver, u"\"."));
    }
    // The driver manager would take a name that it does not know for a library to load.
    const bool plain = driver.find_first_of(kUnsafeInName) == std::string::npos;
    const std::string library = plain ? driverLibrary(driver) : std::string();
    if (library.empty()) {
        throwError(kDatabaseError, concat(u"No ODBC driver named \"", toUtf16(driver), u"\" is installed."));
    }
    if (library.find("sqlite") != std::string::npos) return Product::SQLite;
    return library.find("psqlodbc") != std::string::npos ? Product::PostgreSQL : Product::Other;
}

std::string connectionString(const Logon& logon, Product product) {
    const Address& address = logon.address;
    std::string text = "DRIVER={" + address.driver + "};";
    if (product == Product::SQLite) {
        text += kSqliteOptions;
        return text + attribute("Database", databaseFile(address.database), E_INVALIDARG, kUnsafeInPath);
    }
    if (product == Product::PostgreSQL) text += kPostgresOptions;
    text += attribute("Server", address.server);
    text += attribute("Port", address.port);
    text += attribute("Database", address.database);
    text += attribute("UID", logon.user, kLogonFailed);
    return text + passwordAttribute(logon.password);
}

}  // namespace hxlov::odbc
