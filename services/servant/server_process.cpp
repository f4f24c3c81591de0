#include "servant/server_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "com/activation.h"
#include "com/error.h"
#include "diagnostics/log_source.h"
#include "diagnostics/logger_binding.h"
#include "orb/failure.h"
#include "orb/orb.h"
#include "servant/command_line.h"
#include "servant/ior_file.h"
#include "servant/server.h"
#include "win32/descriptor.h"
#include "win32/text.h"

namespace hxlov::servant {
namespace {

constexpr LogSource kLog{"servant"};

/// How long calls that are still under way may keep a server that has been told to stop.
constexpr unsigned kGraceSeconds = 5;

void startLogging(const LogOptions& options) {
    if (!options.folder.empty()) setenv("LOGGING_DIR", options.folder.c_str(), /*replace=*/1);
    LoadLogger(options.level, 0);
}

/// A server that the host launched has no standard error stream; one started by hand may have no log.
void reportFailure(const std::string& reason) {
    kLog.error(u"The server has failed: " + toUtf16(reason));
    std::fprintf(stderr, "hxlov server: %s\n", reason.c_str());
}

/// Also takes the place of any standard stream that the host had closed, before a socket can.
Descriptor openNullDevice() {
    int descriptor = -1;
    do {
        descriptor = open("/dev/null", O_RDWR);
    } while (descriptor >= 0 && descriptor <= STDERR_FILENO);
    return Descriptor(descriptor);
}

/// The threads of this process; 0 when the system does not tell.
std::ptrdiff_t threadCount() noexcept {
    try {
        std::error_code error;
        std::ptrdiff_t count = 0;
        for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
             task.increment(error)) {
            ++count;
        }
        return error ? 0 : count;
    } catch (...) {
        return 0;
    }
}

/// ThreadSanitizer starts a thread of its own with the first one that the program starts, and keeps it.
constexpr std::ptrdiff_t kSanitizerThreads =
#ifdef __SANITIZE_THREAD__
    1;
#else
    0;
#endif

/// Ends the ORB once the calls under way have been answered, so that what they use can go. The ORB's threads are
/// detached, and its end waits for their calls, not for them: one that is still on its way out when the process ends
/// would meet the clean-up of everything that it held, its thread's own data included. So this waits for them too.
struct OrbOwner {
    explicit OrbOwner(const orb::Listener& listener)
        : threadsBefore(threadCount() + kSanitizerThreads), orb(orb::initializeServer(listener)) {}
    OrbOwner(const OrbOwner&) = delete;
    OrbOwner& operator=(const OrbOwner&) = delete;

    ~OrbOwner() {
        alarm(kGraceSeconds);
        try {
            orb->destroy();
        } catch (...) {
            kLog.error(u"The server cannot stop its ORB");
            std::_Exit(EXIT_FAILURE);
        }
        waitForTheOrbsThreads();
    }

    void waitForTheOrbsThreads() const noexcept {
        constexpr auto kPause = std::chrono::milliseconds(5);
        for (auto waited = kPause; threadCount() > threadsBefore && waited <= std::chrono::seconds(1);
             waited += kPause) {
            std::this_thread::sleep_for(kPause);
        }
    }

    const std::ptrdiff_t threadsBefore;
    CORBA::ORB_var orb;
};

/// A configured port may still be held by this server's predecessor, which has been told to stop.
orb::Publication publishWhenThePortIsFree(CORBA::ORB_ptr orb, Server* server) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kGraceSeconds + 1);
    while (true) {
        try {
            return {orb, server};
        } catch (const CORBA::INITIALIZE&) {
            if (std::chrono::steady_clock::now() > deadline) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

/// The terminal's signals are meant for the host. If they end it the server follows, and removes its file.
void ignoreTheTerminal() {
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT}) std::signal(signal, SIG_IGN);
}

std::u16string_view stopNotice(Lifetime::End end) {
    switch (end) {
        case Lifetime::End::Idle: return u"The server stops: it has had no call within its time-out";
        case Lifetime::End::HostGone: return u"The server stops: its host is gone";
        case Lifetime::End::Requested: break;
    }
    return u"The server stops on request";
}

void serve(const Options& options) {
    if (options.host) ignoreTheTerminal();
    const Descriptor nullDevice = openNullDevice();
    const Apartment apartment;  // The ORB's threads join none, and so count as its members.

    Lifetime lifetime;
    std::optional<IorFile> iorFile;
    std::mutex iorFileMutex;  // A call may arrive as soon as the file exists.
    const auto end = [&] {
        const std::scoped_lock lock(iorFileMutex);
        iorFile.reset();
        lifetime.requestEnd();
    };

    const OrbOwner owner(options.listener);
    const PortableServer::Servant_var<Server> server = new Server(lifetime, end);
    const orb::Publication publication = publishWhenThePortIsFree(owner.orb, server);
    {
        const std::scoped_lock lock(iorFileMutex);
        iorFile.emplace(options.iorFile, publication.ior());
    }

    kLog.notice(u"The server has started; its reference is in " + options.iorFile);

    // Whoever reads the host's output through a pipe would otherwise wait for this process too.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nullDevice.get(), stream);

    const Lifetime::End reason = lifetime.waitForEnd(options.idleTimeout, options.host);
    end();
    kLog.notice(stopNotice(reason));
}

}  // namespace

int runServerProcess(const std::vector<std::string_view>& arguments) {
    try {
        startLogging(parseLogOptions(arguments));
        serve(parseCommandLine(arguments));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        reportFailure(error.what());
    } catch (const _com_error& error) {
        reportFailure(toUtf8(error.text()));
    } catch (const CORBA::Exception&) {
        reportFailure("cannot listen: " + toUtf8(orb::currentFailureReason()));
    }
    return EXIT_FAILURE;
}

}  // namespace hxlov::servant
