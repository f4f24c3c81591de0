// The one way to start Xerces. Its own Initialize and Terminate must not run beside any other use of it, which
// components that know nothing of each other cannot arrange. So it is started once, and stays until the process ends.

#pragma once

namespace hxlov {

/// Call it before any use of Xerces, from any thread. Throws std::bad_alloc when Xerces could not be started.
[[gnu::visibility("default")]] void startXerces();

}  // namespace hxlov
