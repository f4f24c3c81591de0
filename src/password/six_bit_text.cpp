#include "password/six_bit_text.h"

#include <algorithm>

#include "diagnostics/log_source.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"password"};

constexpr char kFirstCharacter = '0';
constexpr char kLastCharacter = 'o';

std::span<const char, 4> groupAt(std::string_view text, std::size_t index) noexcept {
    return std::span(text).subspan(index).first<4>();
}

bool fail(std::size_t& size, std::size_t needed) noexcept {
    size = needed;
    return false;
}

}  // namespace

bool isSixBitGroup(std::span<const char, 4> group) noexcept {
    return std::ranges::all_of(group, [](char c) { return c >= kFirstCharacter && c <= kLastCharacter; });
}

void encodeSixBitGroup(std::span<const char, 3> bytes, std::span<char, 4> group) noexcept {
    const int b0 = static_cast<BYTE>(bytes[0]), b1 = static_cast<BYTE>(bytes[1]), b2 = static_cast<BYTE>(bytes[2]);
    const int values[] = {b0 & 0x3F, (b0 >> 6) << 4 | (b1 & 0x0F), (b2 >> 6) << 4 | b1 >> 4, b2 & 0x3F};
    std::ranges::transform(values, group.begin(), [](int value) { return static_cast<char>(kFirstCharacter + value); });
}

void decodeSixBitGroup(std::span<const char, 4> group, std::span<char, 3> bytes) noexcept {
    const auto value = [&](std::size_t index) { return (group[index] - kFirstCharacter) & 0x3F; };
    bytes[0] = static_cast<char>((value(1) >> 4) << 6 | value(0));
    bytes[1] = static_cast<char>((value(2) & 0x0F) << 4 | (value(1) & 0x0F));
    bytes[2] = static_cast<char>((value(2) >> 4) << 6 | value(3));
}

bool encodeSixBitText(std::string_view bytes, char* buffer, std::size_t& size) noexcept {
    const std::size_t count = bytes.size();
    if (!kLog.assertThat(count <= kMaxSixBitPayload, "HIBYTE(HIWORD(cbMessage))==0")) return fail(size, 0);
    const std::size_t needed = sixBitTextLength(count);
    if (size < needed) return fail(size, needed);

    const std::span text(buffer, needed);
    const char header[] = {static_cast<char>(count >> 16), static_cast<char>(count >> 8), static_cast<char>(count)};
    encodeSixBitGroup(header, text.first<4>());
    for (std::size_t from = 0, to = 4; from < count; from += 3, to += 4) {
        char three[3] = {};
        bytes.copy(three, 3, from);
        encodeSixBitGroup(three, text.subspan(to).first<4>());
    }
    size = needed;
    return true;
}

bool decodeSixBitText(std::string_view text, char* buffer, std::size_t& size) noexcept {
    if (text.size() < 4 || !isSixBitGroup(groupAt(text, 0))) return fail(size, 0);
    char header[3];
    decodeSixBitGroup(groupAt(text, 0), header);
    std::size_t count = 0;
    for (const char byte : header) count = count << 8 | static_cast<BYTE>(byte);
    if (text.size() != sixBitTextLength(count)) return fail(size, 0);
    if (size < count + 3) return fail(size, count + 3);

    const std::span bytes(buffer, size);
    for (std::size_t from = 4, to = 0; from < text.size(); from += 4, to += 3) {
        if (!isSixBitGroup(groupAt(text, from))) return fail(size, 0);
        decodeSixBitGroup(groupAt(text, from), bytes.subspan(to).first<3>());
    }
    size = count;
    return true;
}

}  // namespace hxlov
