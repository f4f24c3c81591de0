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

/// Fails only before the thread's first limit.
void setLimit(std::chrono::milliseconds limit) {
    if (!g_limit.set(limit)) throw std::bad_alloc();
    omniORB::setClientThreadCallTimeout(static_cast<CORBA::ULong>(limit.count()));
}

}  // namespace

CallTimeout::CallTimeout(std::chrono::milliseconds limit) : m_outerLimit(g_limit.get()) { setLimit(limit); }

CallTimeout::~CallTimeout() { setLimit(m_outerLimit); }

}  // namespace hxlov::orb
