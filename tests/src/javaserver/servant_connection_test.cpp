#include "javaserver/servant_connection.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "com/calls.h"
#include "server_support/fast_clock.h"
#include "server_support/scripted_server.h"
#include "state/module_state.h"
#include "support/log.h"
#include "win32/file_lock.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class ServantConnection : public testing::Test {
protected:
    ~ServantConnection() override { shutDownServantConnection(); }

    static HRESULT startAgain() {
        markServantInvalid(currentServant().server());
        return startJavaServer();
    }

    /// Puts a shell script in the place of the server. "$IOR" is the file that it should write.
    void launchInstead(const std::string& script) const {
        const fs::path folder = makeFolder();
        writeFile(folder / "java", "#!/bin/sh\numask 077\nIOR=" + world.iorFile().string() + "\n" + script + "\n");
        fs::permissions(folder / "java", fs::perms::owner_all);
        world.configure({{"JavaDir", folder}, {"JavaServerStartupTimeout", "10"}});
    }

    static std::string writeIor(const std::string& command) { return command + " >$IOR.new; mv $IOR.new $IOR"; }

    fs::path lockFile() const { return world.iorFolder() / ("hxdb_javaserver_" + std::to_string(getpid()) + ".lck"); }

    bool nothingIsLeft() const {
        return eventually([&] { return world.servers().empty(); }) && fs::is_empty(world.iorFolder());
    }

    ServerWorld world;
    FastClock clock{world};
    LogCapture log;
};

TEST_F(ServantConnection, LaunchesAServerReusesItAndStopsIt) {
    EXPECT_FALSE(currentServant());
    ASSERT_EQ(startJavaServer(), S_OK);
    const pid_t process = world.server();
    const ServantReference first = currentServant();

    ASSERT_EQ(startAgain(), S_OK);
    EXPECT_EQ(world.server(), process);
    EXPECT_EQ(currentServant().server(), first.server());

    shutDownServantConnection();
    EXPECT_FALSE(currentServant());
    EXPECT_TRUE(nothingIsLeft());
    EXPECT_THROW(first->termination(1), CORBA::SystemException);  // Still a reference, if to nobody.

    ASSERT_EQ(startJavaServer(), S_OK);
    EXPECT_NE(currentServant().server(), first.server());
}

TEST_F(ServantConnection, ReplacesAServerThatWasKilled) {
    ASSERT_EQ(startJavaServer(), S_OK);
    const ServerId killed = currentServant().server();
    world.killServers();

    ASSERT_EQ(startAgain(), S_OK);
    EXPECT_NE(currentServant().server(), killed);
    EXPECT_EQ(currentServant()->termination(1), -1);
}

TEST_F(ServantConnection, ThreadsThatStartAtOnceLaunchOneServer) {
    std::vector<std::jthread> threads(4);
    for (auto& thread : threads) thread = std::jthread([] { EXPECT_EQ(startJavaServer(), S_OK); });
    threads.clear();
    EXPECT_EQ(world.servers().size(), 1U);
}

TEST_F(ServantConnection, AStoppedServerHangsNeitherTheStartNorTheShutdown) {
    ASSERT_EQ(startJavaServer(), S_OK);
    const auto stopAll = [&] {
        for (const pid_t process : world.servers()) {
            kill(process, SIGSTOP);
            eventually([&] {
                return readFile("/proc/" + std::to_string(process) + "/stat").find(") T ") != std::string::npos;
            });
        }
    };
    stopAll();
    ASSERT_EQ(startAgain(), S_OK);
    EXPECT_EQ(world.servers().size(), 2U);

    stopAll();
    shutDownServantConnection();
    EXPECT_FALSE(currentServant());
    EXPECT_THAT(log.text(), HasSubstr("hxlovCleanUp() caught ... from shutdowServer"));
}

TEST_F(ServantConnection, CallsSurviveWhileAnotherThreadReplacesTheConnection) {
    const ScriptedServer server(world.iorFile());
    const std::jthread caller([](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (const ServantReference servant = currentServant()) {
                EXPECT_EQ(servant->termination(1), -1);
            }
        }
    });
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(startAgain(), S_OK);
        if (i % 2) shutDownServantConnection();
    }
}

TEST_F(ServantConnection, ALiveServerIsReachedWithoutTheModuleLockOrAProbe) {
    ScriptedServer server(world.iorFile());
    ASSERT_EQ(startJavaServer(), S_OK);
    EXPECT_THAT(server.operations(), ElementsAre("ping", "initSession", "ping", "initSession"));
    EXPECT_THAT(server.calls("initSession").back().texts,
                ElementsAre(u"com.torlenic.hxlovServant.VRAhxlovImpl", u"hxlov"));
    server.forgetCalls();

    std::unique_lock lock(g_moduleLock);
    auto query = std::async(std::launch::async, [] { return startJavaServer() == S_OK && currentServant(); });
    EXPECT_EQ(query.wait_for(10s), std::future_status::ready);
    lock.unlock();
    EXPECT_TRUE(query.get());
    EXPECT_THAT(server.operations(), IsEmpty());
}

TEST_F(ServantConnection, ALateReportAboutAnOldServerLeavesItsSuccessorAlone) {
    std::optional<ScriptedServer> server(world.iorFile());
    ASSERT_EQ(startJavaServer(), S_OK);
    const ServerId old = currentServant().server();
    server.emplace(world.iorFile());
    ASSERT_EQ(startAgain(), S_OK);
    server->forgetCalls();

    markServantInvalid(old);
    EXPECT_EQ(startJavaServer(), S_OK);
    EXPECT_THAT(server->operations(), IsEmpty());
}

TEST_F(ServantConnection, AServerThatRefusesTheServantIsNotReplacedButIsStopped) {
    ScriptedServer server(world.iorFile());
    server.on("initSession", {.errCode = VRAjavaserver::JavaServerErr_CannotInstantiateImpl});

    EXPECT_EQ(startJavaServer(), E_FAIL);
    CComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    EXPECT_EQ(_com_error(E_FAIL, error).Description(), u"startJavaServer Fail to start Java Server");
    EXPECT_THAT(log.text(), HasSubstr("startJavaServer@startJavaServer:Fail to start Java Server"));
    EXPECT_THAT(log.text(), Not(HasSubstr("Command Line")));

    shutDownServantConnection();
    EXPECT_EQ(server.operations().back(), "shutdownServer");
}

TEST_F(ServantConnection, ALaunchedServerGetsTwentyAttemptsToServe) {
    ScriptedServer server;
    launchInstead(writeIor("echo " + server.ior()));
    server.on("initSession", {.errCode = VRAjavaserver::JavaServerErr_CannotInstantiateImpl});
    EXPECT_EQ(startJavaServer(), E_FAIL);
    EXPECT_EQ(server.calls("initSession").size(), 20U);
    EXPECT_THAT(log.text(), Not(HasSubstr("Failed to")));
    EXPECT_TRUE(fs::remove(world.iorFile()));

    server.on("initSession", [attempts = 0](const Call&) mutable {
        if (++attempts < 20) throw CORBA::INTERNAL();
        return Reply();
    });
    EXPECT_EQ(startJavaServer(), S_OK);
}

TEST_F(ServantConnection, EachBadLauncherIsLoggedAndALaterStartWorks) {
    const std::pair<std::string, std::string> cases[] = {
        {writeIor(":"), "Failed to start java server - invalid IOR file."},
        {writeIor("head -c 100000 /dev/zero"), "Failed to start java server - unable to read IOR file."},
        {writeIor("echo IOR:garbage"), "Failed to create Java process"},
    };
    for (const auto& [script, message] : cases) {
        launchInstead(script);
        EXPECT_EQ(startJavaServer(), E_FAIL);
        EXPECT_THAT(log.text(), HasSubstr(message));
        EXPECT_TRUE(fs::is_empty(world.iorFolder())) << message;
    }

    clock.instant = true;
    clock.sleeps = 0;
    launchInstead("exit 1");
    EXPECT_EQ(startJavaServer(), E_FAIL);
    EXPECT_THAT(log.text(), HasSubstr("Failed to start java server - cannot locate IOR file."));
    EXPECT_EQ(clock.sleeps, 10);

    world.configure({{"JavaDir", makeFolder()}});
    EXPECT_EQ(startJavaServer(), E_FAIL);
    EXPECT_THAT(log.text(), HasSubstr("Failed to create java process"));

    clock.instant = false;
    world.configure({});
    EXPECT_EQ(startJavaServer(), S_OK);
}

TEST_F(ServantConnection, AHeldLockFileIsRetriedTwentyTimes) {
    std::optional<FileLock> held(lockFile().u16string());
    ASSERT_EQ(held->tryLock(), ERROR_SUCCESS);
    clock.instant = true;
    EXPECT_EQ(startJavaServer(), E_FAIL);
    EXPECT_EQ(clock.sleeps, 20);
    EXPECT_THAT(world.servers(), IsEmpty());

    clock.onSleep = [&] {
        if (clock.sleeps == 40) held.reset();
        clock.instant = clock.sleeps <= 40;
    };
    EXPECT_EQ(startJavaServer(), S_OK);
}

TEST_F(ServantConnection, ClearsAwayOnlyWhatDeadHostsLeft) {
    const fs::path& folder = world.iorFolder();
    const ScriptedServer live(folder / "1.IOR");
    { const ScriptedServer dead(folder / "2.IOR"); }
    writePrivateFile(folder / "3.IOR", "");
    writePrivateFile(folder / "4.IOR", "garbage");
    writePrivateFile(folder / "hxdb_javaserver_5.lck", "");
    writePrivateFile(world.iorFile(), "IOR:0000");

    std::vector<std::string> others = {"naming.ior", "6.ior", "v7.IOR", ".IOR", "app.lck", "hxdb_javaserver_x.lck"};
    for (const std::string& name : others) writePrivateFile(folder / name, "");
    fs::create_symlink(folder / "app.lck", folder / "8.IOR");
    fs::create_symlink(folder / "app.lck", folder / "hxdb_javaserver_8.lck");
    others.insert(others.end(), {"1.IOR", "8.IOR", "hxdb_javaserver_8.lck", world.iorFile().filename()});
    if (geteuid() == 0) {
        writePrivateFile(folder / others.emplace_back("9.IOR"), "");
        ASSERT_EQ(chown((folder / "9.IOR").c_str(), 1, 1), 0);
    }

    ASSERT_EQ(startJavaServer(), S_OK);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(others));
}

TEST_F(ServantConnection, AFileThatItsHostRewritesDuringTheProbeStays) {
    const fs::path file = world.iorFolder() / "1.IOR";
    const ScriptedServer own(world.iorFile()), successor;
    ScriptedServer failing(file);
    failing.on("ping", [&](const Call&) -> Reply {
        writePrivateFile(file, successor.ior());
        throw CORBA::COMM_FAILURE();
    });

    ASSERT_EQ(startJavaServer(), S_OK);
    EXPECT_EQ(readFile(file), successor.ior());
}

TEST_F(ServantConnection, AStartDuringTheShutdownIsNotGivenTheServerThatStops) {
    ScriptedServer server(world.iorFile());
    ASSERT_EQ(startJavaServer(), S_OK);
    const ServerId stopping = currentServant().server();

    std::promise<std::future<HRESULT>> started;
    server.on("shutdownServer", [&](const Call&) {
        fs::remove(world.iorFile());
        auto start = std::async(std::launch::async, startJavaServer);
        EXPECT_EQ(start.wait_for(200ms), std::future_status::timeout);
        started.set_value(std::move(start));
        return Reply();
    });
    shutDownServantConnection();

    EXPECT_EQ(started.get_future().get().get(), S_OK);
    EXPECT_TRUE(currentServant());
    EXPECT_NE(currentServant().server(), stopping);
}

TEST_F(ServantConnection, NeverCallsAServerThatSomeoneElseMayHaveNamed) {
    const fs::path planted = makeFolder() / "planted";
    const ScriptedServer impostor(planted);
    const fs::path file = world.iorFile();
    std::vector<std::function<void()>> ways = {
        [&] { fs::create_symlink(planted, file); },
        [&] {
            fs::copy(planted, file);
            fs::permissions(file, fs::perms::group_write, fs::perm_options::add);
        },
    };
    if (geteuid() == 0) {
        ways.emplace_back([&] {
            fs::copy(planted, file);
            ASSERT_EQ(chown(file.c_str(), 1, 1), 0);
        });
    }

    for (const auto& plant : ways) {
        plant();
        EXPECT_EQ(startJavaServer(), S_OK);
        shutDownServantConnection();
        EXPECT_TRUE(nothingIsLeft());
    }
    EXPECT_THAT(impostor.operations(), IsEmpty());
}

TEST_F(ServantConnection, BlanksReachTheServerAndSecretsStayOutOfTheLog) {
    const fs::path folder = world.iorFolder() / "with a blank";
    fs::create_directory(folder);
    fs::create_symlink(serverFolder() / "java", folder / "java");
    world.configure({{"JavaDir", folder}, {"IORFileLocation", folder}});
    const ScopedVariable options("MVE_SSL_JVMOPTIONS", "-Dstore=keys -Dpassword=secret");

    ASSERT_EQ(startJavaServer(), S_OK);
    EXPECT_THAT(commandLineOf(world.server()), testing::Contains("-Dpassword=secret"));
    EXPECT_THAT(log.text(),
                HasSubstr("Command Line: " + (folder / "java").string() + " -Xms32000000 -Xmx64000000 -Dref"));
    EXPECT_THAT(log.text(), Not(HasSubstr("secret")));
}

}  // namespace
}  // namespace hxlov::test
