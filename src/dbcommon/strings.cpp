/*
 * Compares, splits, searches and fills in UTF-16 text. The tests share one comparison that may
 * ignore case, and the searches give an SPosition, which tests false when nothing was found.
 * FindCharOutsideBrackets combines a plain search with one scan for each pair of brackets.
 */
#include "dbcommon/strings.h"

#include <algorithm>

#include "diagnostics/log_source.h"
#include "tavlib/numbers.h"
#include "win32/wildcard.h"

namespace hxlov {
namespace {

using Tavlib301::SPosition;

constexpr LogSource kLog{"dbdllcommon"};

bool equals(std::u16string_view left, std::u16string_view right, bool caseSensitive) noexcept {
    return caseSensitive ? left == right : equalsNoCase(left, right);
}

SPosition findCharacter(std::u16string_view text, WCHAR character, bool first) noexcept {
    return SPosition(first ? text.find(character) : text.rfind(character));
}

/// `enter` and `leave` are the brackets in the order in which the scan meets them.
SPosition scanOutside(std::u16string_view text, WCHAR character, WCHAR enter, WCHAR leave, bool forward) noexcept {
    std::size_t depth = 0;
    for (std::size_t step = 0; step < text.size(); ++step) {
        const std::size_t index = forward ? step : text.size() - 1 - step;
        // The leaving bracket is tested first, so that a pair of equal characters, such as quotes,
        // opens and closes by turns. At depth 0 it is an ordinary character. A bracket that is
        // never closed hides the rest of the text.
        if (depth > 0 && text[index] == leave) {
            --depth;
        } else if (text[index] == enter) {
            ++depth;
        } else if (depth == 0 && text[index] == character) {
            return SPosition(index);
        }
    }
    return {};
}

}  // namespace

bool WildcardMatch(std::u16string_view text, std::u16string_view pattern, bool caseSensitive, WCHAR anyCharacter,
                   WCHAR anySequence, WCHAR escape) noexcept {
    return matchesWildcard(text, pattern, {caseSensitive, anyCharacter, anySequence, escape});
}

bool MatchesAnyWildcard(std::u16string_view text, const StringList& patterns, bool caseSensitive, WCHAR anyCharacter,
                        WCHAR anySequence, WCHAR escape) noexcept {
    return std::ranges::any_of(patterns, [&](const Tavlib301::SWCharString& listItem) {
        // An empty pattern is recorded but still tried. An empty list matches nothing.
        kLog.assertThat(!listItem.isEmpty(), "!listItem.isEmpty ()");
        return WildcardMatch(text, listItem, caseSensitive, anyCharacter, anySequence, escape);
    });
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix, bool caseSensitive) noexcept {
    // A text shorter than the prefix is compared whole and so differs from it.
    return equals(text.substr(0, prefix.size()), prefix, caseSensitive);
}

bool EndsWith(std::u16string_view text, std::u16string_view suffix, bool caseSensitive) noexcept {
    // The length test comes first, because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return suffix.size() <= text.size() && equals(text.substr(text.size() - suffix.size()), suffix, caseSensitive);
}

SplitText SplitAtChar(std::u16string_view text, WCHAR character, bool first) {
    const SPosition position = findCharacter(text, character, first);
    SplitText parts{std::u16string(text.substr(0, position.index())), {}, static_cast<bool>(position)};
    // The character itself goes to neither side: "a=b=c" splits into "a" and "b=c" at the first
    // "=", and into "a=b" and "c" at the last.
    if (position) parts.right = text.substr(position.index() + 1);
    return parts;
}

StringList Tokenize(std::u16string_view text, std::u16string_view separators) {
    StringList tokens;
    for (Tavlib301::SStrTok tokenizer(text, separators); tokenizer.HasMore();) tokens.push_back(tokenizer.Next());
    return tokens;
}

SPosition FindLastSubstring(std::u16string_view text, std::u16string_view needle) noexcept {
    // Starting at the last character puts an empty needle at 2 in "abc", not at 3. For an empty
    // text, size() - 1 would wrap.
    return text.empty() ? SPosition() : SPosition(text.rfind(needle, text.size() - 1));
}

SPosition FindCharOutsideBrackets(std::u16string_view text, WCHAR character, std::u16string_view openers,
                                  std::u16string_view closers, bool first) noexcept {
    SPosition result = findCharacter(text, character, first);
    // A bracket without a partner in the other list is ignored. With no pairs, the plain search is
    // the result.
    for (std::size_t k = 0; k < std::min(openers.size(), closers.size()); ++k) {
        // Backwards, the scan meets the closer first, so the two change places.
        const SPosition candidate = first ? scanOutside(text, character, openers[k], closers[k], true)
                                          : scanOutside(text, character, closers[k], openers[k], false);
        if (!candidate) return {};
        // In "f(a,b),c" the plain search finds the first "," at 3 and the scan past the brackets
        // finds it at 6; the larger one wins. For the last occurrence the smaller one does.
        result = first ? std::max(result, candidate) : std::min(result, candidate);
    }
    return result;
}

std::u16string NumberToText(ULONG value, int base) { return Tavlib301::SWCharStringConv::ToString(value, base); }

void ReplacePlaceholders(std::u16string& text, const StringList& arguments) {
    // Downwards, so that "%10" is gone before "%1" is looked for.
    auto number = static_cast<ULONG>(arguments.size());
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument, --number) {
        const std::u16string placeholder = u'%' + NumberToText(number, 10);
        const std::size_t position = text.find(placeholder);
        // A missing placeholder is recorded and its argument dropped; the others are still put in.
        // With "3" and "9", "%1 of %2" becomes "%1 of 9" and then "3 of 9".
        if (kLog.assertThat(position != text.npos, "false")) text.replace(position, placeholder.size(), *argument);
    }
}

void FormatWithArgument(std::u16string& text, std::u16string_view argument) { ReplacePlaceholders(text, {argument}); }

}  // namespace hxlov
