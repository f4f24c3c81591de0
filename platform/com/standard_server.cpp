// The entry point of a component that is nothing but its object map.

#include "com/module.h"
#include "com/registry_script.h"
#include "win32/library.h"
#include "win32/text.h"

using namespace hxlov;

namespace {

constexpr std::u16string_view kScript =
    uR"(
HKCR {
    %ProgID% { CLSID = s '%ClassUUID%' }
    %viProgID% { CLSID = s '%ClassUUID%' }
    NoRemove CLSID {
        ForceRemove %ClassUUID% {
            ProgID = s '%ProgID%'
            InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Both' }
        }
    }
})";

void updateRegistry(const ObjectMapEntry& entry, std::u16string_view path, bool registering, RegistryUpdate& classes) {
    const Replacements replacements = {{u"ClassUUID", toText(entry.clsid)},
                                       {u"ProgID", concat(entry.progId, u".", entry.version)},
                                       {u"viProgID", std::u16string(entry.progId)},
                                       {u"MODULE", std::u16string(path)}};
    runRegistryScript(kScript, replacements, registering, classes);
}

}  // namespace

DLLEXPORT BOOL DllMain(HMODULE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_DETACH) currentModule().Term();
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    return SUCCEEDED(comMethod([&] { currentModule().Init(objectMap(), module, updateRegistry); }));
}
