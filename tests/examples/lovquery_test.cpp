// The examples as a person meets them: in a home that hxlov-setup made, with the sample lists.

#include <gmock/gmock.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "databases/postgres_database.h"
#include "support/com.h"
#include "support/shell.h"
#include "support/world.h"
#include "win32/descriptor.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const std::filesystem::path kSources = HXLOV_SOURCE_DIR;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

/// A shell command on a terminal of its own.
class OnTerminal {
public:
    explicit OnTerminal(const std::string& command) : m_terminal(start(command, m_child)) {}
    ~OnTerminal() { waitpid(m_child, nullptr, 0); }

    void type(std::string_view keys) const {
        EXPECT_EQ(write(m_terminal.get(), keys.data(), keys.size()), std::ssize(keys));
    }

    /// What appears up to `last`, or else until the command ends.
    std::string screen(const char* last = nullptr) const {
        std::string text;
        for (char c = 0; !(last && text.ends_with(last)) && read(m_terminal.get(), &c, 1) == 1;) text += c;
        return text;
    }

    bool echoes() const {
        termios modes{};
        return tcgetattr(m_terminal.get(), &modes) == 0 && (modes.c_lflag & ECHO);
    }

private:
    static int start(const std::string& command, pid_t& child) {
        int terminal = -1;
        child = forkpty(&terminal, nullptr, nullptr, nullptr);
        if (child < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
        if (child > 0) return terminal;
        std::signal(SIGINT, SIG_DFL);  // A test that runs in the background has it ignored.
        execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
        _exit(1);
    }

    pid_t m_child = 0;
    Descriptor m_terminal;
};

struct Lovquery : testing::Test {
    void SetUp() override {
        const Outcome outcome = inHome("hxlov-setup . && lovsamples .");
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }

    Outcome inHome(const std::string& command, const std::string& input = {}) const {
        return run("cd " + shellWord(folder) + " && export HXLOV_HOME=$PWD TMPDIR=$PWD && " + command, input);
    }

    Outcome lovquery(const std::string& arguments, const std::string& input = {}) const {
        return inHome("HXLOV_TOKEN=$(lovsamples --token) lovquery " + arguments, input);
    }

    const std::filesystem::path folder = makeFolder();
};

TEST_F(Lovquery, PrintsTheSameRecordsOnBothRoads) {
    for (const std::string list : {"--report places.xml", "--cuid places"}) {
        const Outcome outcome = lovquery(list +
                                         " --choose 'Type=Autonomous city in north africa' --choose Country=Spain"
                                         " --choose Country=Andorra Subdivision SubdivisionCode");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "Ceuta\tES-CE\nMelilla\tES-ML\n");
        EXPECT_EQ(outcome.err, "");
    }
    EXPECT_THAT(inHome("first_host $(lovsamples --token)").out, StartsWith("Afghanistan\nAlbania\n"));
}

TEST_F(Lovquery, AsksForAParameterOnStandardError) {
    for (const std::string list : {"--report subdivisions.xml", "--cuid subdivisions"}) {
        const Outcome outcome = lovquery(list + " Subdivision Type", "AD\n");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_THAT(outcome.out, StartsWith("Andorra la Vella\tParish\n"));
        EXPECT_THAT(outcome.err, HasSubstr("GL  Greenland\n"));
    }
}

TEST_F(Lovquery, TakesSeveralValuesAndRanges) {
    writeFile(
        folder / "several.xml",
        replaced(readFile(folder / "subdivisions.xml"), "<DefaultValues>",
                 "<AllowMultipleValues>true</AllowMultipleValues><ValueRangeKind>DiscreteAndRange</ValueRangeKind>"
                 "<DefaultValues>"));
    const Outcome outcome = lovquery("--report several.xml Subdivision", "..AD\nGL\n\n");
    EXPECT_THAT(outcome.out, StartsWith("Andorra la Vella\nAvannaata Kommunia\nCanillo\n")) << outcome.err;
}

TEST_F(Lovquery, SaysWhatWentWrongAndPrintsNoRecord) {
    const std::string places = readFile(folder / "places.xml");
    writeFile(folder / "cut.xml", places.substr(0, places.size() / 2));
    writeFile(folder / "foreign.xml", "<html/>");
    writeFile(folder / "moved.xml", replaced(places, "places.db", "gone.db"));
    writeFile(folder / "driver.xml", replaced(places, "Database DLL", "Driver"));
    const std::string shop = readFile(kSources / "examples/shop.xml");
    writeFile(folder / "schema.xml", replaced(shop, R"( xsi:type="HXEngine.LOVField")", ""));
    writeFile(folder / "query.xml", replaced(shop, R"( xsi:type="HXEngine.QueryDefinition")", ""));
    writeFile(folder / "logon.xml",
              replaced(shop, "<Tables>", R"(<Tables><Table xsi:type="HXEngine.Table"><Name>t</Name></Table>)"));

    const std::tuple<const char*, int, const char*> cases[] = {
        {"--report places.xml Town", 1, "Town"},
        {"--report places.xml Country Flag CountryCode", 1, "CountryCode"},
        {"--report places.xml --choose Planet=Earth Type", 1, "no level Planet"},
        {"--report subdivisions.xml Subdivision", 1, "No answer"},
        {"--report absent.xml Country", 1, "absent.xml: no such file"},
        {"--report cut.xml Country", 1, "cut.xml:"},
        {"--report foreign.xml Country", 1, "not a saved data source"},
        {"--report moved.xml Country", 1, "gone.db"},
        {"--report driver.xml Country", 1, "Database DLL"},
        {"--report schema.xml Category", 1, "no <Field>"},
        {"--report query.xml Category", 1, "no <QueryDefinition>"},
        {"--report logon.xml Category", 1, "no ConnectionInfo"},
        {"--report places.xml Country >/dev/full", 1, "standard output"},
        {"--cuid nowhere Country", 1, "nowhere"},
        {"--report places.xml", 2, "Usage"},
        {"--report places.xml --cuid places Country", 2, "Usage"},
        {"--report places.xml --choose Spain Type", 2, "Usage"},
    };
    for (const auto& [arguments, status, message] : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = lovquery(arguments);
        EXPECT_EQ(outcome.status, status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr(message));
    }
    EXPECT_FALSE(exists(folder / "gone.db"));
    EXPECT_EQ(inHome("HXLOV_TOKEN=guess lovquery --cuid places Country").status, 1);
}

TEST_F(Lovquery, LogsOnForAHandWrittenListWithoutShowingThePassword) {
    registerComponents({"hxengine"});
    const PostgresDatabase database(
        "CREATE TABLE products (category text, name text, price numeric(8, 2));"
        "INSERT INTO products VALUES ('Tea', 'Sencha', 7.50), ('Tea', E'Earl\\tGrey', NULL), ('Cups', 'Mug', 3)");
    const auto attribute = [&](LPCWSTR name) {
        const auto attributes = get(database.connection(), &IOHXConnectionInfo::get_Attributes);
        return toUtf8(get(attributes, &IOHXPropertyBag::get_StringValue, CComBSTR(name)).view());
    };
    const std::string list = replaced(readFile(kSources / "examples/shop.xml"), "5432", attribute(connection::kPort));
    writeFile(folder / "shop.xml", replaced(list, "shop", attribute(connection::kDatabase)));

    // The second time the user name is offered, and an empty line takes it.
    const std::string password = toUtf8(PostgresDatabase::kPassword);
    const Outcome outcome = lovquery("--report shop.xml --choose Category=Tea Product Price",
                                     toUtf8(PostgresDatabase::kUser) + "\nguess\n\n" + password + "\n");
    EXPECT_EQ(outcome.out, "Earl\\tGrey\t\nSencha\t7.5\n") << outcome.err;
    EXPECT_THAT(outcome.err, testing::AllOf(Not(HasSubstr("guess")), Not(HasSubstr(password))));
}

TEST_F(Lovquery, HidesASecretOnATerminalAndGivesTheEchoBackAlsoAfterCtrlC) {
    writeFile(folder / "secret.xml", replaced(readFile(folder / "subdivisions.xml"), "<DefaultValues>",
                                              "<EditMask>password</EditMask><DefaultValues>"));
    for (const std::string keys : {"AD\n", "AD\x03"}) {
        const OnTerminal terminal("cd " + shellWord(folder) + " && HXLOV_HOME=$PWD exec " +
                                  shellWord(programFolder() / "lovquery") + " --report secret.xml Subdivision");
        terminal.screen("Code of the country: ");
        terminal.type(keys);
        const std::string screen = terminal.screen();
        EXPECT_THAT(screen, Not(HasSubstr("AD")));
        EXPECT_EQ(screen.find("Canillo") != screen.npos, keys.ends_with('\n'));
        EXPECT_TRUE(terminal.echoes());
    }
}

TEST_F(Lovquery, TheReadmesProgramsNameAFileThatTheyCannotRead) {
    for (const std::string program : {"saved_list", "store_list"}) {
        const Outcome outcome = inHome(program + " absent.xml my-places");
        EXPECT_EQ(outcome.status, 1) << program;
        EXPECT_THAT(outcome.err, StartsWith("absent.xml: no such file")) << program;
    }
}

TEST(Readme, ShowsTheExamplesAsTheyAre) {
    for (const char* example : {"examples/first_host.cpp", "examples/shop.xml"}) {
        EXPECT_TRUE(readFile(kSources / "README.md").find(readFile(kSources / example)) != std::string::npos)
            << example;
    }
}

}  // namespace
}  // namespace hxlov::test
