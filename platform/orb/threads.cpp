#include "orb/threads.h"

#include <omniORB4/CORBA.h>

#include <new>

#include "win32/thread_slot.h"

JTCAdoptCurrentThread::JTCAdoptCurrentThread() noexcept {
    try {
        m_self.emplace();
    } catch (const std::bad_alloc&) {
        // A CallTimeout tries again, and throws.
    }
}

namespace hxlov::orb {
namespace {

/// The ORB has no way to read the limit back. Zero is no limit.
const ThreadSlot<std::chrono::milliseconds> g_limit;

void setOrbLimit(std::chrono::milliseconds limit) {
    omniORB::setClientThreadCallTimeout(static_cast<CORBA::ULong>(limit.count()));
}

}  // namespace

CallTimeout::CallTimeout(std::chrono::milliseconds limit) : m_outerLimit(g_limit.get()) {
    setOrbLimit(limit);
    if (!g_limit.set(limit)) {
        setOrbLimit(m_outerLimit);
        throw std::bad_alloc();
    }
}

// The slot may be gone already, when the component unloads at exit while this thread is still in a call.
CallTimeout::~CallTimeout() {
    try {
        setOrbLimit(m_outerLimit);
    } catch (...) {
        // The thread is unknown to the ORB, which the constructor would have thrown for.
    }
    static_cast<void>(g_limit.set(m_outerLimit));
}

}  // namespace hxlov::orb
