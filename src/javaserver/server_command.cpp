#include "javaserver/server_command.h"

#include <algorithm>

#include "diagnostics/logger_binding.h"
#include "javaserver/setting_text.h"
#include "tavlib/environment.h"
#include "tavlib/files.h"
#include "win32/text.h"

namespace hxlov {
namespace {

using namespace Tavlib301;

constexpr std::u16string_view kMainClass = u"com.torlenic.data.javaserver.HXDB_JavaServerImpl";

void add(ServerCommand& command, std::u16string_view argument) {
    command.arguments.emplace_back(argument);
    command.logText += concat(argument, u" ");
}

/// The quotes of a cleaned path list only keep it together on a line.
void addPathList(ServerCommand& command, std::u16string_view argument) {
    add(command, argument);
    std::erase(command.arguments.back(), u'"');
}

/// White space parts the options, except between double quotes; \" is a quote itself.
void addSecretOptions(ServerCommand& command, std::u16string_view options) {
    command.logText += options.empty() ? u" " : u"******** ";

    std::u16string option;
    const auto endOption = [&] {
        if (!option.empty()) command.arguments.push_back(std::exchange(option, {}));
    };
    bool quoted = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options.substr(i).starts_with(u"\\\"")) {
            option += options[++i];
        } else if (options[i] == u'"') {
            quoted = !quoted;
        } else if (!quoted && isSpace(options[i])) {
            endOption();
        } else {
            option += options[i];
        }
    }
    endOption();
}

std::u16string loggingDirectory() {
    const SWCharString configured = SEnv::GetEnv(u"LOGGING_DIR");
    std::u16string directory = cleanPathList(configured.empty() ? SFileSys::getTempDirname() : configured, u';');
    std::ranges::replace(directory, u'\\', u'/');
    return directory;
}

}  // namespace

ServerCommand serverCommand(const ServerSettings& settings) {
    ServerCommand command;
    add(command, settings.javaExecutable);
    add(command, u"-Xms" + settings.jvmMinHeap);
    add(command, u"-Xmx" + settings.jvmMaxHeap);
    if (!settings.classpath.empty()) {
        add(command, u"-classpath");
        addPathList(command, settings.classpath);
    }
    add(command, u"-DrefFile=" + settings.iorFile);
    add(command, u"-DjavaServerTimeout=" + settings.javaServerTimeout);
    add(command, u"-DloggingLevel=" + toText(GetCurrentLoggingLevel()));
    addPathList(command, u"-DloggingDir=" + loggingDirectory());
    add(command, u"-DnumberOfThreads=" + settings.numberOfThreads);
    if (!settings.orbPort.empty()) add(command, u"-Dmorvane.enterprise.orb.port=" + settings.orbPort);
    addSecretOptions(command, SEnv::GetEnv(u"MVE_SSL_JVMOPTIONS"));  // Holds key-store passwords.
    add(command, kMainClass);
    return command;
}

}  // namespace hxlov
