// What the ORB keeps for each calling thread. Both classes live on the stack, and may be nested.

#pragma once

#include <omnithread.h>

#include <chrono>

/// Makes a thread that the ORB did not start known to it, for the life of the object.
using JTCAdoptCurrentThread = omni_thread::ensure_self;

namespace hxlov::orb {

/// Limits each call that this thread makes, connecting included, for the life of the object. A call
/// that runs out of time raises a system exception. Other threads' calls are not affected.
class CallTimeout {
public:
    explicit CallTimeout(std::chrono::milliseconds limit);
    CallTimeout(const CallTimeout&) = delete;
    CallTimeout& operator=(const CallTimeout&) = delete;
    ~CallTimeout();

private:
    JTCAdoptCurrentThread m_thread;
    std::chrono::milliseconds m_outerLimit;
};

}  // namespace hxlov::orb
