// The life of the server process, from its command line to its exit.

#pragma once

#include <string_view>
#include <vector>

namespace hxlov::servant {

/// Serves until told to stop, idle for too long or without its host, and returns the exit status. It logs its start
/// and its stop as notices. A failure to start is logged, and explained on the standard error stream; after its start
/// the process holds none of the host's streams.
int runServerProcess(const std::vector<std::string_view>& arguments);

}  // namespace hxlov::servant
