/*
 * Prints fixed-width rows and counts the missed targets on the way, so the count of misses is
 * final only after the last line.
 */
#include "scoreboard.h"

#include <cstdio>

namespace hxlov::bench {

void Scoreboard::group(const char* title, const char* measured, const char* against) const {
    std::printf("\n%-36s %12s %12s %10s   %s\n", title, measured, against, "figure", "target");
}

void Scoreboard::line(const std::string& name, Amount measured, Amount against, Amount figure,
                      std::optional<Target> target) {
    std::printf("  %-34s %8.2f %-3s %8.2f %-3s %7.2f %-2s", name.c_str(), measured.value, measured.unit, against.value,
                against.unit, figure.value, figure.unit);
    if (target) {
        // A figure equal to its limit passes. The unrounded value is compared, so 1.504 against an
        // upper limit of 1.5 prints as 1.50 and is still missed.
        const bool met = target->isUpperLimit ? figure.value <= target->limit : figure.value >= target->limit;
        if (!met) ++m_misses;
        std::printf("   %s %5.2f %-2s  %s", target->isUpperLimit ? "<=" : ">=", target->limit, figure.unit,
                    met ? "ok" : "MISSED");
    }
    std::printf("\n");
}

}  // namespace hxlov::bench
