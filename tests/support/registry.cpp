#include "support/registry.h"

#include <gtest/gtest.h>

namespace hxlov::test {

ScopedRegistryValue::ScopedRegistryValue(HKEY root, std::u16string_view key, std::u16string_view name,
                                         std::optional<std::u16string_view> text)
    : m_root(root), m_key(key), m_name(name) {
    if (std::u16string previous; readRegistryText(root, key, name, previous) == ERROR_SUCCESS) m_previous = previous;
    set(text);
}

ScopedRegistryValue::~ScopedRegistryValue() { set(m_previous); }

void ScopedRegistryValue::set(std::optional<std::u16string_view> text) const {
    RegistryUpdate update(m_root);
    if (text) {
        update.setText(m_key, m_name, *text);
    } else {
        update.deleteValue(m_key, m_name);
    }
    EXPECT_EQ(update.commit(), ERROR_SUCCESS);
}

}  // namespace hxlov::test
