// The clock, and what the system says of itself.

#pragma once

#include "win32/types.h"

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;  ///< Set by the caller.
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276);

/// The kernel's version. The platform is the NT family, whose interfaces this folder offers.
BOOL GetVersionExW(OSVERSIONINFOW* version) noexcept;

void GetLocalTime(SYSTEMTIME* time) noexcept;

void Sleep(DWORD milliseconds) noexcept;
