#include "servant/lifetime.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace hxlov::servant {
namespace {

constexpr std::chrono::seconds kHostCheckInterval{1};

bool isGone(pid_t process) noexcept { return kill(process, 0) != 0 && errno == ESRCH; }

}  // namespace

Lifetime::Call::Call(Lifetime& lifetime) : m_lifetime(lifetime) {
    const std::scoped_lock lock(m_lifetime.m_mutex);
    ++m_lifetime.m_calls;
}

Lifetime::Call::~Call() {
    const std::scoped_lock lock(m_lifetime.m_mutex);
    --m_lifetime.m_calls;
    m_lifetime.m_lastCallEnded = Clock::now();
}

void Lifetime::requestEnd() {
    const std::scoped_lock lock(m_mutex);
    m_endRequested = true;
    m_wakeUp.notify_all();
}

Lifetime::End Lifetime::waitForEnd(std::chrono::milliseconds idleTimeout, std::optional<pid_t> host) {
    // Calls do not wake this thread: it sleeps until the earliest time at which the server could be idle.
    std::unique_lock lock(m_mutex);
    while (!m_endRequested) {
        const auto now = Clock::now();
        const auto deadline = (m_calls > 0 ? now : m_lastCallEnded) + idleTimeout;
        if (deadline <= now) return End::Idle;
        if (host && isGone(*host)) return End::HostGone;
        m_wakeUp.wait_until(lock, host ? std::min(deadline, now + kHostCheckInterval) : deadline);
    }
    return End::Requested;
}

}  // namespace hxlov::servant
