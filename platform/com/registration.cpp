#include "com/registration.h"

#include <memory>

#include "com/error.h"
#include "win32/library.h"
#include "win32/text.h"

namespace hxlov {
namespace {

void callExport(const std::u16string& path, const char* name) {
    const std::unique_ptr<LoadedModule, decltype(&FreeLibrary)> module(LoadLibraryW(path.c_str()), FreeLibrary);
    if (!module) {
        const HRESULT hr = HRESULT_FROM_WIN32(GetLastError());
        throwError(hr, toUtf16(lastLoadError()));
    }
    const auto function = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module.get(), name));
    if (!function) throwError(CO_E_ERRORINDLL, u"It does not export " + toUtf16(name));
    throwIfFailed(function());
}

}  // namespace

void registerServer(const std::u16string& path) { callExport(path, "DllRegisterServer"); }

void unregisterServer(const std::u16string& path) { callExport(path, "DllUnregisterServer"); }

}  // namespace hxlov
