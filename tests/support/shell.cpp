#include "support/shell.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/world.h"

namespace hxlov::test {

Outcome run(const std::string& command, const std::string& input) {
    const auto folder = makeFolder();
    writeFile(folder / "in", input);
    const std::string line = "cd " + shellWord(folder) + " && PATH=" + shellWord(programFolder()) + ":$PATH && (" +
                             command + ") <in >out 2>err";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(folder / "out"), readFile(folder / "err")};
}

std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace hxlov::test
