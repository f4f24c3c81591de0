// The classes of the repository.

#include "com/module.h"
#include "repository/admin.h"
#include "repository/session.h"

namespace hxlov {

std::vector<ObjectMapEntry> objectMap() {
    return {{CLSID_SessionMgr, u"HXRepository.SessionMgr", u"1", createInstance<repository::SessionMgr>},
            {CLSID_RepositoryAdmin, u"HXRepository.RepositoryAdmin", u"1", createInstance<repository::Admin>}};
}

}  // namespace hxlov
