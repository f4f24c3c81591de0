// Rebuilds an object from the stream form, member by member as the parser comes to them.

#pragma once

#include "hxlov/serialization.h"

namespace hxlov::engine {

enum class Cycles { Allowed, Refused };

/// Objects come from `creator` alone. Members that an object does not know are passed over. Throws a described
/// error, which never quotes a value, and then leaves no object behind.
CComPtr<IXmlEventHandler> readDocument(IStream& stream, IXmlObjectCreator& creator, Cycles cycles);

}  // namespace hxlov::engine
