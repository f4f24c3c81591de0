#include "xml/property_map.h"

namespace hxlov {

void Properties::SerializeMembers(const XmlOutput& out) const {
    for (const auto& entry : m_map) {
        if (entry.handler) {
            entry.handler->Save(memberOf(entry), out);
        } else {
            embeddedIn(entry).SerializeMembers(out);
        }
    }
}

void Properties::ResetMembers() const {
    for (const auto& entry : m_map) {
        if (entry.handler) {
            entry.handler->Clear(memberOf(entry));
        } else {
            embeddedIn(entry).ResetMembers();
        }
    }
}

std::optional<Properties::Found> Properties::FindPropertyEntry(std::u16string_view path) const {
    for (const auto& entry : m_map) {
        if (!entry.handler) {
            if (auto found = embeddedIn(entry).FindPropertyEntry(path)) return found;
        } else if (entry.name.matches(path)) {
            return Found{*entry.handler, memberOf(entry)};
        } else if (entry.name.whole.empty()) {
            break;
        }
    }
    return std::nullopt;
}

XmlMember Properties::memberOf(const PropertyMapEntry& entry) const {
    void* const pendingKey = entry.pendingKey ? entry.pendingKey(m_object) : nullptr;
    return {entry.name, entry.member(m_object), entry.memberSize, static_cast<CComBSTR*>(pendingKey)};
}

}  // namespace hxlov
