#include "servant/read_ahead.h"

#include <system_error>

namespace hxlov::servant {
namespace {

using namespace std::chrono_literals;

/// Many times what a rowset takes while rows flow, and about what a new logon may cost.
constexpr auto kPatience = 100ms;

}  // namespace

void Stragglers::add(std::future<Rowset>& read) {
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_reads, [](const auto& earlier) { return earlier.wait_for(0s) == std::future_status::ready; });
    m_reads.push_back(std::move(read));
}

ReadAhead::ReadAhead(std::shared_ptr<RowsetStream> stream, Stragglers& stragglers)
    : m_stream(std::move(stream)), m_stragglers(stragglers) {}

Rowset ReadAhead::next() {
    Rowset rowset = m_next.valid() ? m_next.get() : m_stream->read();
    if (!rowset.more) return rowset;
    try {
        // The thread lets go of the stream as it ends, so that a straggler holds its connection no longer.
        m_next =
            std::async(std::launch::async, [stream = m_stream]() mutable { return std::exchange(stream, {})->read(); });
    } catch (const std::system_error&) {
        // Without a thread to spare, the next call reads its own rowset.
    }
    return rowset;
}

bool ReadAhead::stop() noexcept {
    m_stream->abandon();
    if (!m_next.valid() || m_next.wait_for(kPatience) == std::future_status::ready) return true;
    try {
        m_stragglers.add(m_next);
        return false;
    } catch (const std::bad_alloc&) {
        m_next.wait();
        return true;
    }
}

}  // namespace hxlov::servant
