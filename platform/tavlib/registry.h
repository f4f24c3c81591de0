// Reading a registry key. An object only names its key, so each call sees the registry as it is then.
// A key that cannot be read counts as absent.

#pragma once

#include <vector>

#include "tavlib/wide_string.h"
#include "win32/registry.h"

namespace Tavlib301 {

class Registry {
public:
    /// Walks a key's values. It starts on the first one, and tests false when it stands on none.
    class ValueIterator {
    public:
        explicit operator bool() const noexcept { return m_index < m_values.size(); }
        SWCharString GetName() const { return *this ? m_values[m_index].name : u""; }
        SWCharString GetValue() const { return *this ? m_values[m_index].text : u""; }
        /// False when there is no further value.
        bool NextValue() noexcept { return ++m_index < m_values.size(); }

    private:
        friend Registry;
        std::vector<hxlov::RegistryValue> m_values;
        std::size_t m_index = 0;
    };

    /// Nothing here writes, whatever `readOnly` says.
    Registry(std::u16string_view keyPath, std::u16string_view subPath, HKEY root, bool readOnly = true);

    /// Moves on to a key below this one.
    void appendKey(std::u16string_view subKey);

    bool KeyExists() const;
    SWCharString ReadValue(std::u16string_view name, std::u16string_view whenMissing = {}) const;
    ValueIterator EnumValues() const;

private:
    HKEY m_root;
    std::u16string m_key;
};

/// A key below the machine's Software\Morvane\Suite 11.5.
class CompanyRegistry : public Registry {
public:
    explicit CompanyRegistry(std::u16string_view subKey, bool readOnly = true)
        : Registry(u"Software\\Morvane\\Suite 11.5", subKey, HKEY_LOCAL_MACHINE, readOnly) {}
};

}  // namespace Tavlib301
