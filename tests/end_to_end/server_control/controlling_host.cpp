// A host that knows nothing of the ORB: controlling_host IOR_FOLDER STEP...
//
// After each step it prints the step's name and what it finds in itself. It ends without tidying up.

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "com/activation.h"
#include "hxlov/lov.h"

namespace {

// The kernel lists each mapped file by its path at the end of a line, so the module shows here for
// as long as it is mapped.
bool isModuleLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with("/hxlov.so")) return true;
    }
    return false;
}

// Probes the descriptors 0 to 255. The call fails for one that is closed or no socket, and such a
// descriptor is passed over.
bool isListening() {
    for (int descriptor = 0; descriptor < 256; ++descriptor) {
        int listens = 0;
        socklen_t size = sizeof listens;
        if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listens, &size) == 0 && listens) return true;
    }
    return false;
}

CComPtr<IJavaServerControl> control() { return hxlov::create<IJavaServerControl>(CLSID_VELOVDataSource); }

void start(const CComPtr<IJavaServerControl>& dataSource) { hxlov::throwIfFailed(dataSource->Start()); }

void take(std::string_view step) {
    if (step == "start") start(control());
    // `control()` is evaluated on the main thread, and only Start runs on the new one, which has
    // ended before the step returns.
    if (step == "start-on-a-thread") std::thread(start, control()).join();
    if (step == "stop") hxlov::throwIfFailed(control()->Stop());
    if (step == "unload") CoFreeUnusedLibraries();
    if (step == "fork") {
        const pid_t child = fork();
        // Unlike `_exit`, this runs the exit handlers and static destructors that the child
        // inherited.
        if (child == 0) std::exit(EXIT_SUCCESS);
        // Reaps the child, which would otherwise be reported as " child" below.
        waitpid(child, nullptr, 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    hxlov::throwIfFailed(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    for (int i = 2; i < argc; ++i) {
        take(argv[i]);
        // With WNOHANG, waitpid gives 0 while children are running and -1 when there are none.
        std::cout << argv[i] << ":" << (isModuleLoaded() ? " module" : "")
                  << (std::filesystem::is_empty(argv[1]) ? "" : " server") << (isListening() ? " port" : "")
                  << (waitpid(-1, nullptr, WNOHANG) >= 0 ? " child" : "") << std::endl;
    }
}
