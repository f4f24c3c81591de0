#include "servant/session_table.h"

#include "com/error.h"

namespace hxlov::servant {

LONG SessionTable::open(StoredList list) {
    const auto entry = std::make_shared<Entry>(std::move(list), m_stragglers);
    std::uniform_int_distribution<LONG> anyId(1);
    const std::scoped_lock lock(m_mutex);
    while (true) {
        const LONG id = anyId(m_random);
        if (m_entries.try_emplace(id, entry).second) return id;
    }
}

void SessionTable::close(LONG id) {
    // Declared before the lock, so that the session logs off outside it.
    const std::shared_ptr<Entry> entry = find(id);
    const std::scoped_lock lock(m_mutex);
    m_entries.erase(id);
}

std::shared_ptr<SessionTable::Entry> SessionTable::find(LONG id) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_entries.find(id);
    if (found == m_entries.end()) throwError(E_INVALIDARG, u"No such session is open");
    return found->second;
}

}  // namespace hxlov::servant
