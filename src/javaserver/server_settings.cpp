#include "javaserver/server_settings.h"

#include "diagnostics/log_source.h"
#include "javaserver/config_reader.h"
#include "javaserver/server_files.h"
#include "javaserver/setting_text.h"
#include "tavlib/environment.h"
#include "tavlib/files.h"
#include "tavlib/numbers.h"
#include "tavlib/paths.h"
#include "win32/files.h"
#include "win32/paths.h"
#include "win32/text.h"

namespace hxlov {
namespace {

using namespace Tavlib301;

constexpr LogSource kLog{"javaserver"};

constexpr std::u16string_view kCommonSection = u"DataDriverCommon";
constexpr std::u16string_view kLauncher = u"java";
constexpr std::u16string_view kLastResortDirectory = u"C:";

constexpr int kDefaultThreads = 100;
constexpr int kDefaultServerTimeout = 1800;
constexpr int kLeastServerTimeout = 60;
constexpr int kDefaultMinHeap = 32'000'000;
constexpr int kDefaultMaxHeap = 64'000'000;
constexpr int kDefaultStartupTimeout = 30;
constexpr int kLongestStartupTimeout = 600;

constexpr std::u16string_view kDefaultJars[] = {
    u"hxlovexternal.jar",
    u"HXDBJavaServerCommon.jar",
    u"HXDBJavaServer.jar",
    u"HXDBJDBCServer.jar",
    u"HXDBXMLServer.jar",
    u"HXDBJavabeansServer.jar",
    u"external\\HXDBXMLExternal.jar",
};

/// The values of a configuration file. One that is missing is the empty text.
class Configuration {
public:
    bool load() noexcept {
        try {
            return m_reader.Load();
        } catch (...) {
            return false;  // The parser's exceptions have no common base.
        }
    }

    std::u16string text(std::u16string_view key, std::u16string_view section = kCommonSection) const {
        ConfigReader::Node node = nullptr;
        for (const std::u16string_view name : {std::u16string_view(u"Javaserver-configuration"), section, key}) {
            node = m_reader.FindElement(node, name);
            if (!node) break;
        }
        return ConfigReader::GetText(node);
    }

    std::u16string shortText(std::u16string_view key) const { return text(key).substr(0, kMaxSettingLength); }

    /// Empty, too, when the directory does not exist.
    std::u16string directory(std::u16string_view key) const {
        const std::u16string path = expandReferences(shortText(key), u"${", u"}");
        return path.empty() ? path : shortPathName(path);
    }

    std::u16string classpath() const {
        const std::u16string list = concat(text(u"Classpath"), u";", text(u"JavaBeansClassPath", u"JavaBeans"));
        return cleanPathList(expandReferences(list.substr(0, kMaxSettingLength), u"${", u"}"), u';');
    }

private:
    ConfigReader m_reader;
};

/// 0 for a text that is no number.
LONG numberOf(std::u16string_view text) {
    LONG number = 0;
    NeutralString::ToNumber(text, number);
    return number;
}

/// `text` as written when its number is above `bound`, else `otherwise`.
std::u16string above(LONG bound, std::u16string text, std::u16string otherwise) {
    return numberOf(text) > bound ? std::move(text) : std::move(otherwise);
}

void assignUnlessEmpty(std::u16string& setting, std::u16string value) {
    if (!value.empty()) setting = std::move(value);
}

std::u16string withoutTrailingSeparator(std::u16string directory) {
    if (!directory.empty() && isPathSeparator(directory.back())) directory.pop_back();
    return directory;
}

std::u16string iorDirectory(const std::u16string& configured) {
    const std::u16string temporary = SFileSys::getTempDirname();
    std::u16string wanted = withoutTrailingSeparator(configured.empty() ? temporary : configured);
    if (SFileSys::exists(wanted)) return wanted;
    return SFileSys::exists(temporary) ? temporary : std::u16string(kLastResortDirectory);
}

std::u16string defaultJavaDirectory() {
    if (const auto file = SEnv::GetEnv(kConfigVariable); !file.empty()) return GetParentLevelDir(file);
    kLog.notice(u"The environment variable HXConfig11 is not defined");
    return commonJavaDirectory();
}

std::u16string defaultClasspath(std::u16string javaDirectory) {
    if (javaDirectory.empty()) return {};
    AppendSlashToDir(javaDirectory);
    std::u16string list;
    for (const std::u16string_view jar : kDefaultJars) list += concat(javaDirectory, u"lib\\", jar, u";");
    return cleanPathList(list, u';');
}

void logSetting(std::u16string_view name, std::u16string_view value,
                LogSource::Location where = LogSource::Location::current()) {
    kLog.detail(concat(u"XML config file - ", name, u" = ", value), where);
}

}  // namespace

void ServerSettings::readConfig() {
    Configuration file;
    if (!file.load()) return setDefaults();

    const std::u16string javaDirectory = file.directory(u"JavaDir");
    javaExecutable = concat(javaDirectory, javaDirectory.empty() ? u"" : u"/", kLauncher);
    logSetting(u"JavaDir", javaExecutable);

    assignUnlessEmpty(classpath, file.classpath());
    logSetting(u"CLASSPATH", classpath);

    iorFile = iorFileIn(iorDirectory(file.directory(u"IORFileLocation")));
    logSetting(u"IORFileLocation", iorFile);

    numberOfThreads = above(0, file.text(u"NumberOfThreads"), toText(kDefaultThreads));
    logSetting(u"NumberOfThreads", numberOfThreads);

    const std::u16string port = file.text(u"MVEOrbPort");
    assignUnlessEmpty(orbPort, port);
    if (!port.empty()) logSetting(u"MVE Orb Port", orbPort);

    const std::u16string timeout = file.shortText(u"JavaServerTimeout");
    const int replacement = numberOf(timeout) == 0 ? kDefaultServerTimeout : kLeastServerTimeout;
    javaServerTimeout = above(kLeastServerTimeout, timeout, toText(replacement));

    jvmMinHeap = above(kDefaultMinHeap, file.shortText(u"JVMMinHeap"), toText(kDefaultMinHeap));
    const LONG minHeap = numberOf(jvmMinHeap);
    jvmMaxHeap = above(minHeap, file.shortText(u"JVMMaxHeap"), above(minHeap, toText(kDefaultMaxHeap), jvmMinHeap));

    startupTimeout = numberOf(file.text(u"JavaServerStartupTimeout"));
    if (startupTimeout < 1 || startupTimeout > kLongestStartupTimeout) startupTimeout = kDefaultStartupTimeout;
}

void ServerSettings::setDefaults() {
    const std::u16string temporary = SFileSys::getTempDirname();
    iorFile = iorFileIn(temporary.empty() ? std::u16string(kLastResortDirectory) : withoutTrailingSeparator(temporary));
    classpath = defaultClasspath(defaultJavaDirectory());
    javaExecutable = kLauncher;
    javaServerTimeout = toText(kDefaultServerTimeout);
    numberOfThreads = toText(kDefaultThreads);
    jvmMaxHeap = toText(kDefaultMaxHeap);
    jvmMinHeap = toText(kDefaultMinHeap);
    startupTimeout = kDefaultStartupTimeout;
}

}  // namespace hxlov
