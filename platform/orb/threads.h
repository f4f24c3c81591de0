// The ORB's thread library, and what the ORB keeps for each calling thread.

#pragma once

#include <omnithread.h>

#include <chrono>
#include <optional>

/// Keeps the thread library initialised for the life of the object.
using JTCInitialize = omni_thread::init_t;

/// Makes a thread that the ORB did not start known to it, so that the thread can have a state of its own
/// there, such as a time limit. It lives on the stack, and may be nested.
class JTCAdoptCurrentThread {
public:
    /// Without memory the thread stays unknown, which only a CallTimeout minds.
    JTCAdoptCurrentThread() noexcept;
    JTCAdoptCurrentThread(const JTCAdoptCurrentThread&) = delete;
    JTCAdoptCurrentThread& operator=(const JTCAdoptCurrentThread&) = delete;

private:
    std::optional<omni_thread::ensure_self> m_self;
};

namespace hxlov::orb {

/// Limits each call that this thread makes, connecting included, for the life of the object. A call
/// that runs out of time raises a system exception. Other threads' calls are not affected.
/// It lives on the stack, may be nested, and adopts the thread if need be.
class CallTimeout {
public:
    explicit CallTimeout(std::chrono::milliseconds limit);
    CallTimeout(const CallTimeout&) = delete;
    CallTimeout& operator=(const CallTimeout&) = delete;
    ~CallTimeout();

private:
    omni_thread::ensure_self m_self;
    std::chrono::milliseconds m_outerLimit;
};

}  // namespace hxlov::orb
