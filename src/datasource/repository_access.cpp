/*
 * Runs text queries against the repository and returns the objects they find. connect obtains a
 * session and its query service, which the member functions then use, so it has to come first.
 * getReferencedObjects is independent of that and takes the service from the session that owns the
 * given object. Values placed in a query pass through literal, which quotes them.
 */
#include "datasource/repository_access.h"

#include <unordered_set>

#include "com/activation.h"
#include "com/calls.h"
#include "diagnostics/log_source.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"VELOVDataSource"};

std::u16string literal(std::u16string_view text) {
    std::u16string result = u"'";
    // A quote inside the text is doubled so that it does not end the literal: O'Brien becomes
    // 'O''Brien'.
    for (const char16_t character : text) result.append(character == u'\'' ? 2 : 1, character);
    return result + u"'";
}

/// Each CUID once, in the order of their first appearance.
std::u16string literalList(std::span<const CComBSTR> cuids) {
    std::u16string list;
    std::unordered_set<std::u16string_view> listed;
    for (const CComBSTR& cuid : cuids) {
        // The set holds views into the caller's strings, which outlive it, and so copies no text.
        // The CUIDs a, b, a give 'a', 'b'. Equality is exact, so a difference in case makes two
        // entries.
        if (listed.insert(cuid.view()).second) list += concat(list.empty() ? u"" : u", ", literal(cuid.view()));
    }
    return list;
}

CComPtr<ISVaultobjs> runQuery(ISVaultum* service, std::u16string_view text) {
    return get(service, &ISVaultum::Query, CComBSTR(text));
}

// Positions in the collection count from 1.
CComPtr<ISVaultobj> objectAt(ISVaultobjs* objects, LONG position) {
    return required(get(objects, &ISVaultobjs::Item, CComVariant(position)));
}

CComPtr<IUnknown> getVaultumService(ISEnterpriseSession* session) {
    return get(session, &ISEnterpriseSession::GetService, CComBSTR(u""), CComBSTR(u"Vaultum"));
}

CComPtr<ISEnterpriseSession> getEnterpriseSessionFromEnterpriseToken(BSTR token) {
    if (viewOf(token).empty()) kLog.fail(E_POINTER, u"NULL Pointer@getEnterpriseSessionFromEnterpriseToken");
    return get(create<ISSessionMgr>(CLSID_SessionMgr), &ISSessionMgr::LogonWithToken, token);
}

CComPtr<ISVaultum> getVaultumFromEnterpriseSession(ISEnterpriseSession* session) {
    const auto service = getVaultumService(session);
    if (!service) {
        kLog.fail(E_POINTER,
                  u"NULL Vaultum Service Pointer@getVaultumFromEnterpriseSession:Fail to get an Enterprise Service");
    }
    auto vaultum = query<ISVaultum>(service);
    if (!vaultum) {
        kLog.fail(E_POINTER, u"NULL Vaultum Pointer@getVaultumFromEnterpriseSession:Fail to get an Enterprise Vaultu");
    }
    return vaultum;
}

}  // namespace

void RepositoryAccess::connect(BSTR token) {
    if (m_service) return;
    // The session is stored before the service is requested. If that request fails, the next call
    // reuses the session and does not log on again. Once the service is there, the token is no
    // longer looked at.
    if (!m_session) m_session = getEnterpriseSessionFromEnterpriseToken(token);
    m_service = getVaultumFromEnterpriseSession(m_session);
}

CComPtr<ISVaultobj> RepositoryAccess::getObject(std::u16string_view cuid) const {
    return objectAt(runQuery(m_service, concat(u"SELECT STATIC FROM KQ_APPOBJECTS WHERE KP_CUID = ", literal(cuid))),
                    1);
}

CComPtr<ISVaultobj> RepositoryAccess::getReportInstanceFromCUID(std::u16string_view parentCuid) const {
    if (parentCuid.empty()) kLog.fail(E_POINTER, u"NULL Pointer@getReportInstanceFromCUID");
    // Sorting by end time, latest first, makes the single row the instance that ended last. When
    // the parent has no instance, getFirstVaultobj throws E_FAIL.
    return getFirstVaultobj(
        concat(u"SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS WHERE KP_PARENT_CUID = ",
               literal(parentCuid), u" AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC"));
}

CComPtr<ISVaultobj> RepositoryAccess::getFirstVaultobj(std::u16string_view queryText) const {
    if (queryText.empty()) kLog.fail(E_POINTER, u"NULL Pointer@getFirstVaultobj");
    if (!m_service) kLog.fail(E_POINTER, u"NULL Vaultum Pointer@getFirstVaultobj");
    const auto objects = runQuery(m_service, queryText);
    if (!objects) kLog.fail(E_POINTER, u"NULL ISVaultobjs Pointer@getFirstVaultobj:Fail to query Vaultobjs");
    // An empty result gives E_FAIL without a log entry, which sets it apart from the E_POINTER of
    // the checks above.
    if (get(objects, &ISVaultobjs::Count) < 1) throw _com_error(E_FAIL);
    return objectAt(objects, 1);
}

std::vector<CComPtr<ISVaultobj>> getReferencedObjects(ISVaultobj* referrer, std::span<const CComBSTR> cuids) {
    const auto owner = get(referrer, &ISVaultobj::GetOwner);
    // An object without an owning session gives E_UNEXPECTED, even when no CUIDs are asked for,
    // because this test comes before the one for an empty list.
    const auto service = owner ? tryQuery<ISVaultum>(getVaultumService(owner)) : nullptr;
    if (!service) throw _com_error(E_UNEXPECTED);
    // An empty list would leave nothing between the parentheses of the IN clause.
    if (cuids.empty()) return {};

    const auto found = runQuery(
        service, concat(u"SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN (", literalList(cuids), u")"));
    const LONG count = get(found, &ISVaultobjs::Count);
    std::vector<CComPtr<ISVaultobj>> objects;
    // The result follows the order of the query, not that of `cuids`, and CUIDs that match nothing
    // are simply absent. Callers must not pair the two by position.
    for (LONG position = 1; position <= count; ++position) objects.push_back(objectAt(found, position));
    return objects;
}

}  // namespace hxlov
