// Starting a program that runs on by itself. Any thread may call this.

#pragma once

#include <span>
#include <string>

#include "win32/errors.h"

namespace hxlov {

/// Starts the program that `arguments[0]` names, by a path or along PATH. No shell reads the arguments:
/// each reaches the program as it is.
///
/// The program gets this process's environment and current folder and none of its descriptors; its
/// standard streams are /dev/null and its signals have their defaults. It is not this process's child,
/// so there is nothing to close or to wait for.
LSTATUS startProcess(std::span<const std::u16string> arguments, DWORD& processId);

}  // namespace hxlov

DWORD GetCurrentProcessId() noexcept;
