// The server's command line, which is that of a Java launcher: options, then the main class.

#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orb/orb.h"

namespace hxlov::servant {

struct Options {
    std::u16string iorFile;                  ///< -DrefFile=
    std::optional<pid_t> host;               ///< The process after which that file is named, as in "4711.IOR".
    std::chrono::seconds idleTimeout{1800};  ///< -DjavaServerTimeout=
    orb::Listener listener;                  ///< -DnumberOfThreads=, -Dmorvane.enterprise.orb.port=
};

struct LogOptions {
    int level = -1;      ///< -DloggingLevel=; a negative one leaves it to the logger's settings.
    std::string folder;  ///< -DloggingDir=
};

/// Apart from the other options, so that a fault in those can be logged. Throws std::invalid_argument.
LogOptions parseLogOptions(std::span<const std::string_view> arguments);

/// `arguments` come without the program's name. Options that mean nothing here (heap sizes, the
/// class path, other properties) are passed over, and the last of two equal ones holds.
/// Throws std::invalid_argument.
Options parseCommandLine(std::span<const std::string_view> arguments);

}  // namespace hxlov::servant
