// Reading what the code under test logs, through the real logger.

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/registry.h"

namespace hxlov::test {

inline constexpr std::u16string_view kProductKey = u"Software\\Morvane\\Suite 11.5\\Halvex Reports";
inline constexpr std::u16string_view kLoggingKey = u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\Logging";

/// Writes the machine's settings for a log at level 20, with assertions, in a fresh folder, and gives
/// the log file's path. The settings stay. A component binds the logger only as it is loaded, so a
/// LogCapture hears it only if this, or another LogCapture, came before that.
std::filesystem::path enableLogging();

/// Collects the records of the code linked into the test and of loaded components. One at a time.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    /// The lines since construction: "... level 1 lovhelper(120): text" or "... assertion lovhelper(131): text".
    std::string text() const;

private:
    std::filesystem::path m_file;
};

}  // namespace hxlov::test
