#include "javaserver/server_settings.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "javaserver/config_reader.h"
#include "javaserver/server_command.h"
#include "javaserver/setting_text.h"
#include "server_support/server_world.h"
#include "support/log.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Settings : public testing::Test {
protected:
    const ServerSettings& read(const ServerWorld::Settings& values) {
        world.configure(values);
        settings.readConfig();
        return settings;
    }

    const ServerSettings& readText(const std::string& text) {
        writeFile(world.configFile(), text);
        settings.readConfig();
        return settings;
    }

    static std::u16string iorFileIn(const fs::path& folder) {
        return concat(folder.u16string(), u"\\", toText(getpid()), u".IOR");
    }

    ServerWorld world;
    ServerSettings settings;
};

TEST_F(Settings, NumbersAreKeptWithinTheirBounds) {
    struct Case {
        ServerWorld::Settings values;
        std::u16string ServerSettings::*setting;
        const char* expected;
    };
    using S = ServerSettings;
    const Case cases[] = {
        {{{"NumberOfThreads", " 007 "}}, &S::numberOfThreads, "007"},
        {{{"NumberOfThreads", "-1"}}, &S::numberOfThreads, "100"},
        {{}, &S::javaServerTimeout, "1800"},
        {{{"JavaServerTimeout", "soon"}}, &S::javaServerTimeout, "1800"},
        {{{"JavaServerTimeout", "-3"}}, &S::javaServerTimeout, "60"},
        {{{"JavaServerTimeout", "45"}}, &S::javaServerTimeout, "60"},
        {{{"JavaServerTimeout", "61"}}, &S::javaServerTimeout, "61"},
        {{{"JVMMinHeap", "5"}}, &S::jvmMinHeap, "32000000"},
        {{{"JVMMaxHeap", "32000001"}}, &S::jvmMaxHeap, "32000001"},
        {{{"JVMMaxHeap", "32000000"}}, &S::jvmMaxHeap, "64000000"},
        {{{"JVMMinHeap", "90000000"}, {"JVMMaxHeap", "70000000"}}, &S::jvmMaxHeap, "90000000"},
    };
    for (const auto& [values, setting, expected] : cases) {
        EXPECT_EQ(toUtf8(read(values).*setting), expected) << testing::PrintToString(values);
    }
    for (const auto& [text, expected] : {std::pair{"0", 30}, {"1", 1}, {"600", 600}, {"601", 30}}) {
        EXPECT_EQ(read({{"JavaServerStartupTimeout", text}}).startupTimeout, expected);
    }
}

TEST_F(Settings, DirectoriesAreExpandedAndMustExist) {
    const fs::path folder = makeFolder();
    fs::create_directory(folder / "bin");
    const ScopedVariable javaHome("JAVA_HOME", folder);
    const ScopedVariable temporary("TMPDIR", home());
    const LogCapture log;

    read({{"JavaDir", "${JAVA_HOME}\\bin"}, {"IORFileLocation", "${JAVA_HOME}\\"}});
    EXPECT_EQ(settings.javaExecutable, (folder / "bin/java").u16string());
    EXPECT_EQ(settings.iorFile, iorFileIn(folder));
    EXPECT_THAT(log.text(), HasSubstr("XML config file - JavaDir = " + (folder / "bin/java").string()));

    read({{"JavaDir", "${NOT_SET}"}, {"IORFileLocation", "/no/such/folder"}});
    EXPECT_EQ(settings.javaExecutable, u"java");
    EXPECT_EQ(settings.iorFile, iorFileIn(home()));
}

TEST_F(Settings, ClasspathAndPortOutliveAFileThatLeavesThemEmpty) {
    readText(R"(<wrapper><JAVASERVER-configuration>
        <JavaBeans><MVEOrbPort>1</MVEOrbPort><JavaBeansClassPath>beans\</JavaBeansClassPath></JavaBeans>
        <datadrivercommon>
          <nested><MVEOrbPort>4711</MVEOrbPort></nested><MVEOrbPort>2</MVEOrbPort>
          <Classpath>a.jar; ;"C:\Program Files\b.jar"</Classpath>
        </datadrivercommon></JAVASERVER-configuration></wrapper>)");
    read({});
    EXPECT_EQ(settings.classpath, uR"(a.jar;"C:\Program Files\b.jar";beans)");
    EXPECT_EQ(settings.orbPort, u"4711");
}

TEST_F(Settings, AFileThatCannotBeUsedGivesTheDefaults) {
    const std::string opening = "<Javaserver-configuration><DataDriverCommon><NumberOfThreads>";
    const std::string closing = "</NumberOfThreads></DataDriverCommon></Javaserver-configuration>";
    const fs::path outside = makeFolder() / "outside";
    writeFile(outside, "7");
    writeFile(outside.string() + ".dtd", "<!ENTITY e '7'>");
    std::string laughs = "<!DOCTYPE x [<!ENTITY e0 '7'>";
    for (int i = 1; i <= 40; ++i) {
        const std::string previous = "&e" + std::to_string(i - 1) + ";";
        laughs += "<!ENTITY e" + std::to_string(i) + " '" + previous + previous + "'>";
    }

    for (const std::string& text : {
             std::string(),
             opening + "7",
             "<?xml version='1.0' encoding='no-such'?>" + opening + "7" + closing,
             opening + "7\xff\xfe" + closing,
             "<!DOCTYPE x [<!ENTITY e SYSTEM '" + outside.string() + "'>]>" + opening + "&e;" + closing,
             "<!DOCTYPE x SYSTEM '" + outside.string() + ".dtd'>" + opening + "&e;" + closing,
             laughs + "]>" + opening + "&e40;" + closing,
             "<!DOCTYPE x [<!ENTITY e '" + std::string(10'000, ' ') + "'>]>" + opening + "7&e;" + closing,
         }) {
        ASSERT_EQ(read({{"NumberOfThreads", "5"}}).numberOfThreads, u"5");
        EXPECT_EQ(readText(text).numberOfThreads, u"100") << text;
    }
}

TEST_F(Settings, TheFileAndTheDefaultJarsAreFoundByTheVariableOrElseTheRegistry) {
    const ScopedVariable missing("HXConfig11", R"(D:\cfg\java\HXConfig.xml)");
    settings.readConfig();
    EXPECT_THAT(toUtf8(settings.classpath), StartsWith(R"(D:\cfg\java\lib\hxlovexternal.jar;D:\cfg\java\lib\HXDB)"));
    EXPECT_THAT(toUtf8(settings.classpath), testing::EndsWith(R"(;D:\cfg\java\lib\external\HXDBXMLExternal.jar)"));
    EXPECT_EQ(settings.javaExecutable, u"java");
    EXPECT_EQ(settings.startupTimeout, 30);

    const ScopedVariable empty("HXConfig11", "");
    const LogCapture log;
    settings.readConfig();
    EXPECT_EQ(settings.classpath, u"");
    EXPECT_THAT(log.text(), HasSubstr("The environment variable HXConfig11 is not defined"));

    const fs::path common = makeFolder();
    const ScopedRegistryValue value(HKEY_LOCAL_MACHINE, u"Software\\Morvane\\Suite 11.5\\Shared", u"CommonFiles",
                                    common.u16string());
    settings.readConfig();
    EXPECT_THAT(toUtf8(settings.classpath), StartsWith(common.string() + R"(\java\lib\hxlovexternal.jar;)"));

    fs::create_directory(common / "java");
    fs::copy(world.configFile(), common / "java/HXConfig.xml");
    settings.readConfig();
    EXPECT_EQ(settings.iorFile, iorFileIn(world.iorFolder()));
}

TEST_F(Settings, EachArgumentStaysWholeAndTheSecretOneIsNotLogged) {
    const ScopedVariable loggingDirectory("LOGGING_DIR", R"(C:\my logs\)");
    const ScopedVariable options("MVE_SSL_JVMOPTIONS", R"( -Dstore="my keys"  -Dpassword=sec\"ret)");
    read({{"Classpath", "a b.jar;c.jar"}, {"MVEOrbPort", "1 -Dx=y"}});

    const ServerCommand command = serverCommand(settings);
    EXPECT_THAT(command.arguments,
                ElementsAre((serverFolder() / "java").u16string(), u"-Xms32000000", u"-Xmx64000000", u"-classpath",
                            u"a b.jar;c.jar", u"-DrefFile=" + iorFileIn(world.iorFolder()), u"-DjavaServerTimeout=1800",
                            u"-DloggingLevel=0", u"-DloggingDir=C:/my logs", u"-DnumberOfThreads=100",
                            u"-Dmorvane.enterprise.orb.port=1 -Dx=y", u"-Dstore=my keys", u"-Dpassword=sec\"ret",
                            u"com.torlenic.data.javaserver.HXDB_JavaServerImpl"));
    EXPECT_THAT(toUtf8(command.logText), HasSubstr(R"( -classpath "a b.jar";c.jar -DrefFile=)"));
    EXPECT_THAT(toUtf8(command.logText), HasSubstr("-Dx=y ******** com.torlenic"));
}

TEST(SettingText, ReferencesExpandUntilNoneHasAValue) {
    const ScopedVariable a("A", "<${B}>"), b("B", "b"), empty("EMPTY", ""), self("SELF", "${SELF}");
    const ScopedVariable growing("GROWING", "x${GROWING}${GROWING}");
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"${A}${B}${A}", u"<b>b<b>"},
        {u"${EMPTY}${NOT_SET}${}${B}", u"${EMPTY}${NOT_SET}${}b"},
        {u"${B}${B", u"b${B"},
        {u"${SELF}", u"${SELF}"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(expandReferences(text, u"${", u"}"), expected);
    EXPECT_EQ(expandReferences(u"${GROWING}", u"${", u"}").size(), kMaxSettingLength);
}

TEST(SettingText, OnlyAnExecutableFileIsFoundOnThePath) {
    const fs::path plain = makeFolder(), folder = makeFolder(), executable = makeFolder();
    writeFile(plain / "tool", "");
    fs::create_directory(folder / "tool");
    writeFile(executable / "tool", "");
    fs::permissions(executable / "tool", fs::perms::owner_all);
    const ScopedVariable path("PATH", plain.string() + ":" + folder.string() + ":" + executable.string());

    EXPECT_EQ(findExecutableOnPath(u"tool"), executable.u16string() + u"\\tool");
    EXPECT_EQ(findExecutableOnPath(u"other"), u"");
}

TEST(ConfigReader, ReadsTextsAndMaps) {
    const fs::path file = makeFolder() / "any.xml";
    writeFile(file, R"(<root><commented><!-- remark -->text</commented><map>
        <e key=" a ">1</e> <e key="a">2</e> <e key="">3</e> <e>4</e> <e key="b"/> <e key="c"> 5 </e></map></root>)");
    ConfigReader reader(file.u16string());
    ASSERT_TRUE(reader.Load());

    const ConfigReader::Node commented = reader.FindElement(nullptr, u"commented");
    EXPECT_EQ(ConfigReader::GetText(commented), u"remark");
    EXPECT_EQ(reader.FindElement(commented, u"map"), nullptr);
    EXPECT_THAT(reader.ReadMap(u"map", u"key"), ElementsAre(testing::Pair(u"a", u"1"), testing::Pair(u"c", u"5")));
}

}  // namespace
}  // namespace hxlov::test
