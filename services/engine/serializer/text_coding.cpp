#include "serializer/text_coding.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>

namespace hxlov::engine {
namespace {

constexpr char kEscape = '~';
constexpr char kUnitEscape = 'u';
constexpr std::size_t kUnitEscapeSize = 6;
constexpr unsigned kControlOffset = '@';
constexpr unsigned kFirstPrintable = 0x20;
constexpr unsigned kAsciiEnd = 0x80;

/// Loops of this fixed length without a branch become a few vector instructions.
constexpr std::size_t kRun = 16;

/// How an ASCII character is written. It is copied whole, whatever its size, which saves a branch.
struct Spelling {
    char bytes[7];
    std::uint8_t size;
};

constexpr auto kSpellings = [] {
    std::array<Spelling, kAsciiEnd> spellings{};
    for (unsigned c = 0; c < kFirstPrintable; ++c) spellings[c] = {{kEscape, static_cast<char>(c + kControlOffset)}, 2};
    for (unsigned c = kFirstPrintable; c < kAsciiEnd; ++c) spellings[c] = {{static_cast<char>(c)}, 1};
    spellings[kEscape] = {{kEscape, kEscape}, 2};
    spellings['&'] = {"&amp;", 5};
    spellings['<'] = {"&lt;", 4};
    spellings['>'] = {"&gt;", 4};
    return spellings;
}();

/// Narrows a run of characters, and tells whether they all stand for themselves.
bool narrowRun(const char16_t* __restrict in, char* __restrict out) noexcept {
    std::uint16_t special = 0;
    for (std::size_t i = 0; i < kRun; ++i) {
        const char16_t c = in[i];
        out[i] = static_cast<char>(c);
        special |= (c < kFirstPrintable) | (c >= kEscape) | (c == u'&') | (c == u'<') | (c == u'>');
    }
    return special == 0;
}

constexpr bool standsForItself(char byte) noexcept { return static_cast<std::uint8_t>(byte) < kEscape; }

/// Widens a run of bytes, and tells how many stand for themselves before the first that does not.
std::size_t widenRun(const char* __restrict in, char16_t* __restrict out) noexcept {
    static_assert(std::endian::native == std::endian::little);
    std::array<std::uint8_t, kRun> special;
    for (std::size_t i = 0; i < kRun; ++i) {
        out[i] = static_cast<std::uint8_t>(in[i]);
        special[i] = !standsForItself(in[i]);
    }
    const auto [low, high] = std::bit_cast<std::array<std::uint64_t, 2>>(special);
    if ((low | high) == 0) return kRun;
    return (std::countr_zero(low) + (low == 0) * std::countr_zero(high)) / CHAR_BIT;
}

/// Writes the character at `at` and steps over it. Gives the end of what it wrote.
inline char* encodeCharacter(std::u16string_view text, std::size_t& at, char* out) noexcept {
    char32_t c = text[at++];
    if (c < kAsciiEnd) [[likely]] {
        std::memcpy(out, &kSpellings[c], sizeof(Spelling));
        return out + kSpellings[c].size;
    }
    if (U16_IS_LEAD(c) && at < text.size() && U16_IS_TRAIL(text[at])) {
        c = U16_GET_SUPPLEMENTARY(c, text[at++]);
    } else if (U16_IS_SURROGATE(c) || c >= 0xFFFE) {
        out[0] = kEscape;
        out[1] = kUnitEscape;
        return std::to_chars(out + 2, out + kUnitEscapeSize, std::uint32_t{c}, 16).ptr;
    }
    std::size_t size = 0;
    U8_APPEND_UNSAFE(out, size, c);
    return out + size;
}

/// Reads the escape with which `rest` begins. Gives its size, or 0 when it is none.
std::size_t decodeEscape(std::string_view rest, char16_t& unit) noexcept {
    if (rest.size() < 2) return 0;
    if (const unsigned control = static_cast<std::uint8_t>(rest[1]) - kControlOffset; control < kFirstPrintable) {
        unit = static_cast<char16_t>(control);
        return 2;
    }
    if (rest[1] == kEscape) {
        unit = kEscape;
        return 2;
    }
    if (rest[1] != kUnitEscape || rest.size() < kUnitEscapeSize) return 0;
    std::uint16_t number = 0;
    const char* const end = rest.data() + kUnitEscapeSize;
    if (std::from_chars(rest.data() + 2, end, number, 16).ptr != end) return 0;
    unit = number;
    return kUnitEscapeSize;
}

/// Gives the number of units, which is at most that of the bytes.
std::optional<std::size_t> decodeInto(std::string_view content, char16_t* out) noexcept {
    std::size_t at = 0;
    std::size_t size = 0;
    while (at < content.size()) {
        if (content[at] == kEscape) {
            const std::size_t escapeSize = decodeEscape(content.substr(at), out[size++]);
            if (escapeSize == 0) return std::nullopt;
            at += escapeSize;
        } else if (standsForItself(content[at]) && content.size() - at >= kRun) {
            const std::size_t count = widenRun(&content[at], out + size);
            at += count;
            size += count;
        } else {
            UChar32 c = 0;
            U8_NEXT_UNSAFE(content, at, c);
            U16_APPEND_UNSAFE(out, size, c);
        }
    }
    return size;
}

}  // namespace

void appendEncodedText(std::string& out, std::u16string_view text) {
    constexpr std::size_t kChunk = 4096;
    char chunk[kChunk + kRun * sizeof(Spelling)];

    // Room for a few escapes and for the markup that follows, so that a long text is not moved again.
    out.reserve(out.size() + text.size() + text.size() / 4);
    for (std::size_t at = 0; at < text.size();) {
        char* next = chunk;
        while (at < text.size() && next < chunk + kChunk) {
            if (text.size() - at >= kRun && narrowRun(&text[at], next)) {
                at += kRun;
                next += kRun;
                continue;
            }
            for (const std::size_t end = std::min(at + kRun, text.size()); at < end;) {
                next = encodeCharacter(text, at, next);
            }
        }
        out.append(chunk, static_cast<std::size_t>(next - chunk));
    }
}

std::optional<CComBSTR> decodeText(std::string_view content) {
    CComBSTR text;
    if (content.size() <= std::numeric_limits<UINT>::max()) {
        *text.put() = SysAllocStringLen(nullptr, static_cast<UINT>(content.size()));
    }
    if (!text.get()) throw std::bad_alloc();

    const auto size = decodeInto(content, text.get());
    if (!size) return std::nullopt;
    if (*size < content.size()) text = CComBSTR(text.view().substr(0, *size));
    return text;
}

}  // namespace hxlov::engine
