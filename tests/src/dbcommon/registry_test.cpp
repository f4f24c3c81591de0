#include "dbcommon/registry.h"

#include <gmock/gmock.h>

#include "dbcommon/rowset_limit.h"
#include "support/log.h"
#include "support/world.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Optional;

class Settings : public testing::Test {
protected:
    const ScopedVariable m_home{"HXLOV_HOME", makeFolder()};
};

TEST_F(Settings, TheUsersValueHidesTheMachinesUnlessItIsEmptyOrTooLong) {
    writeFile(registryFileOf(HKEY_CURRENT_USER), "[A\\B]\nboth = 0123456789\nempty =\n");
    writeFile(registryFileOf(HKEY_LOCAL_MACHINE), "[A\\B]\nboth = machine\nempty = machine\n[A]\nonly = top\n");
    const auto read = [](LPCWSTR key, LPCWSTR subKey, LPCWSTR name, std::size_t room) -> std::u16string {
        std::vector<WCHAR> buffer(room);
        return GetRegistryString(key, subKey, name, buffer) ? buffer.data() : u"absent";
    };
    EXPECT_EQ(read(u"A", u"B", u"both", 11), u"0123456789");
    EXPECT_EQ(read(u"A\\", u"\\B", u"both", 10), u"machine");
    EXPECT_EQ(read(u"A", u"B", u"both", 7), u"absent");
    EXPECT_EQ(read(u"A\\B", nullptr, u"empty", 11), u"machine");
    EXPECT_EQ(read(u"", u"A", u"only", 11), u"absent");
    EXPECT_EQ(read(nullptr, u"A", u"only", 11), u"absent");

    EXPECT_EQ(GetRegistryValue(u"A", u"B", u"empty"), u"");
    EXPECT_EQ(GetRegistryValue(u"A", u"", u"only"), u"top");
    EXPECT_EQ(GetRegistryValue(u"A", u"B", u"only"), std::nullopt);
}

TEST_F(Settings, TheUsersKeyHidesAllOfTheMachinesValues) {
    writeFile(registryFileOf(HKEY_CURRENT_USER), "[A\\Both]\n");
    writeFile(registryFileOf(HKEY_LOCAL_MACHINE), "[A\\Both]\nx = 1\n[A\\Machine]\nz = 1\ny = 2\n");
    EXPECT_THAT(GetRegistryValues(u"A", u"Both"), Optional(testing::IsEmpty()));
    EXPECT_THAT(GetRegistryValues(u"A\\Machine", u""),
                Optional(ElementsAre(FieldsAre(u"z", u"1"), FieldsAre(u"y", u"2"))));
    EXPECT_FALSE(GetRegistryValues(u"A", u"Neither"));
}

TEST_F(Settings, ADamagedFileReadsAsAbsentAndOnlyThatIsAsserted) {
    const LogCapture log;
    EXPECT_TRUE(RegistryKeyExists(HKEY_LOCAL_MACHINE, u"Software"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, u"Software"));
    EXPECT_EQ(log.text(), "");

    writeFile(registryFileOf(HKEY_CURRENT_USER), "[Software");
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, u"Software"));
    EXPECT_THAT(log.text(), testing::HasSubstr("err == ERROR_FILE_NOT_FOUND"));
    EXPECT_EQ(GetRegistryValue(kLoggingKey, u"", u"Asserts"), u"1");
}

TEST_F(Settings, TheRowsetLimitIsAThousandUnlessANumberIsSet) {
    constexpr LPCWSTR kKey = u"Software\\Morvane\\Suite 11.5\\Halvex Reports\\DatabaseOptions\\LOV";
    EXPECT_EQ(getMaxRowsetRecords(kMaxRowsetRecords), 1000);

    const ScopedRegistryValue machine(HKEY_LOCAL_MACHINE, kKey, u"MaxRowsetRecords", u"7");
    const std::pair<LPCWSTR, LONG> cases[] = {{u"25", 25}, {u"0", 0},       {u"-1", -1},
                                              {u"", 7},    {u"many", 1000}, {u"5x", 1000}};
    for (const auto& [text, limit] : cases) {
        const ScopedRegistryValue user(HKEY_CURRENT_USER, kKey, u"MaxRowsetRecords", text);
        EXPECT_EQ(getMaxRowsetRecords(kMaxRowsetRecords), limit);
    }
}

}  // namespace
}  // namespace hxlov::test
