// hxlogger: appends each record to hxlov.log as one whole line, from any thread of any process.
//
//     2025-03-14 09:26:53.589 4711/4712 level 1 lovhelper(120): no such field
//     2025-03-14 09:26:53.590 4711/4712 assertion lovhelper(131): pField
//
// InitializeLogger reads the settings from Software\Morvane\Suite 11.5\Halvex Reports\Logging, the
// user's before the machine's:
//
//     Level     the highest level that is written (1 failures, 10 notices, 20 detail); 0 by default
//     Asserts   1 to record failed assertions; 0 by default
//     Folder    where the file lies, created if need be; by default the one that the environment
//               variable LOGGING_DIR names, or else the temporary folder
//
// The file is opened for each record, so it may be moved away or deleted at any time.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>

#include "diagnostics/logger_interface.h"
#include "tavlib/environment.h"
#include "win32/descriptor.h"
#include "win32/files.h"
#include "win32/paths.h"
#include "win32/registry.h"
#include "win32/system.h"
#include "win32/text.h"

namespace hxlov::logger {
namespace {

constexpr std::u16string_view kSettingsKey = u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\Logging";

std::atomic<int> g_level = 0;
std::mutex g_mutex;
/// No std::string: other threads may still log while the process destroys its globals.
char g_folder[PATH_MAX];

std::u16string textSetting(std::u16string_view name) {
    std::u16string text;
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        if (text.empty()) readRegistryText(root, kSettingsKey, name, text);
    }
    return text;
}

int numberSetting(std::u16string_view name) {
    const std::string text = toUtf8(textSetting(name));
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::string folderSetting() {
    std::u16string folder = textSetting(u"Folder");
    if (folder.empty()) folder = Tavlib301::SEnv::GetEnv(u"LOGGING_DIR");
    return nativePath(folder.empty() ? temporaryDirectory() : folder);
}

std::string formattedList(const char* format, std::va_list arguments) {
    std::va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

void appendHex(std::string& text, unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    text += {kDigits[byte / 16], kDigits[byte % 16]};
}

/// A message may quote outside input, which must not pass for a record of its own.
std::string onOneLine(std::string_view text) {
    std::string line;
    for (const unsigned char byte : text) {
        if (byte == '\n') {
            line += "\\n";
        } else if (byte < ' ' && byte != '\t') {
            appendHex(line += "\\x", byte);
        } else {
            line += static_cast<char>(byte);
        }
    }
    return line + '\n';
}

std::string timeAndThread() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d %d/%d", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, getpid(), gettid());
    return text;
}

void setFolder(const std::string& folder) {
    const std::lock_guard lock(g_mutex);
    g_folder[folder.size() < sizeof g_folder ? folder.copy(g_folder, folder.size()) : 0] = '\0';
}

void append(const std::string& line) {
    const std::lock_guard lock(g_mutex);
    const std::filesystem::path folder = g_folder;
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    // The folder may be shared, so a link or a file that another user put there gets nothing.
    const Descriptor file = Descriptor::open(
        folder / "hxlov.log", O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK, S_IRUSR | S_IWUSR);
    struct stat status {};
    if (file && fstat(file.get(), &status) == 0 && status.st_uid == geteuid()) file.writeAll(line);
}

const char* orEmpty(const char* text) noexcept { return text ? text : ""; }

void write(const std::string& kind, const char* file, int line, const std::string& message) {
    append(
        onOneLine(timeAndThread() + ' ' + kind + ' ' + orEmpty(file) + '(' + std::to_string(line) + "): " + message));
}

template <class MakeMessage>
void writeAtLevel(int level, const char* file, int line, MakeMessage makeMessage) noexcept try {
    if (level <= g_level) write("level " + std::to_string(level), file, line, makeMessage());
} catch (const std::exception&) {
    // The record is lost.
}

}  // namespace
}  // namespace hxlov::logger

using namespace hxlov;
using namespace hxlov::logger;

void InitializeLogger(bool* assertsEnabled, int level, int /*reserved*/) noexcept try {
    setFolder(folderSetting());
    g_level = level < 0 ? numberSetting(u"Level") : level;
    if (assertsEnabled) *assertsEnabled = numberSetting(u"Asserts") != 0;
} catch (const std::exception&) {
    // What was not read keeps its value.
}

void AssertToLogfile(const char* file, int line, const char* expression) noexcept try {
    logger::write("assertion", file, line, orEmpty(expression));
} catch (const std::exception&) {
    // The record is lost.
}

void RuntimeInfoToLogfile(const char* file, int line, LPCWSTR message, int level) noexcept {
    writeAtLevel(level, file, line, [&] { return toUtf8(textOf(message)); });
}

void RuntimeInfoToLogfileA(const char* file, int line, const char* message, int level) noexcept {
    writeAtLevel(level, file, line, [&] { return orEmpty(message); });
}

void RuntimeInfoToLogfileBinary(const char* file, int line, const void* data, int size, int level) noexcept {
    writeAtLevel(level, file, line, [&] {
        std::string text;
        for (const BYTE byte : std::span(static_cast<const BYTE*>(data), data ? std::max(size, 0) : 0)) {
            if (!text.empty()) text += ' ';
            appendHex(text, byte);
        }
        return text;
    });
}

void RuntimeInfoToLogfileArglist(const char* file, int line, const char* format, int level,
                                 std::va_list arguments) noexcept {
    writeAtLevel(level, file, line, [&] { return formattedList(orEmpty(format), arguments); });
}

int GetLoggingLevel() noexcept { return g_level; }

void SetLoggingLevel(int level) noexcept { g_level = level; }
