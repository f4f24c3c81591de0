#include "dbcommon/search_path.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "com/hresult.h"
#include "dbcommon/resource_strings.h"
#include "dbcommon/string_table.h"
#include "support/registry.h"
#include "support/world.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;

/// Any component will do as a library to load.
fs::path someLibrary() { return componentFolder() / "hxlogger.so"; }

TEST(SearchPath, ReferencesAreExpandedUntilNoneIsLeft) {
    const ScopedVariable x("X", "C:\\c");
    const ScopedVariable nested("NESTED", "%X%/d/");
    const ScopedVariable unset("UNSET", std::nullopt);
    EXPECT_EQ(ExpandEnvironmentReferences(u"a%%b%UNSET%c%X"), u"abcC:\\c");
    EXPECT_EQ(SplitSearchPath(u";C:\\a;;%UNSET%;%X%;%NESTED%"), (StringList{u"C:\\a\\", u"C:\\c\\", u"C:\\c/d/"}));
}

TEST(SearchPath, AVariableThatRefersToItselfEndsTheExpansion) {
    for (const char* value : {"%X%", "%X%%X%%X%%X%"}) {
        const ScopedVariable x("X", value);
        EXPECT_LT(ExpandEnvironmentReferences(u"%X%").size(), 1'000'000u);
    }
}

TEST(SearchPath, FilesAreFoundInEveryDirectoryInOrder) {
    const fs::path first = makeFolder();
    const fs::path second = makeFolder();
    for (const fs::path& file : {first / "z.INI", first / "z.txt", second / "a.ini"}) writeFile(file, "");

    StringList files;
    EXPECT_EQ(FindFilesInSearchPath(u"*.ini", first.u16string() + u";/nowhere;" + second.u16string(), files), S_OK);
    EXPECT_EQ(files, (StringList{first.u16string() + u"\\z.INI", second.u16string() + u"\\a.ini"}));
    EXPECT_EQ(FindFilesInSearchPath(u"", u"/", files), E_INVALIDARG);
    EXPECT_EQ(FindFilesInSearchPath(u"*", u"", files), E_INVALIDARG);
}

TEST(SearchPath, ALibraryComesFromTheFirstDirectoryThatHasIt) {
    const std::u16string folder = componentFolder().u16string() + u"/";
    EXPECT_FALSE(LoadLibraryFromSearchPath(u"hxlogger.dll", u"/nowhere"));
    const HMODULE module = LoadLibraryFromSearchPath(u"hxlogger.dll", u"/nowhere;" + folder);
    ASSERT_TRUE(module);
    EXPECT_EQ(SetErrorMode(0), 0u);
    EXPECT_EQ(GetFileNamePart(moduleFileName(module)), u"hxlogger.so");
    EXPECT_EQ(GetDefaultSearchPath(module), GetDirectoryPart(moduleFileName(nullptr)) + u";" + folder);

    FreeLibrary(module);
    std::u16string directory = u"stale";
    EXPECT_EQ(GetModuleDirectory(module, directory), E_UNEXPECTED);
    EXPECT_EQ(directory, u"");
}

TEST(SearchPath, TheVestraDriverPutsItsDirectoryOnPathOnceAndIfThereIsRoom) {
    const fs::path folder = makeFolder();
    fs::copy(someLibrary(), folder / "hxdb_vestra.so");
    const ScopedRegistryValue setting(HKEY_LOCAL_MACHINE, u"Software\\Morvane\\Suite 11.5\\default", u"BINDIR",
                                      u"C:" + folder.u16string());
    const ScopedVariable path("PATH", "/bin");
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(FreeLibrary(LoadLibraryFromSearchPath(u"hxdb_vestra.dll", u"")));
        EXPECT_EQ(std::getenv("PATH"), folder.string() + ":/bin");
    }
    const ScopedVariable full("PATH", std::string(65534 - 1 - (2 + folder.string().size()), 'x'));
    EXPECT_FALSE(LoadLibraryFromSearchPath(u"hxdb_vestra.dll", u""));
}

TEST(ResourceStrings, AreTheModulesOwnInEveryLocaleFromInitOn) {
    const HMODULE module = LoadLibraryW(someLibrary().u16string().c_str());
    setStringTable(module, kStringTable);
    ResourceStringCollection strings;
    EXPECT_EQ(strings.GetString(300, 1033), u"");

    strings.Init(u"hxlov", module);
    strings.Init(u"hxlov", module);
    EXPECT_EQ(strings.GetString(300, 1031), u"Server Name");
    EXPECT_EQ(strings.GetStringForLocaleName(306, u""), u"Driver Name");
    EXPECT_EQ(strings.GetString(307, 1033), u"");

    ResourceStringCollection other;
    other.Init(u"hxlov", module);
    strings.Terminate();
    strings.Terminate();
    EXPECT_EQ(strings.GetStringForLocaleName(302, u"fr-FR"), u"Password");
    EXPECT_TRUE(Tavlib301::SResManager::GetCollection(u"hxlov", u"", module));
    other.Terminate();
    EXPECT_FALSE(Tavlib301::SResManager::GetCollection(u"hxlov", u"", module));
    FreeLibrary(module);
}

}  // namespace
}  // namespace hxlov::test
