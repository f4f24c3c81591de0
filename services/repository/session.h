// The class SessionMgr. Every other object of the repository is reached through a session, and so through a token.

#pragma once

#include "com/object.h"
#include "hxlov/repository.h"

namespace hxlov::repository {

class SessionMgr final : public ComObject<ISSessionMgr> {
public:
    HRESULT LogonWithToken(BSTR token, ISEnterpriseSession** session) override;
};

}  // namespace hxlov::repository
