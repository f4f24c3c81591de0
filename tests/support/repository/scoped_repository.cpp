#include "repository_support/scoped_repository.h"

#include "support/com.h"

namespace hxlov::test {

ScopedRepository::ScopedRepository()
    : m_setting(HKEY_LOCAL_MACHINE, repository::kRegistryKey, repository::kFileValue, toUtf16(m_file.native())) {
    registerComponents({"hxlov", "hxengine", "hxprompts", "hxrepository"});
    m_token = get(create<IRepositoryAdmin>(CLSID_RepositoryAdmin), &IRepositoryAdmin::IssueToken);
}

void ScopedRepository::store(std::string_view cuid, IQueryDefinition* definition, ILOVField* root) const {
    throwIfFailed(create<IRepositoryAdmin>(CLSID_RepositoryAdmin)->StoreList(bstr(cuid), reportList(definition, root)));
}

CComPtr<ILOVDataSource> ScopedRepository::list(std::string_view cuid) const {
    auto source = create<ILOVDataSource>(CLSID_VELOVDataSource);
    throwIfFailed(source->put_Definition(CComVariant(bstr(cuid))));
    throwIfFailed(source->put_EnterpriseToken(m_token));
    return source;
}

}  // namespace hxlov::test
