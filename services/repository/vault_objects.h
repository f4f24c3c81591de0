// What a query gives: copies of stored objects, which never change and keep their session alive.

#pragma once

#include "hxlov/repository.h"
#include "repository/stored_object.h"

namespace hxlov::repository {

/// `query` is for the description of an item that is not there.
CComPtr<ISVaultobjs> makeQueryResult(ISEnterpriseSession* owner, std::u16string_view query,
                                     std::vector<StoredObject> objects);

}  // namespace hxlov::repository
