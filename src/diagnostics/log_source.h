// How a file writes to the log:
//
//     constexpr LogSource kLog{"lovhelper"};
//     kLog.error(u"no such field");
//
// A record carries the source's name and the caller's line. Writing one never fails and never changes
// the caller's path. Any thread may do it.

#pragma once

#include <concepts>
#include <source_location>
#include <string_view>

#include "win32/types.h"

namespace hxlov {

class LogSource {
public:
    using Location = std::source_location;

    constexpr explicit LogSource(const char* name) : m_name(name) {}

    /// Level 1: a failure, or a caught exception.
    void error(std::u16string_view message, Location where = Location::current()) const noexcept;
    /// Level 10.
    void notice(std::u16string_view message, Location where = Location::current()) const noexcept;
    /// Level 20.
    void detail(std::u16string_view message, Location where = Location::current()) const noexcept;

    /// Logs `message` as an error, and throws `hr` without error information.
    [[noreturn]] void fail(HRESULT hr, std::u16string_view message, Location where = Location::current()) const;

    /// Records `expression` when `condition` is false and assertions are on. Gives `condition`.
    bool assertThat(bool condition, const char* expression, Location where = Location::current()) const noexcept {
        if (!condition) assertionFailed(expression, where);
        return condition;
    }
    /// Asks `condition` only while assertions are on, since it may call out, and records `expression` when it is
    /// false. A condition that throws counts as false: the caller goes on all the same.
    template <std::predicate Condition>
    void assertThat(const Condition& condition, const char* expression,
                    Location where = Location::current()) const noexcept {
        if (!assertionsEnabled()) return;
        bool holds = false;
        try {
            holds = condition();
        } catch (...) {
            // The failure is the assertion's finding, and goes no further.
        }
        if (!holds) assertionFailed(expression, where);
    }
    /// Records `expression` when assertions are on.
    void assertionFailed(const char* expression, Location where = Location::current()) const noexcept;

private:
    static bool assertionsEnabled() noexcept;
    void write(int level, std::u16string_view message, Location where) const noexcept;

    const char* m_name;
};

}  // namespace hxlov
