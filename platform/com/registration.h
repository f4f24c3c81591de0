// Registering a component from outside, as hxregsvr does.

#pragma once

#include <string>

namespace hxlov {

/// These load the component in the file `path` and have it change the registry. They throw a _com_error whose
/// description, where it has one, says why that failed.
void registerServer(const std::u16string& path);
void unregisterServer(const std::u16string& path);

}  // namespace hxlov
