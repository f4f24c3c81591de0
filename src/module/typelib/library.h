// HXLOVLib, the module's type library.
//
// This folder also defines the kTypeInfo of each dual interface in it, so whatever implements one of them links it.

#pragma once

#include "com/type_library.h"

namespace hxlov {

extern const TypeLibrary kHxlovLib;

}  // namespace hxlov
