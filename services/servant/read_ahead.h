// Prepares a request's next rowset while the client reads this one.
//
// The first rowset is read on the caller's thread. Each later one has a thread that lives only until it is ready,
// so a client that takes its time holds one rowset and no thread.

#pragma once

#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "servant/rowset_stream.h"

namespace hxlov::servant {

/// Reads that nobody wants any more and that the database has not let go of. Any thread may add one.
/// The destructor waits for them.
class Stragglers {
public:
    void add(std::future<Rowset>& read);

private:
    std::mutex m_mutex;
    std::vector<std::future<Rowset>> m_reads;
};

/// One thread at a time uses it.
class ReadAhead {
public:
    ReadAhead(std::shared_ptr<RowsetStream> stream, Stragglers& stragglers);
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead() { stop(); }

    /// As RowsetStream::read.
    Rowset next();

    /// Ends the request within moments. False when a read had to be left to the stragglers: it still uses the report.
    bool stop() noexcept;

private:
    std::shared_ptr<RowsetStream> m_stream;
    Stragglers& m_stragglers;
    std::future<Rowset> m_next;
};

}  // namespace hxlov::servant
