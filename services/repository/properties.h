// The properties of a stored object, as the tree that its clients see.

#pragma once

#include <memory>

#include "hxlov/repository.h"
#include "repository/stored_object.h"

namespace hxlov::repository {

using SharedObject = std::shared_ptr<const StoredObject>;

CComPtr<ISProperties> makeProperties(SharedObject object);

/// The plain value at that path; empty when there is none.
CComVariant valueAt(const StoredObject& object, std::u16string_view path);

}  // namespace hxlov::repository
