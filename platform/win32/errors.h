// The system's error codes, and each thread's last error.
//
// Throughout this folder, a function with one of the platform's own names never throws: it reports
// a lack of memory like any other failure. Those in namespace hxlov may throw std::bad_alloc.

#pragma once

#include "win32/types.h"

using LSTATUS = LONG;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_PATH_NOT_FOUND = 3;
inline constexpr LSTATUS ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr LSTATUS ERROR_GEN_FAILURE = 31;
inline constexpr LSTATUS ERROR_SHARING_VIOLATION = 32;
inline constexpr LSTATUS ERROR_LOCK_VIOLATION = 33;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_DISK_FULL = 112;
inline constexpr LSTATUS ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr LSTATUS ERROR_MOD_NOT_FOUND = 126;
inline constexpr LSTATUS ERROR_PROC_NOT_FOUND = 127;
inline constexpr LSTATUS ERROR_BAD_EXE_FORMAT = 193;
inline constexpr LSTATUS ERROR_FILE_TOO_LARGE = 223;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
inline constexpr LSTATUS ERROR_BADDB = 1009;  ///< A registry file is damaged.
inline constexpr LSTATUS ERROR_DLL_INIT_FAILED = 1114;

DWORD GetLastError() noexcept;
void SetLastError(DWORD error) noexcept;

namespace hxlov {

/// The code that stands for an errno value.
LSTATUS statusFromErrno(int error) noexcept;

}  // namespace hxlov
