// Reading settings. The Get functions look in the current user's registry before the machine's; the
// others take the root. Whatever cannot be read counts as absent. Any thread may call these.

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win32/registry.h"

namespace hxlov {

/// Copies the text with a terminating zero. An empty text, or one that does not fit, counts as absent.
bool ReadRegistryString(HKEY root, std::u16string_view keyPath, std::u16string_view name, std::span<WCHAR> buffer);
/// As ReadRegistryString. `subKey` may be null; a null `keyPath` or `name` gives false.
bool GetRegistryString(LPCWSTR keyPath, LPCWSTR subKey, LPCWSTR name, std::span<WCHAR> buffer);

/// Here an empty text is a value like any other.
std::optional<std::u16string> ReadRegistryValue(HKEY root, std::u16string_view subKey, std::u16string_view name);
std::optional<std::u16string> GetRegistryValue(std::u16string_view keyPath, std::u16string_view subKey,
                                               std::u16string_view name);

bool RegistryKeyExists(HKEY root, LPCWSTR subKey) noexcept;

/// Nothing when the key is absent.
std::optional<std::vector<RegistryValue>> EnumRegistryValues(HKEY root, std::u16string_view keyPath);
/// The user's key hides the machine's as a whole.
std::optional<std::vector<RegistryValue>> GetRegistryValues(std::u16string_view keyPath, std::u16string_view subKey);

}  // namespace hxlov
