// What the sanitizers find in other processes, whose standard error stream may lead nowhere.

#pragma once

#include <filesystem>

#include "support/world.h"

namespace hxlov::test {

/// The programs that start while it lives write their reports to files. At its end, each report fails the test.
class SanitizerReports {
public:
    SanitizerReports();
    ~SanitizerReports();

private:
    std::filesystem::path m_folder = makeFolder();
    ScopedVariable m_address;
    ScopedVariable m_undefined;
    ScopedVariable m_thread;
};

}  // namespace hxlov::test
