#include "server_support/fast_clock.h"

#include <thread>

// The dynamic linker prefers a program's own definition, provided that the program exports it.
#pragma GCC visibility push(default)
#include "win32/system.h"
#pragma GCC visibility pop

namespace hxlov::test {
namespace {

std::atomic<FastClock*> g_clock;

}  // namespace

FastClock::FastClock(const ServerWorld& world) : m_iorFile(world.iorFile()) { g_clock = this; }

FastClock::~FastClock() { g_clock = nullptr; }

void FastClock::sleep(std::chrono::milliseconds duration) {
    ++sleeps;
    if (onSleep) onSleep();
    if (!instant) eventually([&] { return std::filesystem::exists(m_iorFile); }, duration);
}

}  // namespace hxlov::test

void Sleep(DWORD milliseconds) noexcept {
    const std::chrono::milliseconds duration(milliseconds);
    if (hxlov::test::FastClock* clock = hxlov::test::g_clock) {
        clock->sleep(duration);
    } else {
        std::this_thread::sleep_for(duration);
    }
}
