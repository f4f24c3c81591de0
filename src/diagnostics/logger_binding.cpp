/*
 * Binds the logging library at run time and forwards records to it. LoadLogger opens and
 * initialises the library, then replaceLogger publishes its entry points in g_logger. The logging
 * calls reach them through withLogger, which holds g_calls shared, while a replacement takes it
 * exclusively. Binding and unbinding are serialised by g_loggerLock, which is taken before
 * g_calls.
 */
#include "diagnostics/logger_binding.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <utility>

#include "diagnostics/logger_interface.h"
#include "win32/library.h"
#include "win32/registry.h"
#include "win32/text.h"

namespace hxlov {

// Initialised at compile time, so that code running before main can already read it.
constinit std::atomic<bool> g_assertsEnabled = false;

namespace {

using LoggerLock = std::recursive_mutex;
using LoggerLockGuard = std::lock_guard<LoggerLock>;

/// A loaded logger. Any entry point may be absent.
struct Logger {
    HMODULE library = nullptr;
    decltype(&InitializeLogger) initialize = nullptr;
    decltype(&AssertToLogfile) assertion = nullptr;
    decltype(&RuntimeInfoToLogfile) wide = nullptr;
    decltype(&RuntimeInfoToLogfileA) narrow = nullptr;
    decltype(&RuntimeInfoToLogfileBinary) binary = nullptr;
    decltype(&RuntimeInfoToLogfileArglist) formatted = nullptr;
    decltype(&GetLoggingLevel) getLevel = nullptr;
    decltype(&SetLoggingLevel) setLevel = nullptr;

    // Without the entry point the level is 0, which suppresses records of level 1 and above.
    // Higher answers are capped at the detail level.
    int level() const noexcept { return getLevel ? std::min(getLevel(), kDetailLevel) : 0; }
};

/// Serialises binding and unbinding.
LoggerLock g_loggerLock;
std::atomic<bool> g_bound = false;
// Set when no usable logger was found and not cleared afterwards; from then on IsLoggerBound gives
// false.
std::atomic<bool> g_failed = false;

/// Shared by the calls into the library, so that it is never freed under one of them.
std::shared_mutex g_calls;
Logger g_logger;

template <class Function>
void find(HMODULE library, const char* name, Function& function) noexcept {
    // An absent entry point gives null, which the callers test before use.
    function = reinterpret_cast<Function>(GetProcAddress(library, name));
}

HMODULE loadLoggerLibrary() noexcept try {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\", 0, KEY_READ, &key)) {
        return nullptr;
    }
    WCHAR folder[MAX_PATH];
    // The size is in bytes, not characters.
    DWORD size = sizeof folder;
    const LSTATUS status =
        RegQueryValueExW(key, u"CommonFiles", nullptr, nullptr, reinterpret_cast<BYTE*>(folder), &size);
    RegCloseKey(key);
    // The file name is appended directly, so the folder must end with a separator.
    return status == ERROR_SUCCESS ? LoadLibraryW(concat(folder, u"hxlogger.dll").c_str()) : nullptr;
} catch (const std::bad_alloc&) {
    return nullptr;
}

Logger openLogger() noexcept {
    Logger logger{loadLoggerLibrary()};
    if (!logger.library) return logger;
    find(logger.library, "InitializeLogger", logger.initialize);
    find(logger.library, "AssertToLogfile", logger.assertion);
    find(logger.library, "RuntimeInfoToLogfile", logger.wide);
    find(logger.library, "RuntimeInfoToLogfileA", logger.narrow);
    find(logger.library, "RuntimeInfoToLogfileBinary", logger.binary);
    find(logger.library, "RuntimeInfoToLogfileArglist", logger.formatted);
    find(logger.library, "GetLoggingLevel", logger.getLevel);
    find(logger.library, "SetLoggingLevel", logger.setLevel);
    return logger;
}

void replaceLogger(const Logger& logger) noexcept {
    g_bound = false;  // First, or a steady flow of records would never let go of g_calls.
    // Waits until the calls already inside the old library have returned.
    std::unique_lock lock(g_calls);
    const Logger previous = std::exchange(g_logger, logger);
    g_bound = logger.library != nullptr;
    lock.unlock();
    // No call can still be in the old library here. Freeing it after the unlock also keeps its
    // unload code from running under g_calls.
    if (previous.library) FreeLibrary(previous.library);
}

/// Gives what `call` makes of the bound logger; zero while there is none.
template <class Call>
auto withLogger(Call call) noexcept {
    using Result = decltype(call(g_logger));
    // A cheap way out without the lock. The library is tested again below, because it may have
    // been replaced in between.
    if (!IsLoggerBound()) return Result();
    const std::shared_lock lock(g_calls);
    // The call must not bind or unbind a logger, since replaceLogger would wait for this thread's
    // own shared lock.
    return g_logger.library ? call(g_logger) : Result();
}

template <class EntryPoint, class... Arguments>
void forward(int level, EntryPoint Logger::*entryPoint, Arguments... arguments) noexcept {
    withLogger([&](const Logger& logger) {
        // With the logger at level 10, records of level 1 and 10 pass and those of level 20 are
        // dropped.
        if (level <= logger.level() && logger.*entryPoint) (logger.*entryPoint)(arguments...);
    });
}

}  // namespace

void LoadLogger(int first, int second) noexcept {
    const LoggerLockGuard guard(g_loggerLock);
    // A negative first argument asks for a logger only if none has been tried; zero or more opens
    // the library again even when one is bound.
    if ((g_bound || g_failed) && first < 0) return;

    const Logger logger = openLogger();
    if (!logger.initialize) {
        g_failed = true;
        return;
    }
    bool assertsEnabled = false;
    // Runs before the logger is published, so no record reaches it uninitialised. The library
    // writes to a plain bool, hence the local in place of the atomic.
    logger.initialize(&assertsEnabled, first, second);
    g_assertsEnabled = assertsEnabled;
    replaceLogger(logger);
}

void UnloadLogger() noexcept {
    const LoggerLockGuard guard(g_loggerLock);
    // The assertion flag keeps its value, but without a bound logger LogAssert does nothing.
    if (IsLoggerBound()) replaceLogger({});
}

bool IsLoggerBound() noexcept { return g_bound && !g_failed; }

int GetCurrentLoggingLevel() noexcept {
    return withLogger([](const Logger& logger) { return logger.level(); });
}

bool IsLoggingLevelEnabled(int level) noexcept {
    // False for every level while no logger is bound.
    return withLogger([&](const Logger& logger) { return level <= logger.level(); });
}

void LogRuntimeInfo(const char* file, int line, LPCWSTR message, int level) noexcept {
    forward(level, &Logger::wide, file, line, message, level);
}

void LogRuntimeInfoA(const char* file, int line, const char* message, int level) noexcept {
    forward(level, &Logger::narrow, file, line, message, level);
}

void LogRuntimeInfoBinary(const char* file, int line, const void* data, int size, int level) noexcept {
    forward(level, &Logger::binary, file, line, data, size, level);
}

void LogRuntimeInfoArglist(const char* file, int line, const char* format, int level, std::va_list arguments) noexcept {
    forward(level, &Logger::formatted, file, line, format, level, arguments);
}

void LogRuntimeInfoFormat(const char* file, int line, const char* format, int level, ...) noexcept {
    std::va_list arguments;
    va_start(arguments, level);
    LogRuntimeInfoArglist(file, line, format, level, arguments);
    va_end(arguments);
}

void LogAssert(const char* file, int line, const char* expression) noexcept {
    // Assertions have no level, so the logger's level does not hold them back.
    withLogger([&](const Logger& logger) {
        if (logger.assertion) logger.assertion(file, line, expression);
    });
}

void AssertIfEnabled(const char* file, int line, const char* expression) noexcept {
    if (g_assertsEnabled) LogAssert(file, line, expression);
}

}  // namespace hxlov
