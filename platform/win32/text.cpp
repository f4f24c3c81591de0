#include "win32/text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <limits>
#include <stdexcept>

namespace hxlov {
namespace {

constexpr UChar32 kReplacementCharacter = 0xFFFD;
constexpr std::size_t kMostBytesPerUnit = 3;

std::int32_t icuLength(std::size_t length) {
    if (length > std::numeric_limits<std::int32_t>::max()) throw std::length_error("text too long to convert");
    return static_cast<std::int32_t>(length);
}

/// The character at `position`, which then moves past it.
UChar32 nextCharacter(std::u16string_view text, std::size_t& position) noexcept {
    UChar32 character = 0;
    U16_NEXT(text, position, text.size(), character);
    return character;
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
    std::string result(text.size() * kMostBytesPerUnit, '\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), icuLength(result.size()), &length, text.data(), icuLength(text.size()),
                       kReplacementCharacter, nullptr, &status);
    result.resize(length);
    return result;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string result(text.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(result.data(), icuLength(result.size()), &length, text.data(), icuLength(text.size()),
                         kReplacementCharacter, nullptr, &status);
    result.resize(length);
    return result;
}

std::u16string toLower(std::u16string_view text) {
    // Unicode's simple case mapping never moves a character between the planes.
    std::u16string result(text.size(), u'\0');
    for (std::size_t read = 0, written = 0; read < text.size();) {
        const UChar32 lower = u_tolower(nextCharacter(text, read));
        U16_APPEND_UNSAFE(result, written, lower);
    }
    return result;
}

WCHAR toUpper(WCHAR character) noexcept { return static_cast<WCHAR>(u_toupper(character)); }

int compareNoCase(std::u16string_view left, std::u16string_view right) noexcept {
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        const UChar32 a = nextCharacter(left, l);
        const UChar32 b = nextCharacter(right, r);
        if (a == b) continue;
        if (const int order = u_foldCase(a, U_FOLD_CASE_DEFAULT) - u_foldCase(b, U_FOLD_CASE_DEFAULT)) return order;
    }
    return int{l < left.size()} - int{r < right.size()};
}

bool isSpace(WCHAR character) noexcept { return u_isUWhiteSpace(character); }

std::u16string_view trimmed(std::u16string_view text) noexcept {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::u16string_view> split(std::u16string_view text, std::u16string_view separators) {
    std::vector<std::u16string_view> pieces;
    for (std::size_t start = text.find_first_not_of(separators); start != text.npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

}  // namespace hxlov
