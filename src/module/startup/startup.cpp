#include "startup/startup.h"

#include "dbcommon/string_table.h"
#include "diagnostics/log_source.h"
#include "diagnostics/logger_binding.h"
#include "javaserver/servant_connection.h"
#include "state/module_state.h"
#include "tavlib/assertion.h"
#include "win32/library.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"VELOVDataSource"};

}  // namespace

BOOL hxlovStartUp(HMODULE module) noexcept {
    const std::lock_guard lock(g_moduleLock);
    LoadLogger(-1, 0);
    Tavlib301::SetAssertHandler(AssertIfEnabled);
    setStringTable(module, kStringTable);
    try {
        if (!g_pResourceStrings) g_pResourceStrings = std::make_unique<ResourceStringCollection>();
    } catch (const std::bad_alloc&) {
        kLog.assertionFailed("FALSE");
        return FALSE;
    }
    // Whether the texts could be read does not matter: without them the prompts are described by their names.
    try {
        g_pResourceStrings->Init(u"hxlov", module);
    } catch (const std::bad_alloc&) {
        // The collection stays, and gives empty texts.
    }
    return TRUE;
}

void hxlovCleanUp(bool releaseResourceStrings) noexcept {
    const std::lock_guard lock(g_moduleLock);
    if (releaseResourceStrings) g_pResourceStrings.reset();
    shutDownServantConnection();
    UnloadLogger();
}

}  // namespace hxlov
