#include "server_support/server_world.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;

fs::path procFolder(pid_t process) { return fs::path("/proc") / std::to_string(process); }

/// A process loses its command line before it closes its sockets, and its first thread may end first.
bool hasEnded(pid_t process) {
    const std::string status = readFile(procFolder(process) / "status");
    return status.empty() || (status.find("State:\tZ") != status.npos && status.find("Threads:\t1\n") != status.npos);
}

}  // namespace

ServerWorld::ServerWorld(const Settings& settings) { configure(settings); }

ServerWorld::~ServerWorld() { killServers(); }

void ServerWorld::configure(Settings settings) const {
    settings.try_emplace("JavaDir", serverFolder());
    settings.try_emplace("IORFileLocation", m_iorFolder);

    std::string text = "<Javaserver-configuration><DataDriverCommon>\n";
    for (const auto& [key, value] : settings) {
        text.append("<" + key + ">").append(value).append("</" + key + ">\n");
    }
    writeFile(m_configFile, text + "</DataDriverCommon></Javaserver-configuration>\n");
}

fs::path ServerWorld::iorFile() const { return m_iorFolder / (std::to_string(getpid()) + ".IOR"); }

std::vector<pid_t> ServerWorld::servers() const {
    const std::string mark = "-DrefFile=" + m_iorFolder.string();
    const auto isMark = [&](const std::string& argument) { return argument.starts_with(mark); };

    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const pid_t process = std::atoi(entry.path().filename().c_str());
        if (process > 0 && std::ranges::any_of(commandLineOf(process), isMark)) found.push_back(process);
    }
    return found;
}

pid_t ServerWorld::server() const {
    const auto found = servers();
    if (found.size() != 1) throw std::runtime_error(std::to_string(found.size()) + " servers are running");
    return found.front();
}

void ServerWorld::killServers() const {
    for (const pid_t process : servers()) {
        kill(process, SIGKILL);
        eventually([&] { return hasEnded(process); });
    }
}

std::vector<std::string> commandLineOf(pid_t process) {
    std::istringstream text(readFile(procFolder(process) / "cmdline"));
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(text, argument, '\0');) arguments.push_back(argument);
    return arguments;
}

void writePrivateFile(const fs::path& file, std::string_view content) {
    writeFile(file, content);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace hxlov::test
