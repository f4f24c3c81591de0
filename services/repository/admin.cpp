#include "repository/admin.h"

#include "payload/payload.h"
#include "repository/list_objects.h"
#include "repository/store.h"
#include "repository/tokens.h"

namespace hxlov::repository {

HRESULT Admin::StoreList(BSTR cuid, ILOVDataSource* source) {
    return comMethod([&] {
        List list;
        list.cuid = viewOf(cuid);
        list.name = get(source, &ILOVDataSource::get_Name).view();
        list.description = get(source, &ILOVDataSource::get_Description).view();
        list.query = tryQuery<IQueryDefinition>(objectOf(get(source, &ILOVDataSource::get_Definition)));
        if (list.query) list.schema = get(source, &ILOVDataSource::get_Schema);

        const std::vector<StoredObject> objects = objectsOf(list);
        const StoredDefinition definition{toPayload(list.query), toPayload(list.schema)};
        Store::openOrCreate(Store::configuredFile()).replaceList(list.cuid, definition, objects);
    });
}

HRESULT Admin::IssueToken(BSTR* token) {
    return comMethod(token, [] {
        CComBSTR issued(newToken());
        Store::openOrCreate(Store::configuredFile()).addToken(hashOfToken(issued.view()));
        return issued;
    });
}

}  // namespace hxlov::repository
