#include "win32/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

#include "win32/descriptor.h"
#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov {
namespace {

struct Outcome {
    int error;
    pid_t process;
};

sigset_t allSignals() noexcept {
    sigset_t signals;
    sigfillset(&signals);
    return signals;
}

/// Starts programs that inherit neither descriptors nor the handling of signals.
class Spawner {
public:
    Spawner() noexcept {
        posix_spawnattr_init(&m_attributes);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        sigset_t signals = allSignals();
        posix_spawnattr_setsigdefault(&m_attributes, &signals);
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&m_attributes, &signals);

        posix_spawn_file_actions_init(&m_actions);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            if (!m_error) m_error = posix_spawn_file_actions_addopen(&m_actions, stream, "/dev/null", O_RDWR, 0);
        }
        if (!m_error) m_error = posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
    }
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;
    ~Spawner() {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attributes);
    }

    Outcome spawn(char* const* argv) const noexcept {
        Outcome outcome{m_error, 0};
        if (!m_error) outcome.error = posix_spawnp(&outcome.process, argv[0], &m_actions, &m_attributes, argv, environ);
        return outcome;
    }

private:
    posix_spawnattr_t m_attributes;
    posix_spawn_file_actions_t m_actions;
    int m_error = 0;
};

/// A go-between starts the program and ends at once, which leaves the program for the system to reap.
Outcome spawnOrphan(char* const* argv) noexcept {
    const Spawner spawner;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return {errno, 0};
    const Descriptor reading(ends[0]);
    const Descriptor writing(ends[1]);

    // None of the host's signal handlers may run in the go-between.
    const sigset_t all = allSignals();
    sigset_t previous;
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t goBetween = fork();
    if (goBetween == 0) {
        const Outcome outcome = spawner.spawn(argv);
        _exit(write(writing.get(), &outcome, sizeof outcome) != sizeof outcome);
    }
    Outcome outcome{errno, 0};
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (goBetween < 0) return outcome;

    // Fails, once the go-between has ended, in a host that reaps every child itself.
    TEMP_FAILURE_RETRY(waitpid(goBetween, nullptr, 0));
    return read(reading.get(), &outcome, sizeof outcome) == sizeof outcome ? outcome : Outcome{ECHILD, 0};
}

}  // namespace

LSTATUS startProcess(std::span<const std::u16string> arguments, DWORD& processId) {
    processId = 0;
    if (arguments.empty()) return ERROR_INVALID_PARAMETER;
    std::vector<std::string> texts;
    for (const std::u16string& argument : arguments) {
        if (argument.find(u'\0') != argument.npos) return ERROR_INVALID_PARAMETER;
        texts.push_back(texts.empty() ? nativePath(argument) : toUtf8(argument));
    }
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    const Outcome outcome = spawnOrphan(argv.data());
    if (outcome.error == 0) processId = outcome.process;
    return statusFromErrno(outcome.error);
}

}  // namespace hxlov

DWORD GetCurrentProcessId() noexcept { return getpid(); }
