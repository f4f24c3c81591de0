// What a fuzz target supplies, and what the targets share. All of it runs on one thread, in a private home.

#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <string_view>

#include "com/calls.h"
#include "win32/text.h"

namespace hxlov::fuzz {

/// Defined by each target: reads `input`, and checks what came of it. False when the reader refused the input.
/// An exception that leaves it is a finding.
bool tryInput(std::string_view input);

/// Runs the target on one input; the first call also makes the home and enters an apartment.
bool run(std::string_view input) noexcept;

/// Aborts unless `holds`.
void check(bool holds, const char* property, std::source_location where = std::source_location::current());

/// The result of `read`; nothing when it refuses its input with a COM error.
auto unlessRefused(std::invocable auto read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const _com_error& error) {
        check(error.Error() != E_OUTOFMEMORY, "a small input needs little memory");
        return std::nullopt;
    }
}

/// Checks that a deep copy of `object` equals it.
template <class I>
void checkClone(const CComPtr<I>& object) {
    if (!object) return;
    const CComPtr<I> copy = get(object, &I::Clone, VARIANT_TRUE);
    check(get(object, &I::Equals, copy.get()), "a clone equals its source");
}

/// Registers built components on the first call. They stay loaded, since libFuzzer keeps reading their counters.
void useComponents(std::initializer_list<std::string_view> names);

/// A file that holds `content` until the next call.
const std::filesystem::path& asFile(std::string_view content);

}  // namespace hxlov::fuzz
