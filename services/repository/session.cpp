#include "repository/session.h"

#include "payload/payload.h"
#include "repository/query.h"
#include "repository/store.h"
#include "repository/tokens.h"
#include "repository/vault_objects.h"

namespace hxlov::repository {
namespace {

std::vector<StoredObject> answer(const Store& store, const ObjectsByCuid& query) {
    return store.findObjects(query.cuids);
}

std::vector<StoredObject> answer(const Store& store, const NewestInstance& query) {
    const std::optional<std::u16string> cuid = store.findNewestInstance(query.parentCuid);
    if (!cuid) return {};
    return store.findObjects({&*cuid, 1});
}

class Vaultum final : public ComObject<ISVaultum, ISListDefinitions> {
public:
    Vaultum(ISEnterpriseSession* session, std::string file) : m_session(session), m_file(std::move(file)) {}

    HRESULT Query(BSTR text, ISVaultobjs** objects) override {
        return comMethod(objects, [&] {
            const auto query = parseQuery(viewOf(text));
            if (!query) throwError(E_INVALIDARG, concat(u"The repository does not know the query: ", viewOf(text)));
            const Store store = Store::open(m_file);
            return makeQueryResult(m_session, viewOf(text),
                                   std::visit([&](const auto& known) { return answer(store, known); }, *query));
        });
    }

    HRESULT GetList(BSTR cuid, IQueryDefinition** definition, ILOVField** schema) override {
        if (!definition || !schema) return E_POINTER;
        *schema = nullptr;
        return comMethod(definition, [&] {
            const auto stored = Store::open(m_file).findDefinition(viewOf(cuid));
            if (!stored) throwError(E_INVALIDARG, concat(u"The repository holds no list \"", viewOf(cuid), u"\""));
            auto query = fromPayload<IQueryDefinition>(stored->query, u"the list's stored query");
            *schema = fromPayload<ILOVField>(stored->schema, u"the list's stored schema").Detach();
            return query;
        });
    }

private:
    CComPtr<ISEnterpriseSession> m_session;
    std::string m_file;
};

/// Stays with the file in which its token was found, but does not hold it open.
class Session final : public ComObject<ISEnterpriseSession, ISTokenSource> {
public:
    Session(std::string file, std::u16string_view token) : m_file(std::move(file)), m_token(token) {}

    HRESULT GetService(BSTR, BSTR serviceName, IUnknown** service) override {
        return comMethod(service, [&] {
            if (viewOf(serviceName) != u"Vaultum") {
                throwError(E_INVALIDARG, concat(u"The repository has no service \"", viewOf(serviceName), u"\""));
            }
            return CComPtr<ISVaultum>(make<Vaultum>(this, m_file));
        });
    }

    HRESULT GetTokenSource(ISTokenSource** source) override { return copyOut(this, source); }
    HRESULT GetLogonToken(BSTR* token) override { return copyOut(m_token, token); }

private:
    std::string m_file;
    CComBSTR m_token;
};

}  // namespace

HRESULT SessionMgr::LogonWithToken(BSTR token, ISEnterpriseSession** session) {
    return comMethod(session, [&] {
        const std::string file = Store::configuredFile();
        if (!Store::open(file).hasToken(hashOfToken(viewOf(token)))) {
            throwError(E_ACCESSDENIED, u"The repository did not issue this token");
        }
        return make<Session>(file, viewOf(token));
    });
}

}  // namespace hxlov::repository
