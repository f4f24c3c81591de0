/*
 * Runs the controlling host as a separate process and compares all it prints, step by step, with
 * the expected findings. Once the host has exited, its folder must be empty and its server gone.
 */
#include <gtest/gtest.h>

#include "server_support/server_world.h"
#include "support/com.h"
#include "support/shell.h"

namespace hxlov::test {
namespace {

/// However the host ends, it does so cleanly, and takes its server and the server's files with it.
void expectHost(const std::string& steps, const std::string& findings) {
    registerComponents({"hxlov"});
    const ServerWorld world;

    const Outcome host = run(shellWord(CONTROLLING_HOST) + " " + shellWord(world.iorFolder()) + " " + steps);
    EXPECT_EQ(host.out, findings);
    EXPECT_EQ(host.status, 0) << host.err;
    EXPECT_TRUE(std::filesystem::is_empty(world.iorFolder()));
    // Polled, as a server may take a moment to end after its host.
    EXPECT_TRUE(eventually([&] { return world.servers().empty(); }));
}

TEST(ServerControl, UnloadingTheModuleStopsTheServerAndItCanBeLoadedAgain) {
    expectHost("start unload start unload", "start: module server\nunload:\nstart: module server\nunload:\n");
}

TEST(ServerControl, AServerCanBeStartedAgainAfterStop) {
    // The first stop meets no server and must still succeed, since a failure would throw in the
    // host and cut its output short.
    expectHost("stop start stop start", "stop: module\nstart: module server\nstop: module\nstart: module server\n");
}

TEST(ServerControl, AHostThatJustExitsStopsItsServerButItsForkedChildDoesNot) {
    expectHost("start-on-a-thread fork", "start-on-a-thread: module server\nfork: module server\n");
}

}  // namespace
}  // namespace hxlov::test
