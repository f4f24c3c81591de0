/*
 * Each thread opens a data source, answers its parameter once, and reads lists through it,
 * checking every row. Failures of an expected kind are counted and the list is tried again; others
 * end the thread with a test failure. Attempts are numbered across all threads, which lets a
 * waiting test tell lists begun after its call from older ones.
 */
#include "readers.h"

#include <algorithm>

#include "com/calls.h"
#include "hxlov/results.h"
#include "server_support/server_world.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

using namespace std::chrono_literals;

/// Three rowsets of the servant's.
constexpr int kListLength = 9000;
/// So that data sources also come and go in the midst of it all.
constexpr int kListsPerDataSource = 3;
constexpr auto kPatience = 90s;

// A failed ASSERT only leaves this function, so the caller has to check for it. The final count
// catches a list that ends early without an error.
void checkRows(IOHXCursor* cursor, int first) {
    int id = first;
    throwIfFailed(cursor->MoveFirst());
    for (; !get(cursor, &IOHXCursor::get_IsEOF); get(cursor, &IOHXCursor::MoveNext), ++id) {
        const auto record = get(cursor, &IOHXCursor::get_CurrentRecord);
        ASSERT_EQ(get(record, &IOHXRecord::get_Item, 0), Value(id));
        ASSERT_EQ(get(record, &IOHXRecord::get_Item, 1), Value("number " + std::to_string(id)));
    }
    ASSERT_EQ(id - first, kListLength);
}

// The first request on a data source has to fail for want of the parameter, which is then
// answered. `answered` is set only once the answers are accepted, so a failure before that repeats
// the whole exchange.
CComPtr<IOHXCursor> request(ILOVDataSource* list, int first, bool& answered) {
    const auto wanted = names({"id", "name"});
    if (!answered) {
        CComPtr<IOHXCursor> cursor;
        const HRESULT hr = list->GetValues(nullptr, wanted, cursor.put());
        if (hr != kMissingInformation) {
            EXPECT_TRUE(FAILED(hr)) << "rows for a parameter that has no value";
            throwWithErrorInfo(hr);
        }
        const auto answers = get(list, &ILOVDataSource::GetMissingInfo);
        answerRange(answers, "id", std::to_string(first), std::to_string(first + kListLength - 1));
        throwIfFailed(list->SetMissingInfo(answers));
        answered = true;
    }
    return get(list, &ILOVDataSource::GetValues, nullptr, wanted);
}

/// Without what follows its first line, or tells one occurrence from the next.
std::string summaryOf(const _com_error& error) {
    // Without a line break `find` gives npos, and the limit of 200 applies.
    const std::string description = toUtf8(error.Description());
    return toUtf8(error.ErrorMessage()) + " " +
           description.substr(0, std::min<std::size_t>(description.find('\n'), 200));
}

}  // namespace

// Makes the ids 0 to 10000. The last thread, number 7, reads 700 to 9699, so every range is
// filled.
const std::string Readers::kSql = R"(
    CREATE TABLE number (id INTEGER PRIMARY KEY, name VARCHAR(20));
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
    INSERT INTO number SELECT i, 'number ' || i FROM n)";

CComPtr<IQueryDefinition> Readers::definition(const Database& database) {
    return queryDefinition(
        {table(database.connection(), "number", "n", {parameter("id", "id", hxFieldValueTypeInt32sField)})});
}

CComPtr<ILOVField> Readers::levels() { return schema({{{"id", "n.id"}, {{"name", "n.name"}}}}); }

Readers::Readers(Open open, std::set<HRESULT> expected) : m_open(std::move(open)), m_expected(std::move(expected)) {
    for (int number = 0; number < kThreads; ++number) {
        m_threads.emplace_back([this, number](const std::stop_token& stop) { run(number, stop); });
    }
}

void Readers::run(int number, const std::stop_token& stop) {
    const int first = 100 * number;
    while (!stop.stop_requested()) {
        const auto list = m_open(number);
        bool answered = false;
        for (int lists = 0; lists < kListsPerDataSource && !stop.stop_requested();) {
            // Numbered before the request, so that the number tells when the list was begun, not
            // when it was finished.
            const int attempt = ++m_attemptsBegun;
            CComPtr<IOHXCursor> cursor;
            try {
                cursor = request(list, first, answered);
                // Leaves `run`, and so ends this thread, when a row was wrong.
                ASSERT_NO_FATAL_FAILURE(checkRows(cursor, first));
                count("a whole list");
                m_lastSuccess[number] = attempt;
                ++lists;
            } catch (const _com_error& error) {
                ASSERT_TRUE(m_expected.contains(error.Error())) << summaryOf(error);
                // The cursor is declared outside the try so that it shows here whether the list
                // had already been handed over.
                count((cursor ? "in mid-list: " : "in GetValues: ") + summaryOf(error));
                std::this_thread::sleep_for(5ms);
            }
        }
    }
}

void Readers::count(const std::string& outcome) {
    const std::lock_guard lock(m_mutex);
    ++m_outcomes[outcome];
}

// Takes the attempts begun so far as a mark. If that is 40, a thread that now finishes attempt 38
// doesn't count yet; it must succeed with 41 or later.
bool Readers::allReadAList() const {
    const auto isNew = [earlier = m_attemptsBegun.load()](int attempt) { return attempt > earlier; };
    const auto allHaveRead = [&] { return std::ranges::all_of(m_lastSuccess, isNew); };
    // A test failure ends the wait early, since a reader may have quit; the second check then
    // decides the result.
    return eventually([&] { return allHaveRead() || testing::Test::HasFailure(); }, kPatience) && allHaveRead();
}

std::string Readers::finish() {
    // All are asked to stop before `clear` joins them one by one. After that no thread writes to
    // the outcomes, and they are read without the lock.
    for (std::jthread& thread : m_threads) thread.request_stop();
    m_threads.clear();
    std::string text;
    for (const auto& [outcome, times] : m_outcomes) text += std::to_string(times) + " x " + outcome + "\n";
    return text;
}

}  // namespace hxlov::test
