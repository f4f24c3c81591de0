// What is done to the text of a setting before it is used. Any thread may call these functions.

#pragma once

#include <string>
#include <string_view>

namespace hxlov {

/// A longer setting is cut to this many characters.
inline constexpr std::size_t kMaxSettingLength = 4000;

/// Replaces each `open` NAME `close` by the environment variable NAME, and so on within its value. A
/// reference to an unset or empty variable stays, and one that leads back to itself is given up on.
std::u16string expandReferences(std::u16string text, std::u16string_view open, std::u16string_view close,
                                std::size_t size = kMaxSettingLength);

/// The list without empty items, and its items trimmed and without a trailing separator. An item
/// stands between double quotes exactly when it holds a blank.
std::u16string cleanPathList(std::u16string list, char16_t separator, std::size_t size = kMaxSettingLength);

/// The path of the first executable file of this name along PATH, or the empty text.
std::u16string findExecutableOnPath(std::u16string_view name);

}  // namespace hxlov
