/*
 * Reads texts and value lists from the registry. The Get functions build one key path and pass a
 * reader to fromUserOrMachine, which tries it on the user's root and then on the machine's. What
 * the reader reports as absent therefore decides when the machine's setting counts.
 */
#include "dbcommon/registry.h"

#include "diagnostics/log_source.h"
#include "tavlib/registry.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"dbdllcommon"};

// Adds the separator only when neither side brings one.
std::u16string joinKeys(std::u16string_view keyPath, std::u16string_view subKey) {
    return concat(keyPath, keyPath.ends_with(u'\\') || subKey.starts_with(u'\\') ? u"" : u"\\", subKey);
}

template <class Read>
auto fromUserOrMachine(Read read) {
    // The test is on success, not content: an optional that holds an empty text or an empty list
    // ends the search, while the false of ReadRegistryString for an empty text lets the machine's
    // value through.
    if (auto result = read(HKEY_CURRENT_USER)) return result;
    return read(HKEY_LOCAL_MACHINE);
}

}  // namespace

bool ReadRegistryString(HKEY root, std::u16string_view keyPath, std::u16string_view name, std::span<WCHAR> buffer) {
    const Tavlib301::SWCharString text = Tavlib301::Registry(keyPath, {}, root).ReadValue(name);
    // The strict comparison leaves room for the terminating zero: a buffer of 512 takes at most
    // 511 characters.
    return !text.isEmpty() && text.getNChars() < buffer.size() && text.toWChar(buffer);
}

bool GetRegistryString(LPCWSTR keyPath, LPCWSTR subKey, LPCWSTR name, std::span<WCHAR> buffer) {
    if (textOf(keyPath).empty() || !name) return false;
    const std::u16string key = subKey ? joinKeys(keyPath, subKey) : keyPath;
    return fromUserOrMachine([&](HKEY root) { return ReadRegistryString(root, key, name, buffer); });
}

std::optional<std::u16string> ReadRegistryValue(HKEY root, std::u16string_view subKey, std::u16string_view name) {
    std::u16string text;
    if (readRegistryText(root, subKey, name, text) != ERROR_SUCCESS) return std::nullopt;
    // The stored data may include its terminating zero. Without one, find gives npos and the whole
    // text stays.
    return text.substr(0, text.find(u'\0'));
}

std::optional<std::u16string> GetRegistryValue(std::u16string_view keyPath, std::u16string_view subKey,
                                               std::u16string_view name) {
    if (keyPath.empty()) return std::nullopt;
    return fromUserOrMachine([&](HKEY root) { return ReadRegistryValue(root, joinKeys(keyPath, subKey), name); });
}

bool RegistryKeyExists(HKEY root, LPCWSTR subKey) noexcept {
    HKEY key = nullptr;
    if (const LSTATUS err = RegOpenKeyExW(root, subKey, 0, KEY_READ, &key)) {
        // Other errors, such as denied access, also give false, but leave a record.
        kLog.assertThat(err == ERROR_FILE_NOT_FOUND, "err == ERROR_FILE_NOT_FOUND");
        return false;
    }
    RegCloseKey(key);
    return true;
}

std::optional<std::vector<RegistryValue>> EnumRegistryValues(HKEY root, std::u16string_view keyPath) {
    const Tavlib301::Registry key(keyPath, {}, root);
    // Keeps an absent key apart from one without values, which gives an empty list.
    if (!key.KeyExists()) return std::nullopt;
    std::vector<RegistryValue> values;
    for (auto value = key.EnumValues(); value; value.NextValue()) values.push_back({value.GetName(), value.GetValue()});
    return values;
}

std::optional<std::vector<RegistryValue>> GetRegistryValues(std::u16string_view keyPath, std::u16string_view subKey) {
    if (keyPath.empty()) return std::nullopt;
    const std::u16string key = subKey.empty() ? std::u16string(keyPath) : joinKeys(keyPath, subKey);
    return fromUserOrMachine([&](HKEY root) { return EnumRegistryValues(root, key); });
}

}  // namespace hxlov
