#include "support/sanitizer_reports.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hxlov::test {
namespace {

ScopedVariable withOptions(const char* variable, const std::filesystem::path& folder, const std::string& more = {}) {
    const char* const present = std::getenv(variable);
    return {variable, std::string(present ? present : "") + ":log_path='" + (folder / "report").native() + "'" + more};
}

/// A process that is killed while it looks for leaks leaves remarks that are no findings.
bool isFinding(const std::string& report) {
    return report.find("Sanitizer: ") != std::string::npos || report.find("runtime error: ") != std::string::npos;
}

}  // namespace

// Beside ASan, GCC's UBSan writes to the standard error stream whatever it is told. So it aborts, which ASan reports.
SanitizerReports::SanitizerReports()
    : m_address(withOptions("ASAN_OPTIONS", m_folder, ":handle_abort=1")),
      m_undefined(withOptions("UBSAN_OPTIONS", m_folder, ":abort_on_error=1")),
      m_thread(withOptions("TSAN_OPTIONS", m_folder)) {}

SanitizerReports::~SanitizerReports() {
    for (const auto& file : std::filesystem::directory_iterator(m_folder)) {
        if (const std::string report = readFile(file); isFinding(report)) ADD_FAILURE() << report;
    }
}

}  // namespace hxlov::test
