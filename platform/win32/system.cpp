#include "win32/system.h"

#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "win32/errors.h"

BOOL GetVersionExW(OSVERSIONINFOW* version) noexcept {
    if (!version || version->dwOSVersionInfoSize < sizeof *version) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    *version = {version->dwOSVersionInfoSize, 0, 0, 0, VER_PLATFORM_WIN32_NT, {}};
    if (utsname system{}; uname(&system) == 0) {
        std::sscanf(system.release, "%u.%u.%u", &version->dwMajorVersion, &version->dwMinorVersion,
                    &version->dwBuildNumber);
    }
    return TRUE;
}

void GetLocalTime(SYSTEMTIME* time) noexcept {
    constexpr int kLastSecond = 59;  // A SYSTEMTIME has no leap second.
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    *time = {static_cast<WORD>(local.tm_year + 1900),
             static_cast<WORD>(local.tm_mon + 1),
             static_cast<WORD>(local.tm_wday),
             static_cast<WORD>(local.tm_mday),
             static_cast<WORD>(local.tm_hour),
             static_cast<WORD>(local.tm_min),
             static_cast<WORD>(std::min(local.tm_sec, kLastSecond)),
             static_cast<WORD>(now.tv_nsec / 1'000'000)};
}

void Sleep(DWORD milliseconds) noexcept { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
