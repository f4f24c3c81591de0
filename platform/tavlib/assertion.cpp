#include "tavlib/assertion.h"

#include <atomic>

namespace Tavlib301 {
namespace {
std::atomic<AssertHandler> g_handler = nullptr;
}

void SetAssertHandler(AssertHandler handler) noexcept { g_handler = handler; }

bool ShouldAssert(const char* /*file*/) noexcept { return g_handler != nullptr; }

void SAssert(const char* file, int line, const char* expression) noexcept {
    if (const AssertHandler handler = g_handler) handler(file, line, expression);
}

}  // namespace Tavlib301
