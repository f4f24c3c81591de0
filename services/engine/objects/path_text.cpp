/*
 * Splits the text of a group path into its segments by taking pieces off the front of one view,
 * which the helpers share by reference. A piece that does not fit throws, so no partial result is
 * returned.
 */
#include "objects/path_text.h"

#include "com/error.h"

namespace hxlov::engine {
namespace {

[[noreturn]] void throwMalformed() { throwError(E_INVALIDARG, u"A group path has the form /Name[value]/Name[value]."); }

bool take(std::u16string_view& rest, WCHAR character) {
    const bool found = rest.starts_with(character);
    if (found) rest.remove_prefix(1);
    return found;
}

std::u16string_view takeThrough(std::u16string_view& rest, WCHAR last) {
    const std::size_t at = rest.find(last);
    if (at == rest.npos) throwMalformed();
    // The view moves past the found character, while the returned part still includes it:
    // "Type[A]" gives "Type[" and leaves "A]".
    return std::exchange(rest, rest.substr(at + 1)).substr(0, at + 1);
}

CComBSTR takeSegment(std::u16string_view& rest) {
    // Refuses a segment without a name.
    if (rest.starts_with(u'[') || rest.starts_with(u'/')) throwMalformed();
    std::u16string segment(takeThrough(rest, u'['));
    // A second "]" directly after the first means that the value goes on: "T[a]]b]" is read as
    // "a]" and then "b]", giving "T[a]b]".
    do {
        segment += takeThrough(rest, u']');
    } while (take(rest, u']'));
    return CComBSTR(segment);
}

}  // namespace

std::vector<CComBSTR> parsePathText(std::u16string_view text) {
    // An empty text and a single "/" both give an empty path.
    take(text, u'/');
    std::vector<CComBSTR> segments;
    while (!text.empty()) {
        // The slash before the first segment is already gone; between segments it is required.
        // After a trailing slash takeSegment finds no "[" and throws.
        if (!segments.empty() && !take(text, u'/')) throwMalformed();
        segments.push_back(takeSegment(text));
    }
    return segments;
}

}  // namespace hxlov::engine
