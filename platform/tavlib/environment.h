// What a process is given from outside: its environment and its arguments.

#pragma once

#include <vector>

#include "tavlib/wide_string.h"
#include "win32/environment.h"

namespace Tavlib301 {

struct SEnv {
    /// Empty when the variable is not set.
    static SWCharString GetEnv(std::u16string_view name) { return hxlov::environmentVariable(name); }
};

/// A command line's arguments; none at first.
struct CParamLineArgs {
    std::vector<SWCharString> arguments;
};

}  // namespace Tavlib301
