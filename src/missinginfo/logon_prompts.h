// The prompt group of one logon: built from a connection, and, once answered, written back into one.
//
// Failures are thrown. No prompt ever holds the connection's password.

#pragma once

#include "hxlov/query.h"

namespace hxlov {

inline constexpr std::u16string_view kLogonGroupPrefix = u"Logon:";

/// What tells one logon from another.
struct LogonTarget {
    CComBSTR server;
    CComBSTR driver;
    CComBSTR database;
    CComBSTR groupName;  ///< "Logon:Driver Name=...;Server Name=...;Database Name=...;"
};

LogonTarget buildLogonGroupName(IOHXConnectionInfo* connection);

/// Prompts for server, database, driver, user and password, described in the language of `locale`.
CComPtr<IPromptGroup> createLogonGroup(const LogonTarget& target, IOHXConnectionInfo* connection, LCID locale);
/// Gives server, database and user of a pending group their present values.
void refreshLogonGroup(IPromptGroup* group, const LogonTarget& target, IOHXConnectionInfo* connection);

/// Writes the answered server, database, user and password into the connection. A prompt "EncPassword" with a stored
/// password in it goes before "Password".
void applyLogonGroup(IPromptGroup* group, IOHXConnectionInfo* connection);

/// For the query engine's driver, the connection inside `connection`, which is given its user and password.
/// Otherwise `connection` itself.
CComPtr<IOHXConnectionInfo> innerConnection(const LogonTarget& target, IOHXConnectionInfo* connection);

}  // namespace hxlov
