// How long a list takes to read, by the clock on the wall.

#pragma once

#include <compare>
#include <map>
#include <span>

#include "workload.h"

namespace hxlov::bench {

/// So many threads, side by side, each read a list of so many records with a reader of its own.
struct Case {
    Road road;
    int records;
    int threads = 1;
    DatabaseKind database = DatabaseKind::SQLite;

    auto operator<=>(const Case&) const = default;
};

/// As --benchmark_filter sees it: "report/records:1000/threads:1", and "postgresql/report/records:1000/threads:1".
std::string nameOf(const Case& timed);

/// The median time of each case in seconds, but for those that --benchmark_filter leaves out.
/// The repetitions of all cases are shuffled together, so that a busy moment of the machine favours none.
std::map<Case, double> measureTimes(const Workload& workload, std::span<const Case> cases);

}  // namespace hxlov::bench
