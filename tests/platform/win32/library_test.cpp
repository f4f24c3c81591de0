/*
 * Loads small probe libraries through the Win32 calls and reads from their trace what ran and in
 * which order. A probe writes its name after + when it attaches, - when it is freed, exit: when it
 * detaches at exit, and ~ when its global is destroyed. The fixture points PROBE_TRACE at a new
 * file for each test, so every trace starts empty.
 */
#include "win32/library.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "support/world.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::StartsWith;

class Library : public testing::Test {
protected:
    std::string trace() const { return readFile(m_trace); }

    const std::filesystem::path m_probes = std::filesystem::path(moduleFileName(nullptr)).parent_path();
    const std::filesystem::path m_trace = makeFolder() / "trace";
    // Declared after m_trace because its initializer uses that path.
    const ScopedVariable m_variable{"PROBE_TRACE", m_trace};
};

TEST_F(Library, AttachesAtTheFirstLoadAndLeavesMemoryAtTheLastFree) {
    const HMODULE module = LoadLibraryW(u"probe_outer");
    ASSERT_TRUE(module) << lastLoadError();
    // A different spelling of the same file gives the same handle and raises its count to 2, so
    // the first free below detaches nothing.
    EXPECT_EQ(LoadLibraryW(concat(u"C:", m_probes.u16string(), u"\\probe_outer.DLL").c_str()), module);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(trace(), "+outer +inner ");

    EXPECT_TRUE(FreeLibrary(module));
    // The outer module writes its own event before it frees the inner one. The inner one therefore
    // leaves memory while the outer is still detaching, and its global goes first.
    EXPECT_EQ(trace(), "+outer +inner -outer -inner ~inner ~outer ");
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_FALSE(GetProcAddress(module, "Answer"));
}

TEST_F(Library, OffersItsFunctionsItsNameAndItsStrings) {
    const HMODULE module = LoadLibraryW(u"probe_inner.dll");
    ASSERT_TRUE(module);
    EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(module, "Answer"))(), 42);
    EXPECT_FALSE(GetProcAddress(module, "Question"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_PROC_NOT_FOUND});

    EXPECT_EQ(moduleFileName(module), (m_probes / "probe_inner.so").u16string());
    EXPECT_EQ(stringResource(module, 7), u"seven");
    EXPECT_EQ(stringResource(module, 8), u"");
    // If the module stayed loaded, a later load of probe_outer would not write +inner.
    FreeLibrary(module);
}

TEST_F(Library, AFailedLoadSaysWhichFileAndWhy) {
    const std::filesystem::path folder = makeFolder();
    writeFile(folder / "garbage.so", "not a library");
    const std::pair<std::filesystem::path, DWORD> cases[] = {{folder / "missing.so", ERROR_MOD_NOT_FOUND},
                                                             {folder / "garbage.so", ERROR_BAD_EXE_FORMAT},
                                                             {m_probes / "probe_refusing.so", ERROR_DLL_INIT_FAILED}};
    for (const auto& [file, error] : cases) {
        EXPECT_FALSE(LoadLibraryW(file.u16string().c_str()));
        EXPECT_EQ(GetLastError(), error);
        EXPECT_THAT(lastLoadError(), HasSubstr(file));
    }
    // A module that refuses to attach is still told to detach and is then unloaded.
    EXPECT_EQ(trace(), "+refusing -refusing ~refusing ");
}

TEST_F(Library, ABareNameIsFoundAlongPath) {
    const std::filesystem::path folder = makeFolder();
    std::filesystem::copy(m_probes / "probe_inner.so", folder / "driver.so");
    // The copy lies in a folder that is not yet in PATH, so the later success must come from PATH.
    EXPECT_FALSE(LoadLibraryW(u"driver.dll"));

    const ScopedVariable path("PATH", "/nowhere:" + folder.string());
    EXPECT_TRUE(FreeLibrary(LoadLibraryW(u"driver.dll")));
}

TEST_F(Library, ExitDetachesAModuleBeforeWhatItLoadedAndBeforeAnyGlobalIsDestroyed) {
    // The negation makes exit status 0 stand for a successful load.
    EXPECT_EXIT(std::exit(!LoadLibraryW(u"probe_outer")), ExitedWithCode(0), "");
    // Ends at the first ~ and so leaves open which global is destroyed first.
    EXPECT_THAT(trace(), StartsWith("+outer +inner exit:outer exit:inner ~"));
}

TEST_F(Library, AForkedChildDetachesOnlyWhatItLoadedItself) {
    // Loaded before the forks, so each child starts with a module that it did not attach itself.
    const HMODULE module = LoadLibraryW(u"probe_inner");
    EXPECT_EXIT(std::exit(0), ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(!FreeLibrary(module)), ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(!LoadLibraryW(u"probe_outer")), ExitedWithCode(0), "");
    EXPECT_THAT(trace(), HasSubstr("exit:outer"));
    EXPECT_THAT(trace(), testing::Not(testing::ContainsRegex("(-|exit:)inner")));
    // Has to follow the checks, because this free in the parent writes the -inner they forbid.
    FreeLibrary(module);
}

}  // namespace
}  // namespace hxlov::test
