// A logger that has only some of the entry points, and writes to the standard error stream.

#include <cstdio>

#include "diagnostics/logger_interface.h"

void InitializeLogger(bool* assertsEnabled, int level, int reserved) noexcept {
    *assertsEnabled = true;
    std::fprintf(stderr, "<%d %d>", level, reserved);
}

void AssertToLogfile(const char* file, int line, const char* expression) noexcept {
    std::fprintf(stderr, "<%s %d %s>", file, line, expression);
}

void RuntimeInfoToLogfileA(const char* /*file*/, int /*line*/, const char* message, int /*level*/) noexcept {
    std::fprintf(stderr, "<%s>", message);
}
