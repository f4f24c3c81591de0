// Stored password texts. Scrambling hides a password from a glance; it is not encryption.
//
// A text is written as "z" and the scrambled bytes in 6-bit text. Two older forms are still read: 6-bit text without
// the marker, and the scrambled bytes themselves. Since any text is valid in that last form, reading fails only for
// want of room. six_bit_text.h says how `size` is used.
//
// Each call takes the installation's key from the registry and throws when that is malformed (key.h). Any thread
// may call these.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "com/bstr.h"

namespace hxlov {

/// The clear password in a logon answer, whose payload is little-endian UTF-16. Empty, with a log record, when
/// there is no text, it has no 8-bit form, or the key is malformed.
CComBSTR decodeStoredPassword(BSTR text);

/// The text for `bytes`, which is empty when they are. Throws E_INVALIDARG for more than kMaxSixBitPayload bytes.
std::string scramblePassword(std::string_view bytes);
std::string unscramblePassword(std::string_view text);

/// The same in the caller's buffer. For no bytes, a NUL is written if there is room.
bool scramblePasswordText(std::string_view bytes, char* buffer, std::size_t& size);
bool unscramblePasswordText(std::string_view text, char* buffer, std::size_t& size);

/// Schemes from 600 on shift the mask, so the logon answers' 600 and the files' 800 are one and the same.
inline constexpr int kUnmarkedScheme = 514;
constexpr int currentMaskScheme() noexcept { return 600; }
constexpr int currentScrambleVersion() noexcept { return 800; }

/// Combines each byte with its mask. `destination` may be the source itself.
void scrambleBytes(char* destination, std::string_view source, int scheme);

/// The names under which the logon answers know the same operations.
inline constexpr auto& unscrambleBytes = scrambleBytes;
inline constexpr auto& decodePasswordText = unscramblePasswordText;

}  // namespace hxlov
