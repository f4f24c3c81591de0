// The binding to the logger library. Each module that links this folder has one of its own.
//
// While the logger is not bound, records are dropped and everything else works as before. Any thread
// may call any of these at any time; none throws. Most code logs through log_source.h.

#pragma once

#include <atomic>
#include <cstdarg>

#include "win32/types.h"

namespace hxlov {

inline constexpr int kErrorLevel = 1;
inline constexpr int kNoticeLevel = 10;
inline constexpr int kDetailLevel = 20;

/// What the logger said at the last binding.
extern std::atomic<bool> g_assertsEnabled;

/// Binds hxlogger in the machine's "CommonFiles" folder, and passes both arguments to InitializeLogger.
/// A negative `first` keeps a binding that is already there. After one failure nothing is ever logged.
void LoadLogger(int first, int second) noexcept;
/// Waits for the records that are being written.
void UnloadLogger() noexcept;

bool IsLoggerBound() noexcept;
/// At most kDetailLevel; 0 while unbound.
int GetCurrentLoggingLevel() noexcept;
bool IsLoggingLevelEnabled(int level) noexcept;

// A record is written when its level is no higher than the current one.
void LogRuntimeInfo(const char* file, int line, LPCWSTR message, int level) noexcept;
void LogRuntimeInfoA(const char* file, int line, const char* message, int level) noexcept;
void LogRuntimeInfoBinary(const char* file, int line, const void* data, int size, int level) noexcept;
void LogRuntimeInfoArglist(const char* file, int line, const char* format, int level, std::va_list arguments) noexcept;
[[gnu::format(printf, 3, 5)]] void LogRuntimeInfoFormat(const char* file, int line, const char* format, int level,
                                                        ...) noexcept;

/// Only a record: the caller goes on.
void LogAssert(const char* file, int line, const char* expression) noexcept;
void AssertIfEnabled(const char* file, int line, const char* expression) noexcept;

}  // namespace hxlov
