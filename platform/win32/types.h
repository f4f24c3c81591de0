// The platform's basic types, at the widths that its interfaces give them.

#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = std::int32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using BOOL = std::int32_t;

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;

using HRESULT = std::int32_t;
using LCID = DWORD;

/// A loaded library; see library.h.
using HMODULE = struct LoadedModule*;

// Macros, because C libraries that share a source file with this header define them too.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/// Marks a function that a component offers to GetProcAddress.
#define DLLEXPORT extern "C" [[gnu::visibility("default")]]

inline constexpr DWORD MAX_PATH = 260;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;  ///< 0 is Sunday.
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
