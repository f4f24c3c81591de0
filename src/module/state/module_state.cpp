/*
 * Defines the module-wide lock and resource strings; the strings start null.
 */
#include "state/module_state.h"

namespace hxlov {

Tavlib301::CS_Wrapper g_moduleLock;
std::unique_ptr<ResourceStringCollection> g_pResourceStrings;

}  // namespace hxlov
