// Loading components. Any thread may call these functions, and so may a DllMain.
//
// "name.dll" and "name" mean name.so. A name without a directory is looked for beside the program,
// then along PATH, then wherever the system's loader looks.
//
// A component's DllMain, if it exports one, runs at its first LoadLibrary and at its last FreeLibrary.
// At process exit, the components still loaded are detached, the latest attached first, while all of
// them are in memory and their globals alive; a function's static that was first used after the last
// load is destroyed before that. A forked child never detaches what its parent loaded.

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "win32/errors.h"

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 8;

inline constexpr UINT SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr UINT SEM_NOOPENFILEERRORBOX = 0x8000;

/// Defined by a component. FALSE on attach fails the load. On detach, `reserved` is non-null at process exit.
DLLEXPORT BOOL DllMain(HMODULE module, DWORD reason, void* reserved);

/// Null on failure, with the last error ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT (the file is there
/// but does not load), ERROR_DLL_INIT_FAILED or ERROR_NOT_ENOUGH_MEMORY.
HMODULE LoadLibraryW(LPCWSTR name) noexcept;
/// The flags change nothing: a library's own run path says where its dependencies are.
HMODULE LoadLibraryExW(LPCWSTR name, void* file, DWORD flags) noexcept;
BOOL FreeLibrary(HMODULE module) noexcept;

void* GetProcAddress(HMODULE module, const char* name) noexcept;

/// No DllMain is ever told about threads.
BOOL DisableThreadLibraryCalls(HMODULE module) noexcept;
/// Gives the previous mode. No mode shows a box.
UINT SetErrorMode(UINT mode) noexcept;

namespace hxlov {

/// Why this thread's last load failed, in words that name the file.
std::string lastLoadError();

/// The module's full path; the program's for a null module. Empty on failure.
std::u16string moduleFileName(HMODULE module);

struct StringResource {
    UINT id;
    std::u16string_view text;
};

/// Gives a module its strings, usually from its DllMain. They must last while it is loaded.
void setStringTable(HMODULE module, std::span<const StringResource> table) noexcept;

/// The text itself, valid while the module is loaded; empty when there is none.
std::u16string_view stringResource(HMODULE module, UINT id) noexcept;

}  // namespace hxlov
