// Writes an object in the stream form.

#pragma once

#include <string>

#include "hxlov/serialization.h"

namespace hxlov::engine {

/// `flags` are XmlSerializationFlags. Null values are written whatever they say: a new object's member need not be
/// null. Without xmlShareContent an object is written wherever it occurs, and a cycle is nested too deeply.
std::string writeDocument(IHXXmlSerializer& root, LONG flags);

}  // namespace hxlov::engine
