// Settings that hold for a whole process. The server can choose them; a module in somebody's host cannot.

#pragma once

namespace hxlov::servant {

/// To be called first thing, while the process has one thread and no database.
void tuneProcess() noexcept;

}  // namespace hxlov::servant
