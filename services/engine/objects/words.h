// The words that stand for the values of the engine's enumerations in saved files.

#pragma once

#include "xml/tag_map.h"

namespace hxlov::engine::words {

const XmlTagMap& fieldTypes();
const XmlTagMap& boundTypes();
const XmlTagMap& sortMethods();
const XmlTagMap& rangeKinds();
const XmlTagMap& sortOrders();
const XmlTagMap& queryJoinTypes();
const XmlTagMap& linkOperators();
const XmlTagMap& tableJoinTypes();
const XmlTagMap& dateConditions();

}  // namespace hxlov::engine::words
