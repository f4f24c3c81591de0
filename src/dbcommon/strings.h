// Text helpers that the database components share. They keep no state; any thread may call them.

#pragma once

#include <list>
#include <string>
#include <string_view>

#include "tavlib/wide_string.h"

namespace hxlov {

using StringList = std::list<Tavlib301::SWCharString>;

/// Whether all of `text` matches `pattern`. `escape` makes the character after it stand for itself.
bool WildcardMatch(std::u16string_view text, std::u16string_view pattern, bool caseSensitive, WCHAR anyCharacter,
                   WCHAR anySequence, WCHAR escape) noexcept;
bool MatchesAnyWildcard(std::u16string_view text, const StringList& patterns, bool caseSensitive, WCHAR anyCharacter,
                        WCHAR anySequence, WCHAR escape) noexcept;

bool StartsWith(std::u16string_view text, std::u16string_view prefix, bool caseSensitive) noexcept;
bool EndsWith(std::u16string_view text, std::u16string_view suffix, bool caseSensitive) noexcept;

struct SplitText {
    std::u16string left;  ///< The whole text when the character was not found.
    std::u16string right;
    bool found;
};

/// Splits at the first occurrence of `character`, or at the last.
SplitText SplitAtChar(std::u16string_view text, WCHAR character, bool first);

/// The pieces between any of the `separators`, without the empty ones.
StringList Tokenize(std::u16string_view text, std::u16string_view separators);

Tavlib301::SPosition FindLastSubstring(std::u16string_view text, std::u16string_view needle) noexcept;

/// `openers[k]` and `closers[k]` are a pair of brackets. Each pair by itself yields the first (or last)
/// `character` outside it, and the result is the one of these that lies furthest in.
Tavlib301::SPosition FindCharOutsideBrackets(std::u16string_view text, WCHAR character, std::u16string_view openers,
                                             std::u16string_view closers, bool first) noexcept;

std::u16string NumberToText(ULONG value, int base);

/// Replaces the first "%k" by the k-th argument, from the last argument to the first.
void ReplacePlaceholders(std::u16string& text, const StringList& arguments);
void FormatWithArgument(std::u16string& text, std::u16string_view argument);

}  // namespace hxlov
