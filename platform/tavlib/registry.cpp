#include "tavlib/registry.h"

namespace Tavlib301 {

Registry::Registry(std::u16string_view keyPath, std::u16string_view subPath, HKEY root, bool /*readOnly*/)
    : m_root(root), m_key(keyPath) {
    appendKey(subPath);
}

void Registry::appendKey(std::u16string_view subKey) {
    if (!subKey.empty()) m_key += hxlov::concat(u"\\", subKey);
}

bool Registry::KeyExists() const {
    std::vector<hxlov::RegistryValue> values;
    return hxlov::readRegistryValues(m_root, m_key, values) == ERROR_SUCCESS;
}

SWCharString Registry::ReadValue(std::u16string_view name, std::u16string_view whenMissing) const {
    SWCharString text = whenMissing;
    hxlov::readRegistryText(m_root, m_key, name, text);
    return text;
}

Registry::ValueIterator Registry::EnumValues() const {
    ValueIterator iterator;
    hxlov::readRegistryValues(m_root, m_key, iterator.m_values);
    return iterator;
}

}  // namespace Tavlib301
