// What a test needs around the server: an HXConfig.xml, a private IOR folder, and the processes.

#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/sanitizer_reports.h"
#include "support/world.h"

namespace hxlov::test {

/// While it lives, a host in this process or a child of it launches the server that the build made,
/// and keeps its files in a folder of their own. Kills the servers that are left at the end.
/// What a sanitizer finds in a server fails the test.
class ServerWorld {
public:
    /// Keys of the section DataDriverCommon, in addition to or in place of JavaDir and IORFileLocation.
    using Settings = std::map<std::string, std::string>;

    explicit ServerWorld(const Settings& settings = {});
    ~ServerWorld();

    /// Writes the configuration anew; the next start reads it.
    void configure(Settings settings) const;

    const std::filesystem::path& configFile() const { return m_configFile; }
    const std::filesystem::path& iorFolder() const { return m_iorFolder; }
    /// Where a host in this process looks for its server.
    std::filesystem::path iorFile() const;

    /// The running processes whose IOR file lies in the folder.
    std::vector<pid_t> servers() const;
    /// The only such process. Throws unless there is exactly one.
    pid_t server() const;
    /// kill -9; returns when the servers are gone.
    void killServers() const;

private:
    SanitizerReports m_reports;
    std::filesystem::path m_iorFolder = makeFolder();
    std::filesystem::path m_configFile = makeFolder() / "HXConfig.xml";
    ScopedVariable m_variable{"HXConfig11", m_configFile};
};

/// The arguments of a running process, its own name first. Empty once it has ended.
std::vector<std::string> commandLineOf(pid_t process);

/// Writes a file that only its owner may read or write, as a server does.
void writePrivateFile(const std::filesystem::path& file, std::string_view content);

/// Waits for something that another thread or process brings about. False when `limit` has passed.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace hxlov::test
