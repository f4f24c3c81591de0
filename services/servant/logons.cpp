/*
 * Reduces the connections of a list's tables to the distinct destinations that a client is asked
 * about, and puts the client's answer back on the tables. Both directions compare the same triple
 * of driver, server and database, read by one helper. What goes out is built afresh with the user
 * name but no password; what comes in reaches only tables that already have that destination.
 */
#include "servant/logons.h"

#include <algorithm>

#include "com/activation.h"
#include "com/calls.h"

namespace hxlov::servant {
namespace {

struct Destination {
    CComBSTR driver;
    CComBSTR server;
    CComBSTR database;

    bool operator==(const Destination&) const = default;
};

// The kind selects the keys under which the server and the database are stored, so it is needed
// before they can be read. It is not part of the comparison itself.
Destination destinationOf(IOHXConnectionInfo* logon) {
    const auto attributes = get(logon, &IOHXConnectionInfo::get_Attributes);
    const auto read = [&](LPCWSTR key) { return get(attributes, &IOHXPropertyBag::get_StringValue, CComBSTR(key)); };
    const LONG kind = get(logon, &IOHXConnectionInfo::get_Kind);
    return {read(connection::kDriver), read(connection::serverKey(kind)), read(connection::databaseKey(kind))};
}

/// Built from nothing, so that no secret in an attribute travels along.
CComPtr<IOHXConnectionInfo> describe(const Destination& destination, IOHXConnectionInfo* stored) {
    auto logon = create<IOHXConnectionInfo>(CLSID_ConnectionInfo);
    const LONG kind = get(stored, &IOHXConnectionInfo::get_Kind);
    // The kind must travel too: destinationOf needs it to pick the keys when the client's answer
    // comes back.
    throwIfFailed(logon->put_Kind(kind));
    throwIfFailed(logon->put_UserName(get(stored, &IOHXConnectionInfo::get_UserName)));

    const auto attributes = get(logon, &IOHXConnectionInfo::get_Attributes);
    const auto write = [&](LPCWSTR key, const CComBSTR& text) {
        if (!text.empty()) throwIfFailed(attributes->put_StringValue(CComBSTR(key), text));
    };
    write(connection::kDriver, destination.driver);
    write(connection::serverKey(kind), destination.server);
    write(connection::databaseKey(kind), destination.database);
    return logon;
}

}  // namespace

CComPtr<IOHXConnectionInfos> logonsOf(std::span<const CComPtr<IOHXTable>> tables) {
    auto logons = create<IOHXConnectionInfos>(CLSID_ConnectionInfos);
    std::vector<Destination> seen;
    for (const auto& table : tables) {
        const auto stored = get(table, &IOHXTable::get_ConnectionInfo);
        Destination destination = destinationOf(stored);
        // The first table of a destination decides which user name is shown. Three tables, two of
        // them with the same triple, give two logons.
        if (std::ranges::find(seen, destination) != seen.end()) continue;
        throwIfFailed(logons->Add(describe(destination, stored)));
        seen.push_back(std::move(destination));
    }
    return logons;
}

bool applyLogon(IOHXConnectionInfo* answer, std::span<const CComPtr<IOHXTable>> tables) {
    const Destination destination = destinationOf(answer);
    const CComBSTR user = get(answer, &IOHXConnectionInfo::get_UserName);
    const CComBSTR password = get(answer, &IOHXConnectionInfo::get_Password);

    bool changed = false;
    for (const auto& table : tables) {
        const auto current = get(table, &IOHXTable::get_ConnectionInfo);
        if (destinationOf(current) != destination) continue;
        // Equal credentials count as no change, so the result can stay false and the session can
        // keep its open report.
        if (get(current, &IOHXConnectionInfo::get_UserName) == user &&
            get(current, &IOHXConnectionInfo::get_Password) == password) {
            continue;
        }
        // A copy, so that a failure leaves no stored password beside a name of the client's choosing.
        const auto answered = get(current, &IOHXConnectionInfo::Clone, VARIANT_TRUE);
        throwIfFailed(answered->put_UserName(user));
        throwIfFailed(answered->put_Password(password));
        throwIfFailed(table->put_ConnectionInfo(answered));
        changed = true;
    }
    return changed;
}

}  // namespace hxlov::servant
