// The key with which passwords are scrambled. An installation may set its own in the machine's registry:
//
//     [Software\Morvane\Suite 11.5\Halvex Reports\PasswordKey]
//     PasswordMaskTable   128 bytes as 256 hexadecimal digits
//     P, M, C, D          whole numbers; P is at least 1
//
// The byte at position i takes the entry (i + 1) mod P + (i div P) * M + C, plus D in the marked form, modulo 128.
// Texts written under one key read as nonsense under another.

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "com/hresult.h"

namespace hxlov {

inline constexpr std::u16string_view kPasswordKeyPath = u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\PasswordKey";

/// What the descriptions of this folder's own errors begin with (reportError).
inline constexpr std::u16string_view kPasswordFunction = u"password";

/// The system's code for corrupt configuration data.
inline constexpr HRESULT kBadPasswordKey = HRESULT_FROM_WIN32(1610);

struct PasswordKey {
    std::array<BYTE, 128> PasswordMaskTable;
    LONG period;      ///< P
    LONG multiplier;  ///< M
    LONG addend;      ///< C
    LONG shift;       ///< D

    /// The installation's key; the one we ship when none of its values is set. Throws kBadPasswordKey when any is
    /// missing or malformed, or the registry cannot be read: a password must not go out under a key nobody chose.
    static PasswordKey current();

    /// The table's entry for the byte at `position`.
    BYTE maskAt(int scheme, std::size_t position) const noexcept;
    /// The table's entry at `index`, shifted as the scheme says.
    BYTE maskByte(int scheme, std::size_t index) const noexcept;
};

}  // namespace hxlov
