#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <future>
#include <regex>
#include <thread>

#include "servant/lifetime.h"
#include "server_support/scripted_server.h"
#include "server_support/server_world.h"
#include "support/log.h"
#include "support/shell.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr char kMainClass[] = "com.torlenic.data.javaserver.HXDB_JavaServerImpl";

/// What a shell command writes, up to the moment when the last process lets go of the pipe.
std::string outputOf(const std::string& command) {
    std::FILE* pipe = popen(("exec 2>&1; " + command).c_str(), "r");
    std::string output;
    for (int byte = 0; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    pclose(pipe);
    return output;
}

class ServerProcess : public testing::Test {
protected:
    /// Returns once the server has let go of its streams, with what it said until then.
    std::string start(const std::string& options = "") {
        return outputOf(shellWord(serverFolder() / "java") +
                        " -Xms1 -classpath 'a;b' '-DrefFile=" + world.iorFolder().string() + "\\" +
                        world.iorFile().filename().string() + "' " + options + " " + kMainClass + " &");
    }

    std::string ior() const { return readFile(world.iorFile()); }

    /// The address in the server's reference, as another ORB reads it.
    std::pair<std::string, std::string> hostAndPort() const {
        const std::string dump = outputOf("iordump " + ior());
        std::smatch match;
        EXPECT_TRUE(std::regex_search(dump, match, std::regex(R"(Address:\s+([^:]+):(\d+))"))) << dump;
        return {match[1], match[2]};
    }

    /// The addresses of the server's listening sockets, as the kernel writes them.
    std::vector<std::string> listeningAddresses() const {
        const std::string folder = "/proc/" + std::to_string(world.server());
        const std::string table = readFile(folder + "/net/tcp") + readFile(folder + "/net/tcp6");
        std::vector<std::string> addresses;
        for (const auto& descriptor : fs::directory_iterator(folder + "/fd")) {
            const std::string target = fs::read_symlink(descriptor);
            std::smatch inode, row;
            if (std::regex_match(target, inode, std::regex(R"(socket:\[(\d+)\])")) &&
                std::regex_search(table, row, std::regex(R"((\w+):\w+ \w+:0000 0A .* )" + inode.str(1) + " "))) {
                addresses.push_back(row[1]);
            }
        }
        return addresses;
    }

    bool ends() const {
        return eventually([&] { return world.servers().empty(); });
    }

    ServerWorld world;
};

TEST_F(ServerProcess, AnswersAnotherOrb) {
    ASSERT_EQ(start(), "");
    EXPECT_EQ(outputOf("tclsh " + shellWord(COMBAT_CLIENT) + " " + shellWord(world.iorFile())),
              "VRAjavaserver/JavaServer 1\nVRAhxlov/hxlov 1\nVRAdbdll/DbDLL 1\nVRAdbdll/Other 0\n"
              "ok <>\n"
              "cannot <No such class: Gr\u00fc\u00dfe\u4e16>\n"
              "6 6 <Not implemented>\n");
    EXPECT_TRUE(ends());
}

TEST_F(ServerProcess, ListensOnLoopbackAndTellsOnlyItsOwnerWhere) {
    // The ORB's settings for other programs.
    const fs::path configuration = makeFolder() / "omniORB.cfg";
    writeFile(configuration, "endPoint = giop:tcp:0.0.0.0:\n");
    const ScopedVariable file("OMNIORB_CONFIG", configuration), endPoint("ORBendPoint", "giop:tcp:0.0.0.0:");

    ASSERT_EQ(start(), "");
    EXPECT_EQ(hostAndPort().first, "127.0.0.1");
    EXPECT_THAT(listeningAddresses(), testing::ElementsAre("0100007F"));
    EXPECT_EQ(fs::status(world.iorFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ServerProcess, ASuccessorTakesOverAConfiguredPortUnderAnotherKey) {
    ASSERT_EQ(start(), "");
    const std::string freePort = hostAndPort().second;
    world.killServers();

    const std::string option = "-Dmorvane.enterprise.orb.port=" + freePort;
    ASSERT_EQ(start(option), "");
    const auto first = connectTo(ior());
    auto successor = std::async(std::launch::async, [&] { return start(option); });
    EXPECT_EQ(successor.wait_for(300ms), std::future_status::timeout);
    first->shutdownServer();

    ASSERT_EQ(successor.get(), "");
    EXPECT_EQ(hostAndPort().second, freePort);
    EXPECT_NO_THROW(connectTo(ior())->ping());
    EXPECT_THROW(first->ping(), CORBA::OBJECT_NOT_EXIST);
}

TEST_F(ServerProcess, RemovesItsFileBeforeItAnswersTheShutdownButNotItsSuccessors) {
    ASSERT_EQ(start(), "");
    const auto first = connectTo(ior());
    ASSERT_EQ(start(), "");
    const std::string successor = ior();

    first->shutdownServer();
    EXPECT_TRUE(eventually([&] { return world.servers().size() == 1; }));
    EXPECT_EQ(ior(), successor);

    connectTo(successor)->shutdownServer();
    EXPECT_TRUE(fs::is_empty(world.iorFolder()));
    EXPECT_TRUE(ends());
}

TEST_F(ServerProcess, EndsAfterItsTimeOutWithoutACall) {
    ASSERT_EQ(start("-DjavaServerTimeout=2"), "");
    const auto server = connectTo(ior());
    for (int i = 0; i < 12; ++i) {
        server->ping();
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_TRUE(ends());
    EXPECT_TRUE(fs::is_empty(world.iorFolder()));
}

TEST_F(ServerProcess, LeavesCtrlCToItsHostAndEndsWithIt) {
    // The shell is the host, and lives until its input ends. It starts background commands with SIGINT ignored.
    const std::string command = "env --default-signal " + shellWord(serverFolder() / "java") +
                                " -DrefFile=" + world.iorFolder().string() + "/$$.IOR " + kMainClass + " & read line";
    std::FILE* host = popen(command.c_str(), "w");
    fs::directory_iterator file;
    ASSERT_TRUE(eventually([&] {
        file = fs::directory_iterator(world.iorFolder());
        return file != fs::directory_iterator() && file->path().extension() == ".IOR";
    }));
    kill(world.server(), SIGINT);
    EXPECT_NO_THROW(connectTo(readFile(file->path()))->ping());

    pclose(host);
    EXPECT_TRUE(ends());
    EXPECT_TRUE(fs::is_empty(world.iorFolder()));
}

TEST_F(ServerProcess, ServesManyClientsWithTheThreadsItWasGiven) {
    ASSERT_EQ(start("-DnumberOfThreads=2"), "");
    const auto server = connectTo(ior());
    std::vector<std::jthread> clients(16);
    for (auto& client : clients) {
        client = std::jthread([&] {
            for (int i = 0; i < 200; ++i) server->ping();
        });
    }
    clients.clear();

    // Beside the two: the main thread, the ORB's listener and its housekeeping, and perhaps a sanitizer's.
    const fs::directory_iterator threads("/proc/" + std::to_string(world.server()) + "/task");
    EXPECT_LE(std::distance(threads, {}), 7);
}

TEST_F(ServerProcess, OperationsWithoutACallerSaySoInAWholeReply) {
    ASSERT_EQ(start(), "");
    const auto server = connectTo(ior());

    VRAhxlov::SeqOctet_var batch;
    CORBA::Boolean more = true;
    EXPECT_EQ(server->getNextRecordBatch(1, batch, more), -1);
    EXPECT_FALSE(more);

    VRAdbdll::DbServerFunctionSupportInfo_var functions;
    VRAdbdll::DbErrorInfo_var error;
    CORBA::WString_var name;
    EXPECT_EQ(server->DbGetServerFunctionInfo(1, 0, functions, error), VRAdbdll::DbErr_NotImplemented);
    EXPECT_EQ(server->DbFetchServerName(1, name, error), VRAdbdll::DbErr_NotImplemented);
    EXPECT_EQ(error->errCode, VRAdbdll::DbErr_NotImplemented);
}

TEST_F(ServerProcess, StartsWithItsStreamsClosedAndWithASignedNumber) {
    start("-DnumberOfThreads=+5 <&- >&- 2>&-");
    ASSERT_TRUE(eventually([&] { return fs::exists(world.iorFile()); }));
    connectTo(ior())->shutdownServer();
    EXPECT_TRUE(ends());
}

TEST_F(ServerProcess, SaysWhyItCannotStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"-DrefFile=", "-DrefFile=FILE is missing"},
        {"-DrefFile=/no/such/folder/1.IOR", "cannot write"},
        {"-DnumberOfThreads=0", "bad value for numberOfThreads"},
        {"-Dmorvane.enterprise.orb.port=65536", "bad value for morvane.enterprise.orb.port"},
        {"-DjavaServerTimeout=60s", "bad value for javaServerTimeout"},
    };
    for (const auto& [option, message] : cases) EXPECT_THAT(start(option), HasSubstr(message));
    EXPECT_THAT(outputOf(shellWord(serverFolder() / "java") + " -version"), HasSubstr("this is the hxlov server"));
    EXPECT_TRUE(fs::is_empty(world.iorFolder()));
}

TEST_F(ServerProcess, LogsWhereAndHowMuchItIsTold) {
    const ScopedRegistryValue logger(HKEY_LOCAL_MACHINE, kProductKey, u"CommonFiles",
                                     componentFolder().u16string() + u"\\");
    const fs::path folder = makeFolder();
    const auto logOfARun = [&](const std::string& options) {
        fs::remove(folder / "hxlov.log");
        if (start("-DloggingDir=" + folder.string() + " -Dpassword=secret " + options).empty()) {
            connectTo(ior())->shutdownServer();
        }
        EXPECT_TRUE(ends());
        return readFile(folder / "hxlov.log");
    };

    EXPECT_THAT(logOfARun("-DloggingLevel=20"), testing::AllOf(testing::ContainsRegex("has started.*stops on request"),
                                                               testing::Not(testing::ContainsRegex("secret|IOR:"))));
    EXPECT_EQ(logOfARun("-DloggingLevel=1"), "");
    EXPECT_THAT(logOfARun("-DloggingLevel=1 -DnumberOfThreads=0"), HasSubstr("bad value for numberOfThreads"));
}

TEST(Lifetime, ALongCallIsNotIdleTime) {
    servant::Lifetime lifetime;
    std::optional<servant::Lifetime::Call> call(std::in_place, lifetime);
    auto end = std::async(std::launch::async, [&] { lifetime.waitForEnd(50ms); });
    EXPECT_EQ(end.wait_for(300ms), std::future_status::timeout);

    const auto callEnded = std::chrono::steady_clock::now();
    call.reset();
    end.get();
    EXPECT_GE(std::chrono::steady_clock::now() - callEnded, 50ms);
}

}  // namespace
}  // namespace hxlov::test
