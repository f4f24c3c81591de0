// The four functions through which COM reaches a server. Compiled into each component.

#include "com/module.h"

using hxlov::currentModule;

DLLEXPORT HRESULT DllCanUnloadNow() { return currentModule().CanUnloadNow(); }

DLLEXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return currentModule().GetClassObject(clsid, iid, object);
}

DLLEXPORT HRESULT DllRegisterServer() { return currentModule().RegisterServer(); }

DLLEXPORT HRESULT DllUnregisterServer() { return currentModule().UnregisterServer(); }
