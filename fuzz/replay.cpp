// Runs a fuzz target on the files of two folders, without libFuzzer.
//
// A seed must also be accepted: one that has fallen behind its format would lead the fuzzer nowhere.

#include <iostream>
#include <vector>

#include "fuzz/target.h"
#include "support/world.h"

namespace {

namespace fs = std::filesystem;

bool replay(const fs::path& file) {
    std::cerr << file.native() << '\n';
    const std::string content = hxlov::test::readFile(file);
    // With no terminator behind it, a read past the end shows under AddressSanitizer.
    const std::vector<char> bytes(content.begin(), content.end());
    return hxlov::fuzz::run({bytes.data(), bytes.size()});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: " << argv[0] << " SEED-FOLDER REGRESSION-FOLDER\n";
        return 2;
    }
    for (const auto& seed : fs::directory_iterator(argv[1])) hxlov::fuzz::check(replay(seed), "the seed is accepted");
    if (fs::exists(argv[2])) {
        for (const auto& regression : fs::directory_iterator(argv[2])) replay(regression);
    }
}
