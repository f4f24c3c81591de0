/*
 * Registers each case with Google Benchmark, runs them together and maps the medians back to the
 * cases by the names that nameOf gives. A Trial keeps the readers of its case from one repetition
 * to the next, while MedianKeeper takes the library's reports in place of the console.
 */
#include "timings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <future>

#include "com/activation.h"

namespace hxlov::bench {
namespace {

/// A repetition reads a short list again and again, until each thread has read about this many records.
constexpr int kRecordsInRepetition = 100'000;

/// A case's readers, made and warmed by its first repetition.
class Trial {
public:
    Trial(const Workload& workload, Case timed)
        : m_workload(workload), m_case(timed), m_expected(expectedTally(timed.records, Check::Quick)) {}

    void operator()(benchmark::State& state) {
        // The clock starts with the first KeepRunningBatch, so making and warming the readers is
        // not timed.
        if (m_readers.empty()) warmUp();
        while (state.KeepRunningBatch(state.max_iterations)) readSideBySide(state.max_iterations);
    }

private:
    void warmUp() {
        const Tally expected = expectedTally(m_case.records, Check::EveryCharacter);
        while (std::ssize(m_readers) < m_case.threads) {
            m_readers.push_back(m_workload.reader(m_case.road, m_case.records, m_case.database));
            readAndCheck(m_readers.back(), Check::EveryCharacter, expected);
        }
    }

    // Not the library's own threads: it reports the mean of their times, where the slowest should count.
    void readSideBySide(benchmark::IterationCount times) const {
        const auto read = [&](const Reader& reader) {
            const Apartment apartment;
            for (auto left = times; left > 0; --left) readAndCheck(reader, Check::Quick, m_expected);
        };
        std::vector<std::future<void>> others;
        for (const Reader& reader : std::span(m_readers).subspan(1)) {
            // Without launch::async, a task might be put off until get() and then run after the
            // others instead of beside them.
            others.push_back(std::async(std::launch::async, read, std::cref(reader)));
        }
        read(m_readers.front());
        // Waits for each thread and rethrows what it threw.
        for (auto& other : others) other.get();
    }

    const Workload& m_workload;
    Case m_case;
    Tally m_expected;
    std::vector<Reader> m_readers;
};

/// Keeps the medians, and prints nothing.
class MedianKeeper final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> seconds;
};

}  // namespace

std::string nameOf(const Case& timed) {
    return (timed.database == DatabaseKind::PostgreSQL ? "postgresql/" : "") + nameOf(timed.road) +
           "/records:" + std::to_string(timed.records) + "/threads:" + std::to_string(timed.threads);
}

std::map<Case, double> measureTimes(const Workload& workload, std::span<const Case> cases) {
    std::map<Case, Trial> trials;
    for (const Case& timed : cases) {
        // The library gets a reference, so all repetitions share this Trial and its warm readers.
        // A map does not move its elements when it grows, so earlier references stay valid.
        Trial& trial = trials.try_emplace(timed, workload, timed).first->second;
        // This makes 100 iterations for a list of 1,000 records, 1 for 100,000, and 1 for
        // 1,000,000, where the division gives 0.
        benchmark::RegisterBenchmark(nameOf(timed).c_str(), std::ref(trial))
            ->Iterations(std::max(1, kRecordsInRepetition / timed.records))
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    MedianKeeper medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    // The registrations refer to the trials, which end with this function.
    benchmark::ClearRegisteredBenchmarks();

    std::map<Case, double> times;
    for (const Case& timed : cases) {
        if (medians.seconds.contains(nameOf(timed))) times[timed] = medians.seconds[nameOf(timed)];
    }
    return times;
}

}  // namespace hxlov::bench
