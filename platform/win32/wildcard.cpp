/*
 * Compares in one loop with two positions and a single restart point, so it needs neither
 * recursion nor allocation.
 */
#include "win32/wildcard.h"

#include "win32/text.h"

namespace hxlov {

bool matchesWildcard(std::u16string_view text, std::u16string_view pattern, const WildcardSyntax& syntax) noexcept {
    const auto same = [&](WCHAR a, WCHAR b) { return a == b || (!syntax.caseSensitive && toUpper(a) == toUpper(b)); };

    // After a mismatch only the latest sequence needs to grow: whatever an earlier one could take, it can too.
    struct Retry {
        std::size_t inText;
        std::size_t inPattern;
    };
    // An inText at the text's end means no retry is left: no sequence was met yet, or the latest
    // one already takes the rest.
    Retry retry{text.size(), 0};
    for (std::size_t t = 0, p = 0;;) {
        const bool escaped = p < pattern.size() && pattern[p] == syntax.escape;
        if (escaped) ++p;
        if (p == pattern.size()) {
            if (t == text.size()) return true;
        } else if (!escaped && pattern[p] == syntax.anySequence) {
            retry = {t, ++p};
            continue;
        } else if (t < text.size() && ((!escaped && pattern[p] == syntax.anyCharacter) || same(pattern[p], text[t]))) {
            ++t;
            ++p;
            continue;
        }
        if (retry.inText == text.size()) return false;
        // The latest sequence takes one more character: "aab" against "*ab" fails at t = 1, then
        // resumes with t = 1, p = 1 and matches.
        t = ++retry.inText;
        p = retry.inPattern;
    }
}

}  // namespace hxlov
