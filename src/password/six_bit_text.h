// Bytes as text in the 64 characters from "0" to "o": a group of four characters with the number of bytes, then one
// such group for every three bytes.
//
// Throughout this folder, `size` holds the capacity of `buffer` on entry. After a success it is the number of bytes
// written; after a failure the capacity needed, or 0 when the input is at fault. No terminating NUL is written.

#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace hxlov {

/// The header counts in 24 bits.
inline constexpr std::size_t kMaxSixBitPayload = (1 << 24) - 1;

constexpr std::size_t sixBitTextLength(std::size_t byteCount) noexcept { return (byteCount + 2) / 3 * 4 + 4; }

bool isSixBitGroup(std::span<const char, 4> group) noexcept;
void encodeSixBitGroup(std::span<const char, 3> bytes, std::span<char, 4> group) noexcept;
void decodeSixBitGroup(std::span<const char, 4> group, std::span<char, 3> bytes) noexcept;

bool encodeSixBitText(std::string_view bytes, char* buffer, std::size_t& size) noexcept;
/// Needs room for three bytes more than the payload.
bool decodeSixBitText(std::string_view text, char* buffer, std::size_t& size) noexcept;

}  // namespace hxlov
