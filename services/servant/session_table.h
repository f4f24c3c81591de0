// The open sessions by id. Any thread may use it; calls on one session take turns, and others run side by side.
//
// A session lasts until it is closed. A server has one host, and idles out when that has gone.

#pragma once

#include <random>
#include <unordered_map>

#include "servant/session.h"

namespace hxlov::servant {

class SessionTable {
public:
    /// The id is random, so that one from an earlier server leads to no session of this one.
    LONG open(StoredList list);

    /// Calls a member of the session, and gives a copy of its result. Here and in `close`, an unknown id is thrown as
    /// E_INVALIDARG.
    auto with(LONG id, auto member, const auto&... arguments) {
        const std::shared_ptr<Entry> entry = find(id);
        const std::scoped_lock turn(entry->mutex);
        return (entry->session.*member)(arguments...);
    }

    /// Does not wait for a call under way, with which the session then ends.
    void close(LONG id);

private:
    struct Entry {
        Entry(StoredList list, Stragglers& stragglers) : session(std::move(list), stragglers) {}

        std::mutex mutex;
        Session session;
    };

    std::shared_ptr<Entry> find(LONG id);

    Stragglers m_stragglers;
    std::mutex m_mutex;
    std::random_device m_random;
    std::unordered_map<LONG, std::shared_ptr<Entry>> m_entries;
};

}  // namespace hxlov::servant
