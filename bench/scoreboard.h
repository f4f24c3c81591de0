// The table of figures and targets, printed to the standard output line by line.

#pragma once

#include <optional>
#include <string>

namespace hxlov::bench {

struct Amount {
    double value;
    const char* unit;
};

/// In the unit of its figure.
struct Target {
    bool isUpperLimit;
    double limit;
};

inline Target atMost(double limit) { return {true, limit}; }
inline Target atLeast(double limit) { return {false, limit}; }

class Scoreboard {
public:
    /// Opens a group of lines, with the headings of the two amounts that each of its figures comes from.
    void group(const char* title, const char* measured, const char* against) const;

    /// Without a target, the line is there for comparison.
    void line(const std::string& name, Amount measured, Amount against, Amount figure,
              std::optional<Target> target = {});

    int misses() const { return m_misses; }

private:
    int m_misses = 0;
};

}  // namespace hxlov::bench
