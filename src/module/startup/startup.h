// The module's start-up and clean-up. Both hold the module lock throughout, and neither throws.

#pragma once

#include "win32/types.h"

namespace hxlov {

/// Binds the logger and opens the resource strings. FALSE when there was no memory for the strings.
BOOL hxlovStartUp(HMODULE module) noexcept;

/// Stops the server, if one was started, and unbinds the logger: nothing is logged afterwards.
void hxlovCleanUp(bool releaseResourceStrings) noexcept;

}  // namespace hxlov
