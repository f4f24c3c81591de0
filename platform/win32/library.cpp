#include "win32/library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <mutex>
#include <new>
#include <utility>

#include "win32/environment.h"
#include "win32/paths.h"
#include "win32/text.h"

struct LoadedModule {
    void* library = nullptr;
    std::string file;
    decltype(&DllMain) entryPoint = nullptr;
    pid_t process = getpid();
    std::size_t references = 1;
    bool attached = false;
    std::span<const hxlov::StringResource> strings;
};

namespace hxlov {
namespace {

namespace fs = std::filesystem;

struct Loader {
    /// Held while a DllMain runs, which may load and free libraries itself.
    std::recursive_mutex mutex;
    /// In the order in which they finished attaching, so a module comes after those that it loaded then.
    std::list<LoadedModule> modules;
    bool exiting = false;
};

/// Never destroyed: a host's statics may free libraries at any point of the exit.
Loader& loader() noexcept {
    alignas(Loader) static std::byte storage[sizeof(Loader)];
    static Loader& instance = *new (storage) Loader;
    return instance;
}

std::atomic<pid_t> g_lastLoadingProcess;
std::atomic<UINT> g_errorMode;

// No std::string: a DllMain can load a library after its thread's objects were destroyed.
thread_local char g_loadError[1024];

HMODULE failLoad(LSTATUS status, const char* reason, const char* detail = "") noexcept {
    std::snprintf(g_loadError, sizeof g_loadError, "%s%s", reason, detail);
    SetLastError(status);
    return nullptr;
}

/// Gives what `use` makes of a loaded module, under the lock; zero for any other handle.
template <class Use>
auto withModule(HMODULE handle, Use use) -> decltype(use(*handle)) {
    const std::lock_guard lock(loader().mutex);
    for (LoadedModule& module : loader().modules) {
        if (&module == handle) return use(module);
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return {};
}

bool notify(LoadedModule& module, DWORD reason, bool atExit = false) noexcept {
    try {
        return !module.entryPoint || module.entryPoint(&module, reason, atExit ? &module : nullptr);
    } catch (...) {
        return false;
    }
}

LoadedModule* takeNextToDetach() noexcept {
    const std::lock_guard lock(loader().mutex);
    loader().exiting = true;
    for (auto module = loader().modules.rbegin(); module != loader().modules.rend(); ++module) {
        if (module->process == getpid() && std::exchange(module->attached, false)) return &*module;
    }
    return nullptr;
}

void detachAtExit() noexcept {
    // Tested before the lock, which a forked child may have inherited from a thread that it lacks.
    if (g_lastLoadingProcess != getpid()) return;
    // Without the lock: a DllMain may wait for a thread that is loading a library.
    while (LoadedModule* module = takeNextToDetach()) notify(*module, DLL_PROCESS_DETACH, true);
}

void unload(LoadedModule& module) noexcept {
    if (module.process != getpid()) return;
    if (std::exchange(module.attached, false)) notify(module, DLL_PROCESS_DETACH, loader().exiting);
    if (loader().exiting) return;  // Modules yet to be detached may still hold objects of this one.

    void* const library = module.library;
    loader().modules.remove_if([&](const LoadedModule& other) { return &other == &module; });
    dlclose(library);
}

std::string programFile() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored);
}

/// What to give dlopen: a full path, or a bare name for its own search.
std::string locate(std::u16string_view name) {
    const PathParts parts = splitPath(name);
    const bool mapped = parts.extension.empty() || equalsNoCase(parts.extension, u".dll");
    std::string file = nativePath(concat(parts.drive, parts.directory, parts.name, mapped ? u".so" : parts.extension));
    std::error_code ignored;
    if (file.find('/') != file.npos) return fs::absolute(file, ignored);

    const std::u16string folders =
        concat(toUtf16(fs::path(programFile()).parent_path().native()), u";", environmentVariable(u"PATH"));
    for (const std::u16string_view folder : split(folders, u";")) {
        const fs::path candidate = fs::path(nativePath(folder)) / file;
        if (candidate.is_absolute() && fs::is_regular_file(candidate, ignored)) return candidate;
    }
    return file;
}

HMODULE attach(std::list<LoadedModule>::iterator module) noexcept {
    module->entryPoint = reinterpret_cast<decltype(&DllMain)>(dlsym(module->library, "DllMain"));
    module->attached = true;
    if (!notify(*module, DLL_PROCESS_ATTACH)) {
        failLoad(ERROR_DLL_INIT_FAILED, module->file.c_str(), ": its DllMain failed");
        unload(*module);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    loader().modules.splice(loader().modules.end(), loader().modules, module);

    // Exit handlers run latest first, so only one registered now runs before this module's statics are destroyed.
    g_lastLoadingProcess = getpid();
    std::atexit(detachAtExit);
    return &*module;
}

HMODULE load(std::u16string_view name) {
    if (name.empty()) return failLoad(ERROR_MOD_NOT_FOUND, "no library was named");
    // Everything that can throw comes before dlopen.
    std::list<LoadedModule> fresh(1);
    const std::string& file = fresh.front().file = locate(name);

    const std::lock_guard lock(loader().mutex);
    void* const library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const bool present = file.starts_with('/') && access(file.c_str(), F_OK) == 0;
        return failLoad(present ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND, dlerror());
    }

    auto& modules = loader().modules;
    if (const auto known = std::ranges::find(modules, library, &LoadedModule::library); known != modules.end()) {
        dlclose(library);
        ++known->references;
        return &*known;
    }
    fresh.front().library = library;
    modules.splice(modules.end(), fresh);
    return attach(std::prev(modules.end()));
}

}  // namespace

std::string lastLoadError() { return g_loadError; }

std::u16string moduleFileName(HMODULE module) {
    if (!module) return toUtf16(programFile());
    return withModule(module, [](const LoadedModule& loaded) {
        const link_map* found = nullptr;
        const bool searched = !loaded.file.starts_with('/') && dlinfo(loaded.library, RTLD_DI_LINKMAP, &found) == 0;
        return toUtf16(searched ? found->l_name : loaded.file);
    });
}

void setStringTable(HMODULE module, std::span<const StringResource> table) noexcept {
    withModule(module, [&](LoadedModule& loaded) { return loaded.strings = table; });
}

std::u16string_view stringResource(HMODULE module, UINT id) noexcept {
    const auto table = withModule(module, [](const LoadedModule& loaded) { return loaded.strings; });
    const auto entry = std::ranges::find(table, id, &StringResource::id);
    return entry == table.end() ? std::u16string_view() : entry->text;
}

}  // namespace hxlov

using namespace hxlov;

HMODULE LoadLibraryW(LPCWSTR name) noexcept try { return load(textOf(name)); } catch (const std::bad_alloc&) {
    return failLoad(ERROR_NOT_ENOUGH_MEMORY, "out of memory");
}

HMODULE LoadLibraryExW(LPCWSTR name, void* /*file*/, DWORD /*flags*/) noexcept { return LoadLibraryW(name); }

BOOL FreeLibrary(HMODULE module) noexcept {
    return withModule(module, [](LoadedModule& loaded) {
        if (loaded.references == 0) return FALSE;
        if (--loaded.references == 0) unload(loaded);
        return TRUE;
    });
}

void* GetProcAddress(HMODULE module, const char* name) noexcept {
    return withModule(module, [&](const LoadedModule& loaded) {
        void* const address = name ? dlsym(loaded.library, name) : nullptr;
        if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
        return address;
    });
}

BOOL DisableThreadLibraryCalls(HMODULE module) noexcept {
    return withModule(module, [](const LoadedModule&) { return TRUE; });
}

UINT SetErrorMode(UINT mode) noexcept { return g_errorMode.exchange(mode); }
