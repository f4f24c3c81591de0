// Decides when the server ends: on request, after a time without any call, or with its host. Any thread may use it.

#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace hxlov::servant {

class Lifetime {
public:
    /// A call under way. The server is not idle while one exists.
    class Call {
    public:
        explicit Call(Lifetime& lifetime);
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        ~Call();

    private:
        Lifetime& m_lifetime;
    };

    void requestEnd();

    enum class End { Requested, Idle, HostGone };

    /// Returns on request, once no call has been under way for `idleTimeout`, or soon after the process `host` is gone.
    /// The time-out alone would not end the server of a host that was killed: every other host that starts pings it.
    End waitForEnd(std::chrono::milliseconds idleTimeout, std::optional<pid_t> host = {});

private:
    using Clock = std::chrono::steady_clock;

    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_endRequested = false;
    int m_calls = 0;
    Clock::time_point m_lastCallEnded = Clock::now();
};

}  // namespace hxlov::servant
