#include <gmock/gmock.h>

#include "support/shell.h"
#include "support/world.h"

namespace hxlov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

struct Hxregsvr : testing::Test {
    Outcome hxregsvr(const std::string& arguments) const {
        return run("HXLOV_HOME=" + shellWord(registry.parent_path()) + " hxregsvr " + arguments);
    }

    const std::filesystem::path registry = makeFolder() / "machine.ini";
    const std::string module = shellWord(componentFolder() / "hxlov.so");
};

TEST_F(Hxregsvr, RegistersAndUnregisters) {
    EXPECT_EQ(hxregsvr(module).status, 0);
    EXPECT_THAT(readFile(registry), HasSubstr("HXLOV.VELOVDataSource.1.5"));
    EXPECT_EQ(hxregsvr("-u " + module).status, 0);
    EXPECT_THAT(readFile(registry), Not(HasSubstr("{")));
    EXPECT_EQ(hxregsvr("-u").status, 2);
}

TEST_F(Hxregsvr, SaysWhichFileFailedAndWhy) {
    const auto text = makeFolder() / "text.so";
    writeFile(text, std::string(100, 'x'));
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {"absent.so", "No such file"},
        {text, "ELF"},
        {componentFolder() / "hxlogger.so", "does not export DllRegisterServer"},
    };
    for (const auto& [file, reason] : cases) {
        const Outcome outcome = hxregsvr(shellWord(file));
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.err, testing::AllOf(HasSubstr(file), HasSubstr(reason)));
    }
}

TEST_F(Hxregsvr, LeavesADamagedRegistryAsItIs) {
    writeFile(registry, "[Software\nnonsense");
    const Outcome outcome = hxregsvr(module);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("machine.ini is damaged"));
    EXPECT_EQ(readFile(registry), "[Software\nnonsense");
}

}  // namespace
}  // namespace hxlov::test
