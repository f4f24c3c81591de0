/*
 * Starts real programs through startProcess and checks what they inherit, whose children they are
 * and what a failed start reports. A started program hands no output back, so outputOf has a shell
 * write it to a file and waits for that file. The tests compare the text found there.
 */
#include "win32/process.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/world.h"
#include "win32/descriptor.h"
#include "win32/system.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;

/// What a shell script, started with `arguments`, prints.
std::string outputOf(const std::u16string& script, const std::vector<std::u16string>& arguments = {}) {
    // The path is the shell's $0. The output gets that name only once it is complete, so the poll
    // below cannot read half of it.
    const fs::path output = makeFolder() / "output";
    std::vector<std::u16string> command{u"sh", u"-c", u"(" + script + u") > \"$0~\"; mv \"$0~\" \"$0\"",
                                        output.u16string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    DWORD process = 0;
    EXPECT_EQ(startProcess(command, process), ERROR_SUCCESS);
    for (int wait = 0; wait < 3000 && !fs::exists(output); ++wait) Sleep(10);
    return readFile(output);
}

TEST(Process, GetsEachArgumentAsItIsAndTheEnvironment) {
    const ScopedVariable variable("GREETING", "hello");
    EXPECT_EQ(outputOf(u"printf '<%s>' \"$GREETING\" \"$@\"", {u"a b", u"", u"$HOME;*", u"\"ü\\"}),
              "<hello><a b><><$HOME;*><\"ü\\>");
}

TEST(Process, InheritsNeitherDescriptorsNorIgnoredSignals) {
    // F_DUPFD leaves close-on-exec unset, so a plain exec would pass this descriptor on.
    const Descriptor inheritable(fcntl(STDERR_FILENO, F_DUPFD, 100));
    EXPECT_EQ(outputOf(u"readlink /proc/self/fd/0 /proc/self/fd/2 /proc/self/fd/100"), "/dev/null\n/dev/null\n");

    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    // The inner shell dies of the signal and $? is 128 + 13 = 141, which kill -l names PIPE; had
    // it inherited SIG_IGN, it would live on.
    EXPECT_EQ(outputOf(u"sh -c 'kill -PIPE $$'; kill -l $?"), "PIPE\n");
    std::signal(SIGPIPE, previous);
}

TEST(Process, RunsOnWithoutBeingOurChild) {
    const std::u16string command[] = {u"C:\\bin\\sleep", u"60"};
    DWORD process = 0;
    ASSERT_EQ(startProcess(command, process), ERROR_SUCCESS);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    // A process id of 0 would make the kill below signal our own process group.
    ASSERT_GT(process, 1u);
    EXPECT_EQ(kill(process, SIGTERM), 0);
}

TEST(Process, AProgramThatCannotStartSaysWhy) {
    const fs::path folder = makeFolder();
    writeFile(folder / "plain", "true");
    const std::pair<std::vector<std::u16string>, LSTATUS> cases[] = {
        {{(folder / "missing").u16string()}, ERROR_FILE_NOT_FOUND},
        {{(folder / "plain").u16string()}, ERROR_ACCESS_DENIED},
        {{u"true", std::u16string(1, u'\0')}, ERROR_INVALID_PARAMETER},
        {{}, ERROR_INVALID_PARAMETER}};
    for (const auto& [command, error] : cases) {
        // Not 0, to show that a failed start clears it.
        DWORD process = 1;
        EXPECT_EQ(startProcess(command, process), error);
        EXPECT_EQ(process, 0u);
    }
}

}  // namespace
}  // namespace hxlov::test
