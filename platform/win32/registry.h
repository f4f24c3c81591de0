// The registry: keys and text values, kept in two files that a person can edit (see registry_file.h).
//
// machine.ini and user.ini lie in the folder that HXLOV_HOME names, or else in /etc/hxlov and in
// $XDG_CONFIG_HOME/hxlov (~/.config/hxlov). A missing file is an empty one. A damaged file gives
// ERROR_BADDB and is never overwritten. Names match without regard to case; the empty value name is
// a key's default value.
//
// Any thread of any process may read and write. A read sees every write that has finished, and
// costs one stat while the file is unchanged.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32/errors.h"

namespace hxlov {
struct RegistryHandle;
struct RegistryNode;
extern const RegistryHandle kClassesRoot, kCurrentUser, kLocalMachine;
}  // namespace hxlov

/// One of the three roots, or a key from RegOpenKeyExW.
using HKEY = const hxlov::RegistryHandle*;

inline constexpr HKEY HKEY_CURRENT_USER = &hxlov::kCurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = &hxlov::kLocalMachine;
/// The machine's Software\Classes.
inline constexpr HKEY HKEY_CLASSES_ROOT = &hxlov::kClassesRoot;

inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD REG_SZ = 1;

LSTATUS RegOpenKeyExW(HKEY parent, LPCWSTR subKey, DWORD options, DWORD access, HKEY* key) noexcept;
/// `*size` is in bytes and counts the terminating zero. With a null `data`, only the size is given.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) noexcept;
LSTATUS RegCloseKey(HKEY key) noexcept;

namespace hxlov {

struct RegistryValue {
    std::u16string name;
    std::u16string text;
};

/// ERROR_FILE_NOT_FOUND when the key or the value is absent. A failure leaves `text` as it was.
LSTATUS readRegistryText(HKEY root, std::u16string_view key, std::u16string_view name, std::u16string& text);

/// All values of a key, in the file's order. ERROR_FILE_NOT_FOUND when the key is absent.
LSTATUS readRegistryValues(HKEY root, std::u16string_view key, std::vector<RegistryValue>& values);

/// Records changes below `root`; commit makes all of them, in order, or none.
class RegistryUpdate {
public:
    explicit RegistryUpdate(HKEY root) noexcept : m_root(root) {}

    void createKey(std::u16string_view key);
    /// Creates the key if need be.
    void setText(std::u16string_view key, std::u16string_view name, std::u16string_view text);
    /// With everything below it. Deleting what is absent is no failure.
    void deleteKey(std::u16string_view key);
    /// Only when it has neither values nor keys.
    void deleteKeyIfEmpty(std::u16string_view key);
    void deleteValue(std::u16string_view key, std::u16string_view name);

    /// Replaces the file atomically under a lock, and creates its folder if need be.
    LSTATUS commit();

private:
    enum class Action { CreateKey, SetText, DeleteKey, DeleteKeyIfEmpty, DeleteValue };
    struct Change {
        Action action;
        std::u16string key;
        std::u16string name;
        std::u16string text;
    };

    void record(Action action, std::u16string_view key, std::u16string_view name = {}, std::u16string_view text = {});
    bool apply(const Change& change, RegistryNode& top) const;

    HKEY m_root;
    std::vector<Change> m_changes;
};

/// Rises with every write made in this process.
std::uint64_t registryGeneration() noexcept;

/// The native path of the file that holds `root`; empty for a user without a home folder.
std::string registryFileOf(HKEY root);

/// The folder that HXLOV_HOME names; empty when it names none, and the files lie in their usual folders.
std::string registryHome();

}  // namespace hxlov
