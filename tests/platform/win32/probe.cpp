// A library that writes what happens to it into the file that PROBE_TRACE names. It is built three times:
// "outer" loads "inner" while it attaches, and "refusing" does not attach.

#include <cstdlib>
#include <fstream>

#include "win32/library.h"

namespace {

constexpr std::string_view kName = PROBE_NAME;
constexpr hxlov::StringResource kStrings[] = {{7, u"seven"}};

void trace(std::string_view event) {
    if (const char* file = std::getenv("PROBE_TRACE")) std::ofstream(file, std::ios::app) << event << kName << ' ';
}

const struct Global {
    ~Global() { trace("~"); }
} g_global;

HMODULE g_inner;

}  // namespace

DLLEXPORT int Answer() { return 42; }

BOOL DllMain(HMODULE module, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        trace("+");
        hxlov::setStringTable(module, kStrings);
        if (kName == "outer") g_inner = LoadLibraryW(u"probe_inner.dll");
    } else {
        trace(reserved ? "exit:" : "-");
        if (g_inner) FreeLibrary(g_inner);
    }
    return kName != "refusing";
}
