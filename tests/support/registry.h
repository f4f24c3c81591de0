// Registry settings for the length of a test.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/registry.h"

namespace hxlov::test {

/// Sets a value, or removes it, for the life of the object. A key that it created stays.
class ScopedRegistryValue {
public:
    ScopedRegistryValue(HKEY root, std::u16string_view key, std::u16string_view name,
                        std::optional<std::u16string_view> text);
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;
    ~ScopedRegistryValue();

private:
    void set(std::optional<std::u16string_view> text) const;

    HKEY m_root;
    std::u16string m_key;
    std::u16string m_name;
    std::optional<std::u16string> m_previous;
};

}  // namespace hxlov::test
