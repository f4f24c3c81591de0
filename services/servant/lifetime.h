// Decides when the server ends: on request, or after a time without any call. Any thread may use it.

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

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

    enum class End { Requested, Idle };

    /// Returns on request, or once no call has been under way for `idleTimeout`.
    End waitForEnd(std::chrono::milliseconds idleTimeout);

private:
    using Clock = std::chrono::steady_clock;

    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_endRequested = false;
    int m_calls = 0;
    Clock::time_point m_lastCallEnded = Clock::now();
};

}  // namespace hxlov::servant
