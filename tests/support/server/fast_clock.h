// Spares a test the host's one-second waits, also those inside a loaded hxlov.so.
//
// A program that uses this class has a Sleep of its own, which stands in for the platform's.

#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>

#include "server_support/server_world.h"

namespace hxlov::test {

/// While it lives, a Sleep ends as soon as this process's IOR file exists. One at a time.
class FastClock {
public:
    explicit FastClock(const ServerWorld& world);
    ~FastClock();

    /// How often the host has slept.
    std::atomic<int> sleeps = 0;
    /// For when no server is expected to appear: a Sleep takes no time at all.
    std::atomic<bool> instant = false;
    /// Runs at the start of each Sleep, after it has been counted.
    std::function<void()> onSleep;

    void sleep(std::chrono::milliseconds duration);

private:
    std::filesystem::path m_iorFile;
};

}  // namespace hxlov::test
