// The properties of VELOVDataSource, its definition, and its control of the server.

#include "datasource/velov_data_source.h"

#include "datasource/group_paths.h"
#include "dbcommon/strings.h"
#include "startup/startup.h"

namespace hxlov {

const LovDefinition& CVELOVDataSource::definition() {
    m_repository.connect(m_enterpriseToken);
    // Loaded while lovObject is null, then reused. If loading throws, m_definition is unchanged
    // and the next call tries again.
    if (!m_definition.lovObject) m_definition = loadDefinitionByCuid(m_repository, m_cuid.view());
    return m_definition;
}

void CVELOVDataSource::loadDefinition() {
    const LovDefinition& list = definition();
    // Only a served connection takes the list's own object as its report instance. For other kinds
    // m_reportInstanceCuid stays as it was.
    if (list.connectionKind == repository::kServedConnectionKind) {
        m_reportInstanceCuid = get(list.lovObject, &ISVaultobj::GetCUID);
    }
}

ILOVField* CVELOVDataSource::schema() {
    if (m_schema) return m_schema;
    // For any other kind of connection m_schema stays null, and the caller gets null without a
    // failure.
    if (const LovDefinition& list = definition(); list.connectionKind == repository::kServedConnectionKind) {
        m_schema = buildGroupPaths(list.fields, list.sortTypes, list.descriptionFields);
    }
    return m_schema;
}

HRESULT CVELOVDataSource::get_Schema(ILOVField** root) {
    const JTCAdoptCurrentThread thread;
    // A caller without an out pointer still has the schema built, and learns from the result
    // whether that failed.
    if (!root) return comMethod([&] { schema(); });
    return comMethod(root, [&] { return schema(); });
}

HRESULT CVELOVDataSource::get_Definition(VARIANT* definition) {
    const JTCAdoptCurrentThread thread;
    return copyOut(m_cuid, definition);
}

HRESULT CVELOVDataSource::put_Definition(VARIANT definition) {
    const JTCAdoptCurrentThread thread;
    if (definition.vt != VT_BSTR) return undescribed(E_INVALIDARG);
    return comMethod([&] {
        // The caller keeps ownership of the string in the VARIANT, so a copy is stored.
        m_cuid = CComBSTR::copyOf(definition.bstrVal);
        // The report instance may come from the list named before, so it must not outlast the
        // change of CUID.
        m_reportInstanceCuid = CComBSTR();
    });
}

HRESULT CVELOVDataSource::put_EnterpriseToken(BSTR token) {
    const JTCAdoptCurrentThread thread;
    constexpr std::u16string_view kSuffix = u"SERVER";
    if (!token) return undescribed(E_POINTER);
    return comMethod([&] {
        // The comparison ignores case: "abcServer" stays as it is, "abc" becomes "abcSERVER", and
        // an empty token becomes "SERVER".
        const bool hasSuffix = EndsWith(viewOf(token), kSuffix, /*caseSensitive=*/false);
        m_enterpriseToken = CComBSTR(concat(viewOf(token), hasSuffix ? u"" : kSuffix));
    });
}

HRESULT CVELOVDataSource::put_Session(VARIANT session) {
    const JTCAdoptCurrentThread thread;
    if (session.vt != VT_UNKNOWN && session.vt != VT_DISPATCH) return undescribed(E_INVALIDARG);
    return comMethod([&] {
        const auto enterpriseSession = tryQuery<ISEnterpriseSession>(objectOf(session));
        m_repository.setSession(enterpriseSession);
        // An object that is no ISEnterpriseSession clears the earlier session, leaves the token
        // alone and counts as success.
        if (!enterpriseSession) return S_OK;
        const auto tokenSource = get(enterpriseSession, &ISEnterpriseSession::GetTokenSource);
        // Goes through the setter, so that the session's token gets the suffix too. The setter's
        // HRESULT is the result of this method.
        return put_EnterpriseToken(get(tokenSource, &ISTokenSource::GetLogonToken));
    });
}

void CVELOVDataSource::FinalRelease() noexcept {
    const JTCAdoptCurrentThread thread;
    m_servant.closeSessions();
}

void CVELOVDataSource::copyDefinitionTo(ILOVDataSource* target, bool) {
    // Hands over the CUID alone; the target gets neither the token nor the session from here.
    throwIfFailed(target->put_Definition(CComVariant(m_cuid)));
}

HRESULT CVELOVDataSource::Start() {
    const JTCAdoptCurrentThread thread;
    return comMethod([] { return startJavaServer(); });
}

HRESULT CVELOVDataSource::Stop() {
    const JTCAdoptCurrentThread thread;
    // m_servant is left alone. Once the server has been stopped, isOnPresentServer is false for
    // its session, and the next use opens a new one.
    return comMethod([] { hxlovCleanUp(/*releaseResourceStrings=*/false); });
}

}  // namespace hxlov
