// Matching a text against a pattern, in time proportional to the product of their lengths at worst.

#pragma once

#include <optional>
#include <string_view>

#include "win32/types.h"

namespace hxlov {

/// The defaults are those of file patterns.
struct WildcardSyntax {
    bool caseSensitive = false;
    WCHAR anyCharacter = u'?';
    WCHAR anySequence = u'*';
    /// Makes the next character stand for itself; ignored at the end of a pattern.
    std::optional<WCHAR> escape = std::nullopt;
};

bool matchesWildcard(std::u16string_view text, std::u16string_view pattern, const WildcardSyntax& syntax = {}) noexcept;

}  // namespace hxlov
