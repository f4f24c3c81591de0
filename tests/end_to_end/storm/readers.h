// Threads that read long lists again and again, each through a data source of its own, while a test pulls things
// from under them. A wrong row, a short list or an unexpected kind of failure fails the test.

#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "databases/database.h"
#include "lists/lists.h"

namespace hxlov::test {

class Readers {
public:
    static constexpr int kThreads = 8;

    /// The database, and the list over it. Each thread answers the list's parameter with a range of its own.
    static const std::string kSql;
    static CComPtr<IQueryDefinition> definition(const Database& database);
    static CComPtr<ILOVField> levels();

    /// Gives a new data source for the thread with that number. Called on that thread.
    using Open = std::function<CComPtr<ILOVDataSource>(int)>;

    /// `expected` are the failures that a reader may meet.
    Readers(Open open, std::set<HRESULT> expected);

    /// Waits until each thread has begun a list and read it to its end. False when one never does.
    [[nodiscard]] bool allReadAList() const;

    /// Ends the threads, and tells how often each outcome occurred.
    std::string finish();

private:
    void run(int number, const std::stop_token& stop);
    void count(const std::string& outcome);

    const Open m_open;
    const std::set<HRESULT> m_expected;

    std::atomic<int> m_attemptsBegun = 0;
    /// For each thread, the number of the last attempt that succeeded.
    std::atomic<int> m_lastSuccess[kThreads] = {};
    std::mutex m_mutex;
    std::map<std::string, int> m_outcomes;

    std::vector<std::jthread> m_threads;
};

}  // namespace hxlov::test
