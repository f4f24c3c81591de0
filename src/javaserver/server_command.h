// The command that launches the server, made of the settings, the environment and the logging level.

#pragma once

#include <string>
#include <vector>

#include "javaserver/server_settings.h"

namespace hxlov {

struct ServerCommand {
    /// As the process gets them, the launcher first.
    std::vector<std::u16string> arguments;
    /// The same as one line, without secrets.
    std::u16string logText;
};

ServerCommand serverCommand(const ServerSettings& settings);

}  // namespace hxlov
