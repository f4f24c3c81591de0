/*
 * Starts the running program again, three times for each measurement, and takes the medians of the
 * two numbers that it prints. measurePeakMemory is the parent's side and printPeakMemory the
 * child's; they agree on the order of the arguments and on the output, host first and server
 * second.
 */
#include "peak_memory.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>

#include "support/shell.h"
#include "workload.h"

namespace hxlov::bench {
namespace {

using Readings = std::array<double, 3>;

double medianOf(Readings readings) {
    std::ranges::sort(readings);
    return readings[readings.size() / 2];
}

long peakBytesOf(pid_t process) {
    constexpr std::string_view kLabel = "VmHWM:";
    const std::string status = test::readFile("/proc/" + std::to_string(process) + "/status");
    // The kernel gives the figure in kB: from "VmHWM:   5120 kB", stol skips the blanks, stops at
    // the unit and yields 5120, which makes 5,242,880 bytes. Without the label, substr throws.
    return 1024 * std::stol(status.substr(status.find(kLabel)).substr(kLabel.size()));
}

}  // namespace

PeakMemory measurePeakMemory(const std::filesystem::path& database, int records) {
    const std::string command = test::shellWord(std::filesystem::read_symlink("/proc/self/exe")) + ' ' +
                                std::string(kPeakMemoryOption) + ' ' + test::shellWord(database) + ' ' +
                                std::to_string(records);
    Readings hosts{};
    Readings servers{};
    for (std::size_t index = 0; index < hosts.size(); ++index) {
        const test::Outcome outcome = test::run(command);
        if (outcome.status != 0 || !(std::istringstream(outcome.out) >> hosts[index] >> servers[index])) {
            throw std::runtime_error("The host whose memory was to be measured failed: " + outcome.err);
        }
    }
    return {medianOf(hosts), medianOf(servers)};
}

void printPeakMemory(const std::filesystem::path& database, int records) {
    const Workload workload(database);
    const Reader reader = workload.reader(Road::Repository, records);
    // The list must be read before the peaks, since the server is known only afterwards.
    readAndCheck(reader, Check::EveryCharacter, expectedTally(records, Check::EveryCharacter));
    std::cout << peakBytesOf(getpid()) << ' ' << peakBytesOf(workload.server()) << '\n';
}

}  // namespace hxlov::bench
