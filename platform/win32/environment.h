// The process's environment variables.
//
// PATH is seen and set with ";" between its folders, while the process keeps it with ":". As with
// setenv, a variable may be set only while no other thread uses the environment.

#pragma once

#include <string>
#include <string_view>

namespace hxlov {

/// Empty when the variable is not set.
std::u16string environmentVariable(std::u16string_view name);

/// False for a name or a value that the environment cannot hold.
bool setEnvironmentVariable(std::u16string_view name, std::u16string_view value);

}  // namespace hxlov
