/*
 * Packs a table of records into one UTF-16 text and reads single values back out. The text is the
 * width in decimal and a semicolon, then the values row by row, each a tag letter for its type,
 * its content and a semicolon: a width of 2 and a 32-bit 26 begin "2;D1a;". Beside the text,
 * m_starts holds where each value begins and, last, where the next one will, so value finds a cell
 * without scanning. parse checks a given text in full, because value decodes without checks.
 */
#include "records/packed_records.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

constexpr char16_t kEnd = u';';
constexpr char16_t kEscape = u'\\';
constexpr char16_t kFirstTag = u'A';
constexpr char16_t kTextTag = kFirstTag + VT_BSTR;
constexpr std::size_t kEscapeDigits = 4;
constexpr std::size_t kMaxWidthDigits = 9;
constexpr std::size_t kShortText = 255;
constexpr std::u16string_view kHexDigits = u"0123456789abcdef";

__extension__ using Bits = unsigned __int128;
static_assert(std::endian::native == std::endian::little, "a narrow number is the low end of its bits");

constexpr std::size_t kDecimalBytes = 14;

/// The bytes in a value of that type; nothing for a text, and for what cannot be packed.
constexpr std::optional<std::size_t> sizeOf(int type) noexcept {
    return type == VT_DECIMAL ? kDecimalBytes : scalarSize(type);
}

Bits bitsOf(const VARIANT& value, std::size_t size) noexcept {
    if (value.vt == VT_DECIMAL) {
        const DECIMAL& number = value.decVal;
        return Bits{number.sign} << 104 | Bits{number.scale} << 96 | Bits{number.Hi32} << 64 |
               Bits{number.Mid32} << 32 | number.Lo32;
    }
    Bits bits = 0;
    // Copies only the type's own bytes, as the rest of the union may hold anything; a 16-bit -1
    // becomes ffff, without the sign spread further.
    std::memcpy(&bits, &value.ullVal, size);
    return bits;
}

CComVariant fromBits(int type, Bits bits) noexcept {
    CComVariant value(static_cast<VARENUM>(type));
    if (type == VT_DECIMAL) {
        value.decVal = {static_cast<BYTE>(bits >> 96), static_cast<BYTE>(bits >> 104), static_cast<ULONG>(bits >> 64),
                        static_cast<ULONG>(bits >> 32), static_cast<ULONG>(bits)};
    } else {
        value.ullVal = static_cast<ULONGLONG>(bits);
    }
    return value;
}

/// Without leading zeros, beyond those that make up `minDigits`.
void appendHex(std::u16string& text, Bits bits, std::size_t minDigits = 0) {
    char16_t digits[2 * sizeof(Bits)];
    std::size_t count = 0;
    // Fills the buffer from its end. Zero gives no digits at all unless minDigits asks for them,
    // and fromHex turns an empty text back into 0.
    for (; bits != 0 || count < minDigits; bits >>= 4) *(std::end(digits) - ++count) = kHexDigits[bits & 15];
    text.append(std::end(digits) - count, count);
}

// Capitals are refused, which fromHex relies on.
bool isHex(std::u16string_view digits) noexcept { return digits.find_first_not_of(kHexDigits) == digits.npos; }

Bits fromHex(std::u16string_view digits) noexcept {
    Bits bits = 0;
    for (const char16_t digit : digits) bits = bits << 4 | (digit <= u'9' ? digit - u'0' : digit - u'a' + 10);
    return bits;
}

// What fails this is escaped: control characters below the space, the format's own two marks,
// surrogates, and the last two units. So a raw semicolon always ends a value, and parse can search
// for it.
constexpr bool isPlain(char16_t unit) noexcept {
    return unit >= u' ' && unit != kEnd && unit != kEscape && !U16_IS_SURROGATE(unit) && unit < 0xFFFE;
}

constexpr auto kIsPlainAscii = [] {
    std::array<bool, 256> plain{};
    for (char16_t unit = 0; U8_IS_SINGLE(unit); ++unit) plain[unit] = isPlain(unit);
    return plain;
}();

CComBSTR unescaped(std::u16string_view content) {
    if (content.find(kEscape) == content.npos) return CComBSTR(content);
    std::u16string text;
    for (std::size_t at = 0; at < content.size(); ++at) {
        text += content[at];
        if (content[at] != kEscape) continue;
        // The escape mark just added is replaced by the unit it stands for: \003b becomes a
        // semicolon. The four digits must be there, as isPackedText checks and addUnit writes
        // them.
        text.back() = static_cast<char16_t>(fromHex(content.substr(at + 1, kEscapeDigits)));
        at += kEscapeDigits;
    }
    return CComBSTR(text);
}

bool isPackedText(std::u16string_view content) noexcept {
    for (std::size_t at = 0; at < content.size(); ++at) {
        if (isPlain(content[at])) continue;
        const auto digits = content.substr(at + 1, kEscapeDigits);
        if (content[at] != kEscape || digits.size() != kEscapeDigits || !isHex(digits)) return false;
        at += kEscapeDigits;
    }
    return true;
}

bool isPackedValue(std::u16string_view packed) noexcept {
    if (packed.empty()) return false;
    const int type = packed.front() - kFirstTag;
    const std::u16string_view content = packed.substr(1);
    if (type == VT_BSTR) return isPackedText(content);

    const auto size = sizeOf(type);
    // Fewer digits than the type can hold are fine, as leading zeros are dropped; more would not
    // fit.
    if (!size || content.size() > 2 * *size || !isHex(content)) return false;
    return type != VT_DECIMAL || isValid(fromBits(type, fromHex(content)).decVal);
}

void require(bool wellFormed) {
    if (!wellFormed) throwError(E_INVALIDARG, u"The packed records are malformed.");
}

std::uint32_t asOffset(std::size_t offset) {
    // Also the most that the BSTR which carries the text can hold.
    if (offset > std::numeric_limits<LONG>::max() / sizeof(char16_t)) {
        throwError(E_OUTOFMEMORY, u"The records are too large for one batch.");
    }
    return static_cast<std::uint32_t>(offset);
}

}  // namespace

// The width ends like a value, so the first entry of m_starts is where the first value begins, and
// there is one entry more than there are values.
PackedRecords::PackedRecords(std::size_t width) : m_width(width), m_text(toText(width)) { endValue(); }

PackedRecords PackedRecords::parse(std::u16string_view text) {
    const std::size_t digits = text.find_first_not_of(u"0123456789");
    // Without a non-digit, digits is npos and fails the second test before text[digits] is read.
    require(digits > 0 && digits <= kMaxWidthDigits && text[digits] == kEnd);
    PackedRecords records(std::stoul(toUtf8(text.substr(0, digits))));
    // Appended to the width that the constructor wrote, so 007 turns into 7 and the offsets still
    // fit.
    records.m_text += text.substr(digits + 1);

    const std::u16string_view packed = records.m_text;
    for (std::size_t start = records.m_starts.front(); start < packed.size(); start = records.m_starts.back()) {
        const std::size_t end = packed.find(kEnd, start);
        require(end != packed.npos && isPackedValue(packed.substr(start, end - start)));
        records.m_starts.push_back(asOffset(end + 1));
    }
    // Holds only when the values fill whole records; five values at width 2 do not.
    require(records.size() * records.m_width == records.m_starts.size() - 1);
    return records;
}

CComVariant PackedRecords::value(std::size_t record, std::size_t column) const {
    const std::size_t index = record * m_width + column;
    const char16_t* const packed = m_text.data() + m_starts[index];
    // The 2 is for the tag and the semicolon: "D1a;" from 2 to 6 leaves two digits.
    const std::u16string_view content(packed + 1, m_starts[index + 1] - m_starts[index] - 2);
    return *packed == kTextTag ? CComVariant(unescaped(content)) : fromBits(*packed - kFirstTag, fromHex(content));
}

void PackedRecords::addValue(const VARIANT& value) {
    const auto size = sizeOf(value.vt);
    if (!size && value.vt != VT_BSTR) throwError(DISP_E_BADVARTYPE, u"A batch of records holds only plain values.");
    m_text += static_cast<char16_t>(kFirstTag + value.vt);
    if (size) {
        appendHex(m_text, bitsOf(value, *size));
    } else {
        for (const char16_t unit : viewOf(value.bstrVal)) addUnit(unit);
    }
    endValue();
}

void PackedRecords::addUtf8(std::string_view text) {
    if (addShortAscii(text)) return;
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    m_text += kTextTag;
    for (std::size_t at = 0; at < text.size();) {
        UChar32 character = 0;
        // Malformed bytes become U+FFFD. A character beyond the BMP turns into two surrogates,
        // each escaped: U+1F600 is packed as \d83d\de00.
        U8_NEXT_OR_FFFD(bytes, at, text.size(), character);
        if (U_IS_BMP(character)) {
            addUnit(static_cast<char16_t>(character));
        } else {
            addUnit(U16_LEAD(character));
            addUnit(U16_TRAIL(character));
        }
    }
    endValue();
}

// Copies packed values without decoding them. The source must be another object of the same width,
// since its offsets are counted with m_width and its iterators are held while m_starts grows.
void PackedRecords::addRecords(const PackedRecords& source, std::size_t first, std::size_t count) {
    const auto begin = source.m_starts.begin() + static_cast<std::ptrdiff_t>(first * m_width);
    const auto end = begin + static_cast<std::ptrdiff_t>(count * m_width);
    // Unsigned arithmetic may wrap here and wraps back when added: with 2 units of own text and
    // source values from 100 to 104, the shift is 6 - 104, and 104 becomes 6.
    const std::uint32_t shift = asOffset(m_text.size() + *end - *begin) - *end;

    const std::size_t needed = m_starts.size() + count * m_width;
    // At least doubles, since reserving just enough would copy the offsets again at nearly each
    // call.
    if (needed > m_starts.capacity()) m_starts.reserve(std::max(needed, 2 * m_starts.size()));
    m_text.append(source.m_text, *begin, *end - *begin);
    std::for_each(begin + 1, end + 1, [&](std::uint32_t start) { m_starts.push_back(start + shift); });
}

// Nearly every text of a list is one, and growing the string once takes half the time of growing it unit by unit.
bool PackedRecords::addShortAscii(std::string_view text) {
    if (text.size() > kShortText) return false;
    char16_t packed[kShortText + 2];
    char16_t* next = packed;
    *next++ = kTextTag;
    for (const unsigned char byte : text) {
        // Nothing has been appended yet, so addUtf8 can start over.
        if (!kIsPlainAscii[byte]) return false;
        *next++ = byte;
    }
    *next++ = kEnd;
    m_text.append(packed, next - packed);
    m_starts.push_back(asOffset(m_text.size()));
    return true;
}

inline void PackedRecords::addUnit(char16_t unit) {
    if (isPlain(unit)) [[likely]] {
        m_text += unit;
    } else {
        m_text += kEscape;
        appendHex(m_text, unit, kEscapeDigits);
    }
}

void PackedRecords::endValue() {
    m_text += kEnd;
    m_starts.push_back(asOffset(m_text.size()));
}

}  // namespace hxlov::engine
