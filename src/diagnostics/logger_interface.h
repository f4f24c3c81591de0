// The entry points of the logger library, hxlogger. It is found at run time and never linked.
//
// Any thread may call them at any time, and none throws.

#pragma once

#include <cstdarg>

#include "win32/types.h"

/// A negative `level` leaves the level to the logger's settings. `reserved` is 0.
DLLEXPORT void InitializeLogger(bool* assertsEnabled, int level, int reserved) noexcept;

DLLEXPORT void AssertToLogfile(const char* file, int line, const char* expression) noexcept;
DLLEXPORT void RuntimeInfoToLogfile(const char* file, int line, LPCWSTR message, int level) noexcept;
DLLEXPORT void RuntimeInfoToLogfileA(const char* file, int line, const char* message, int level) noexcept;
DLLEXPORT void RuntimeInfoToLogfileBinary(const char* file, int line, const void* data, int size, int level) noexcept;
/// `format` is as for printf.
DLLEXPORT void RuntimeInfoToLogfileArglist(const char* file, int line, const char* format, int level,
                                           std::va_list arguments) noexcept;

DLLEXPORT int GetLoggingLevel() noexcept;
DLLEXPORT void SetLoggingLevel(int level) noexcept;
