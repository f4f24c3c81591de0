// lovbench: measures both roads against a plain ODBC loop, and prints each figure beside its target.
//
// It exits with 1 when a target is missed, and with 2 when it cannot measure. It takes Google Benchmark's options;
// with --benchmark_filter, as under a profiler, it only prints the times of the cases chosen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "com/activation.h"
#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "peak_memory.h"
#include "scoreboard.h"
#include "timings.h"
#include "win32/text.h"

namespace hxlov::bench {
namespace {

using Times = std::map<Case, double>;

// Lengths of lists, in records. runBenchmark makes a SQLite table for each of them and for no
// others, so a case with another length would have nothing to read.
constexpr int kShort = 1'000;
constexpr int kMedium = 10'000;
constexpr int kLong = 100'000;
constexpr int kHuge = 1'000'000;
constexpr int kThreads = 4;

constexpr Road kOurRoads[] = {Road::Report, Road::Repository};

// The scores look cases up with at(), which throws for a missing one, so whatever a score names
// has to be listed here. As it stands there are 15: nine on SQLite for three roads, two huge ones,
// and four on PostgreSQL.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Road road : {Road::Baseline, Road::Report, Road::Repository}) {
        cases.insert(cases.end(), {{road, kShort}, {road, kLong}, {road, kLong, kThreads}});
    }
    for (const Road road : kOurRoads) cases.push_back({road, kHuge});
    for (const Road road : {Road::Baseline, Road::Report}) {
        for (const int threads : {1, kThreads}) cases.push_back({road, kLong, threads, DatabaseKind::PostgreSQL});
    }
    return cases;
}

// Divides our time by that of the plain loop for the same list and database, on one thread. With
// 0.28 s against 0.2 s the line shows 280 ms, 200 ms and 1.4 x, which meets a limit of 1.5.
void scoreSpeed(Scoreboard& board, const Times& times) {
    const auto line = [&](const char* name, Road road, int records, std::optional<Target> target,
                          DatabaseKind database = DatabaseKind::SQLite) {
        const double ours = times.at({road, records, 1, database});
        const double baseline = times.at({Road::Baseline, records, 1, database});
        board.line(name, {ours * 1e3, "ms"}, {baseline * 1e3, "ms"}, {ours / baseline, "x"}, target);
    };
    board.group("Time for a list", "hxlov", "plain ODBC");
    line("report road, 1,000 records", Road::Report, kShort, atMost(1.5));
    line("report road, 100,000 records", Road::Report, kLong, atMost(1.5));
    line("repository road, 1,000 records", Road::Repository, kShort, atMost(3));
    line("repository road, 100,000 records", Road::Repository, kLong, atMost(2));
    line("report road, 100,000, PostgreSQL", Road::Report, kLong, {}, DatabaseKind::PostgreSQL);
}

// Compares the time per record, so that a cost which grows faster than the list shows as a ratio
// above 1. If 1,000,000 records take 0.22 s and 100,000 take 0.02 s, that is 220 ns against 200
// ns, or 1.1 x.
void scoreGrowth(Scoreboard& board, const Times& times) {
    board.group("Time for a record", "1,000,000", "100,000");
    for (const Road road : kOurRoads) {
        const double huge = times.at({road, kHuge}) / kHuge;
        const double usual = times.at({road, kLong}) / kLong;
        board.line(nameOf(road) + " road", {huge * 1e9, "ns"}, {usual * 1e9, "ns"}, {huge / usual, "x"}, atMost(1.2));
    }
}

// The figure here is a difference, not a ratio: what a process holds whatever the length cancels
// out, and the growth between the two lists remains.
void scoreMemory(Scoreboard& board, const std::filesystem::path& database) {
    const PeakMemory huge = measurePeakMemory(database, kHuge);
    const PeakMemory medium = measurePeakMemory(database, kMedium);
    const auto line = [&](const char* name, double more, double less) {
        board.line(name, {more / 1e6, "MB"}, {less / 1e6, "MB"}, {(more - less) / 1e6, "MB"}, atMost(10));
    };
    board.group("Peak memory, repository road", "1,000,000", "10,000");
    line("host", huge.host, medium.host);
    line("server", huge.server, medium.server);
}

void scoreThreads(Scoreboard& board, const Times& times) {
    const auto rate = [&](Road road, int threads, DatabaseKind database) {
        // Each thread reads the whole list, so four threads that finish together in 0.05 s have
        // read 400,000 records, at 8 M/s.
        return threads * kLong / times.at({road, kLong, threads, database}) / 1e6;
    };
    const auto gain = [&](Road road, DatabaseKind database) {
        return rate(road, kThreads, database) / rate(road, 1, database);
    };
    const auto line = [&](const std::string& name, Road road, DatabaseKind database, std::optional<Target> target) {
        board.line(name, {rate(road, kThreads, database), "M/s"}, {rate(road, 1, database), "M/s"},
                   {gain(road, database), "x"}, target);
    };

    board.group("Records a second, lists of 100,000", "4 threads", "1 thread");
    // No more is asked than the plain loop gains on the same machine: if that reaches 2.5 x, the
    // target is 2.5, and if it reaches 3.6 x, the target stays 3.
    const Target sqliteTarget = atLeast(std::min(3.0, gain(Road::Baseline, DatabaseKind::SQLite)));
    for (const Road road : kOurRoads) line(nameOf(road) + " road", road, DatabaseKind::SQLite, sqliteTarget);
    line("plain ODBC", Road::Baseline, DatabaseKind::SQLite, {});

    const Target postgresTarget = atLeast(std::min(3.0, gain(Road::Baseline, DatabaseKind::PostgreSQL)));
    line("report road, PostgreSQL", Road::Report, DatabaseKind::PostgreSQL, postgresTarget);
    line("plain ODBC, PostgreSQL", Road::Baseline, DatabaseKind::PostgreSQL, {});
}

int runBenchmark() {
    const test::SqliteDatabase database;
    for (const int records : {kShort, kMedium, kLong, kHuge}) addTable(database, records);
    const test::PostgresDatabase postgres;
    addTable(postgres, kLong);
    postgres.run("VACUUM ANALYZE");  // So that the index alone yields the rows, as in SQLite.
    // Declared after the databases, and so destroyed before them, as it is given a pointer to the
    // PostgreSQL one.
    const Workload workload(database.file(), &postgres);
    std::printf("%s\n%s\n", workload.observedSql(kShort).c_str(),
                workload.observedSql(kLong, DatabaseKind::PostgreSQL).c_str());
    std::fflush(stdout);

    const std::vector<Case> cases = allCases();
    const Times times = measureTimes(workload, cases);
    // A filter has left cases out, and the scores would throw on the gaps, so the times are
    // printed without targets and the run counts as a success.
    if (times.size() < cases.size()) {
        for (const auto& [timed, seconds] : times) {
            std::printf("%-40s %9.3f ms\n", nameOf(timed).c_str(), seconds * 1e3);
        }
        return 0;
    }

    Scoreboard board;
    scoreSpeed(board, times);
    scoreGrowth(board, times);
    scoreMemory(board, database.file());
    scoreThreads(board, times);
    return board.misses() == 0 ? 0 : 1;
}

/// The user's options follow the defaults, and so override them.
bool readOptions(std::span<char*> arguments) {
    // The library takes char**, to which string literals do not convert, hence the writable
    // arrays. Initialize removes the options it knows and lowers the count; what is left over is
    // unrecognized and makes this return false.
    static char repetitions[] = "--benchmark_repetitions=25";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> options{arguments.front(), repetitions, interleaving};
    options.insert(options.end(), arguments.begin() + 1, arguments.end());

    int count = static_cast<int>(options.size());
    benchmark::Initialize(&count, options.data());
    return !benchmark::ReportUnrecognizedArguments(count, options.data());
}

}  // namespace
}  // namespace hxlov::bench

int main(int argc, char** argv) try {
    using namespace hxlov::bench;
    hxlov::test::home();  // From here on, nothing can reach the real registry.
    const hxlov::Apartment apartment;
    // This is the exact command line that measurePeakMemory builds. It branches off before the
    // benchmark options are read, since the library would not recognize this one.
    if (argc == 4 && argv[1] == kPeakMemoryOption) {
        printPeakMemory(argv[2], std::stoi(argv[3]));
        return 0;
    }
    return readOptions({argv, argv + argc}) ? runBenchmark() : 2;
} catch (const _com_error& error) {
    std::fprintf(stderr, "lovbench: %s\n", hxlov::toUtf8(error.text()).c_str());
    return 2;
} catch (const std::exception& error) {
    std::fprintf(stderr, "lovbench: %s\n", error.what());
    return 2;
}
