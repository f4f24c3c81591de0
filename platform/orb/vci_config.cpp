#include "orb/vci_config.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "orb/orb.h"
#include "tavlib/numbers.h"

namespace VCI_Config {
namespace {

/// From the next level on, the ORB dumps its messages, with their tokens and passwords.
constexpr LONG kHighestTraceLevel = 25;

/// The ORB's settings are plain variables.
std::mutex g_settingsMutex;

CORBA::ULong traceLevel(const ServerRegistryKey& key) {
    LONG level = 0;  // The standard error stream is the host's.
    Tavlib301::NeutralString::ToNumber(key.ReadValue(u"TraceLevel"), level);
    return std::clamp(level, 0, kHighestTraceLevel);
}

}  // namespace

void Initialize_BeforeORBInit(CParamLineArgs& arguments, const ServerRegistryKey& key, ServerType type) {
    // End points add up. One that was meant for another program would open the server to the network.
    if (type == ServerType::Standalone) unsetenv("ORBendPoint");
    arguments.insert({
        {"configFile", "/dev/null"},
        {"endPoint", hxlov::orb::Listener().endPoint()},

        {"giopMaxMsgSize", std::to_string(hxlov::orb::kMaxMessageBytes)},
        {"traceLevel", std::to_string(traceLevel(key))},
        {"traceTime", "0"},  // The ORB would call localtime, whose buffer it shares with the host's threads.
        {"supportPerThreadTimeOut", "1"},

        // Each call under way has a connection to itself. With few, a ping would queue behind queries.
        {"maxGIOPConnectionPerServer", "1024"},
        // Each request is served by a thread of a pool.
        {"threadPerConnectionPolicy", "0"},
    });
}

void Initialize_BeforeBOAInit(const ServerRegistryKey& key) {
    const CORBA::ULong level = traceLevel(key);
    const std::lock_guard lock(g_settingsMutex);
    omniORB::traceLevel = level;
}

void Initialize_AfterORBBOAInit() {
    const std::lock_guard lock(g_settingsMutex);
    omniORB::setClientCallTimeout(0);
    omniORB::setClientConnectTimeout(0);
}

}  // namespace VCI_Config

CORBA::ORB_var CORBA_ORB_init(const CParamLineArgs& arguments) {
    std::vector<std::string> words{"hxlov"};
    for (const auto& [name, value] : arguments) words.insert(words.end(), {"-ORB" + name, value});

    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    int count = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    return CORBA::ORB_init(count, argv.data());
}
