#include "orb/threads.h"

#include <omniORB4/CORBA.h>

#include <new>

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
constinit thread_local std::chrono::milliseconds g_limit{0};

void setLimit(std::chrono::milliseconds limit) {
    omniORB::setClientThreadCallTimeout(static_cast<CORBA::ULong>(limit.count()));
    g_limit = limit;
}

}  // namespace

CallTimeout::CallTimeout(std::chrono::milliseconds limit) : m_outerLimit(g_limit) { setLimit(limit); }

CallTimeout::~CallTimeout() { setLimit(m_outerLimit); }

}  // namespace hxlov::orb
