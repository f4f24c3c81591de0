// The utility library's assertions. They go to the handler that the module sets, and never stop it.

#pragma once

namespace Tavlib301 {

using AssertHandler = void (*)(const char* file, int line, const char* expression) noexcept;

/// Null, as at first, turns assertions off.
void SetAssertHandler(AssertHandler handler) noexcept;

bool ShouldAssert(const char* file) noexcept;
void SAssert(const char* file, int line, const char* expression) noexcept;

}  // namespace Tavlib301
