// The creatable class of this folder: ReportDocument.

#pragma once

#include "com/module.h"

namespace hxlov::engine {

std::vector<ObjectMapEntry> reportClasses();

}  // namespace hxlov::engine
