// Running the project's programs as a person would.

#pragma once

#include <string>

namespace hxlov::test {

struct Outcome {
    int status;  ///< -1 when a signal ended it.
    std::string out;
    std::string err;
};

/// Runs a shell command with the built programs on its PATH and `input` as its standard input.
Outcome run(const std::string& command, const std::string& input = {});

/// `text` as one word of a command.
std::string shellWord(const std::string& text);

}  // namespace hxlov::test
