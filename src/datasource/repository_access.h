// The way into the repository: the session, its query service, and the queries that the module sends.
//
// Each text that goes into a query is quoted here. A RepositoryAccess belongs to one data source, and is used by one
// thread at a time. Failures are thrown.

#pragma once

#include <span>
#include <vector>

#include "com/bstr.h"
#include "com/ptr.h"
#include "hxlov/repository.h"

namespace hxlov {

class RepositoryAccess {
public:
    /// The session to use in place of a logon with the token; null for none. A service once reached stays in use.
    void setSession(CComPtr<ISEnterpriseSession> session) noexcept { m_session = std::move(session); }

    /// Reaches the query service, unless that has been done. Only a logon needs the token.
    void connect(BSTR token);

    CComPtr<ISVaultobj> getObject(std::u16string_view cuid) const;

    /// The newest instance of a report. E_FAIL when it has none.
    CComPtr<ISVaultobj> getReportInstanceFromCUID(std::u16string_view parentCuid) const;

private:
    CComPtr<ISVaultobj> getFirstVaultobj(std::u16string_view queryText) const;

    CComPtr<ISEnterpriseSession> m_session;
    CComPtr<ISVaultum> m_service;
};

/// Those objects with the given CUIDs that exist, read in one query from the repository that holds `referrer`.
std::vector<CComPtr<ISVaultobj>> getReferencedObjects(ISVaultobj* referrer, std::span<const CComBSTR> cuids);

}  // namespace hxlov
