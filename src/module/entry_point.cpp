// The entry point of hxlov.so. Its other four exports are every server's: com/server_exports.cpp.

#include "com/module.h"
#include "datasource/report_lov_data_source.h"
#include "datasource/velov_data_source.h"
#include "module/registration.h"
#include "startup/startup.h"
#include "typelib/library.h"
#include "win32/library.h"

using namespace hxlov;

std::vector<ObjectMapEntry> hxlov::objectMap() {
    return {
        {CLSID_ReportLOVDataSource, u"HXLOV.ReportLOVDataSource", u"1.5", createInstance<CReportLOVDataSource>},
        {CLSID_VELOVDataSource, u"HXLOV.VELOVDataSource", u"1.5", createInstance<CVELOVDataSource>},
    };
}

DLLEXPORT BOOL DllMain(HMODULE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Without its object map the module would stay loaded and refuse its own classes.
        if (FAILED(comMethod([&] { currentModule().Init(objectMap(), module, updateClassRegistry, &kHxlovLib); }))) {
            return FALSE;
        }
        DisableThreadLibraryCalls(module);
        hxlovStartUp(module);
    } else if (reason == DLL_PROCESS_DETACH) {
        currentModule().Term();
        hxlovCleanUp(true);
    }
    return TRUE;
}
