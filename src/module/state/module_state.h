// What the whole module shares from load to unload. hxlovStartUp and hxlovCleanUp (startup/) set it up and take it
// down.

#pragma once

#include <memory>

#include "dbcommon/resource_strings.h"
#include "tavlib/locks.h"

namespace hxlov {

/// Serialises start-up, clean-up, every start of the servant and the end of a servant session.
/// It is re-entrant, and is taken before any other lock of the module.
extern Tavlib301::CS_Wrapper g_moduleLock;

/// The module's localised texts. Null before start-up, after the final clean-up, and when memory was short.
extern std::unique_ptr<ResourceStringCollection> g_pResourceStrings;

}  // namespace hxlov
