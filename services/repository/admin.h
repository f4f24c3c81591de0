// The class RepositoryAdmin: the only code that creates or changes the repository's file.

#pragma once

#include "com/object.h"
#include "hxlov/repository.h"

namespace hxlov::repository {

class Admin final : public ComObject<IRepositoryAdmin> {
public:
    HRESULT StoreList(BSTR cuid, ILOVDataSource* list) override;
    HRESULT IssueToken(BSTR* token) override;
};

}  // namespace hxlov::repository
