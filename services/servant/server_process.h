// The life of the server process, from its command line to its exit.

#pragma once

#include <string_view>
#include <vector>

namespace hxlov::servant {

/// Serves until told to stop or idle for too long, and returns the exit status. A failure to start
/// is explained on the standard error stream; from then on the process holds none of the host's streams.
int runServerProcess(const std::vector<std::string_view>& arguments);

}  // namespace hxlov::servant
