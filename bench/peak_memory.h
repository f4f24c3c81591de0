// The most memory that a host and its server have held, after one list has come down the repository road.
//
// A process never forgets its peak, so each reading has a new host: this program, run with kPeakMemoryOption.

#pragma once

#include <filesystem>
#include <string_view>

namespace hxlov::bench {

/// Resident, in bytes.
struct PeakMemory {
    double host = 0;
    double server = 0;
};

/// The medians of several readings.
PeakMemory measurePeakMemory(const std::filesystem::path& database, int records);

inline constexpr std::string_view kPeakMemoryOption = "--peak-memory";

/// The new host's side: reads the list and prints both peaks.
void printPeakMemory(const std::filesystem::path& database, int records);

}  // namespace hxlov::bench
