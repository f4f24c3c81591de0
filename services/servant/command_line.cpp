#include "servant/command_line.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <stdexcept>

#include "win32/text.h"

namespace hxlov::servant {
namespace {

using Arguments = std::span<const std::string_view>;

constexpr std::string_view kMainClass = "com.torlenic.data.javaserver.HXDB_JavaServerImpl";

std::optional<std::string_view> property(Arguments arguments, const std::string& name) {
    const std::string prefix = "-D" + name + "=";
    const auto last = std::find_if(arguments.rbegin(), arguments.rend(),
                                   [&](std::string_view argument) { return argument.starts_with(prefix); });
    if (last == arguments.rend()) return std::nullopt;
    return last->substr(prefix.size());
}

template <std::integral Number>
Number numberProperty(Arguments arguments, const std::string& name, Number least, Number absent) {
    auto text = property(arguments, name);
    if (!text) return absent;
    if (text->starts_with('+')) text->remove_prefix(1);  // The host hands a number on as it was written.

    Number number{};
    const char* const end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, number);
    if (error != std::errc() || stop != end || number < least) {
        throw std::invalid_argument("bad value for " + name + ": " + std::string(*text));
    }
    return number;
}

std::optional<pid_t> hostOf(std::string_view iorFile) {
    const std::string_view name = iorFile.substr(iorFile.find_last_of("/\\") + 1);
    const char* const end = name.data() + name.size();
    pid_t host = 0;
    const char* const stop = std::from_chars(name.data(), end, host).ptr;
    return host > 0 && std::string_view(stop, end) == ".IOR" ? std::optional(host) : std::nullopt;
}

}  // namespace

LogOptions parseLogOptions(Arguments arguments) {
    return {numberProperty(arguments, "loggingLevel", INT_MIN, LogOptions().level),
            std::string(property(arguments, "loggingDir").value_or(""))};
}

Options parseCommandLine(Arguments arguments) {
    if (arguments.empty() || arguments.back() != kMainClass) {
        throw std::invalid_argument("this is the hxlov server; the only class it runs is " + std::string(kMainClass));
    }

    Options options;
    const std::string_view iorFile = property(arguments, "refFile").value_or("");
    if (iorFile.empty()) throw std::invalid_argument("-DrefFile=FILE is missing");
    options.iorFile = toUtf16(iorFile);
    options.host = hostOf(iorFile);

    const auto defaultTimeout = static_cast<int>(options.idleTimeout.count());
    options.idleTimeout = std::chrono::seconds(numberProperty(arguments, "javaServerTimeout", 1, defaultTimeout));

    auto& [port, threads] = options.listener;
    port = numberProperty<std::uint16_t>(arguments, "morvane.enterprise.orb.port", 0, port);
    threads = numberProperty(arguments, "numberOfThreads", 1U, threads);
    return options;
}

}  // namespace hxlov::servant
