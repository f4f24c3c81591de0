/*
 * Runs small registration scripts against HKEY_CLASSES_ROOT and reads the keys back. Each script
 * passes through run, which gathers its changes in one RegistryUpdate and commits them, and read
 * fetches the outcome as UTF-8.
 */
#include "com/registry_script.h"

#include "support/com.h"

namespace hxlov {
namespace {

HRESULT run(std::u16string_view script, bool registering) {
    return comMethod([&] {
        RegistryUpdate classes(HKEY_CLASSES_ROOT);
        // The replacement itself holds a quote, a brace and %path%, so text substituted before
        // parsing, or substituted twice, would not come back unchanged.
        runRegistryScript(script, {{u"PATH", u"/it's a } %path%"}}, registering, classes);
        return HRESULT_FROM_WIN32(classes.commit());
    });
}

std::string read(std::u16string_view key, std::u16string_view name = {}) {
    // Remains when there is no value to read, so a missing key differs from an empty one.
    std::u16string text = u"absent";
    readRegistryText(HKEY_CLASSES_ROOT, key, name, text);
    return toUtf8(text);
}

TEST(RegistryScript, RegistersAndUnregistersAndLeavesTheNeighbours) {
    constexpr auto kScript = u"HKCR { NoRemove Shared { ForceRemove Mine = s '%PATH%' { val 'a b' = s 'c' } } }";
    // Old has to vanish through ForceRemove, while Other has to survive because Shared is marked
    // NoRemove.
    ASSERT_OK(run(u"HKCR { Shared { Other = s 'kept' Mine { Old = s 'stale' } } }", true));

    ASSERT_OK(run(kScript, true));
    EXPECT_EQ(read(u"Shared\\Mine"), "/it's a } %path%");
    EXPECT_EQ(read(u"Shared\\Mine", u"a b"), "c");
    EXPECT_EQ(read(u"Shared\\Mine\\Old"), "absent");

    ASSERT_OK(run(kScript, false));
    EXPECT_EQ(read(u"Shared\\Mine"), "absent");
    EXPECT_EQ(read(u"Shared\\Other"), "kept");
}

TEST(RegistryScript, RefusesAFaultyScript) {
    for (const auto* script :
         {u"", u"HKCR { A", u"HKCR { A = s 'x }", u"HKCR { %UNKNOWN% }", u"HKCR { '' }", u"HKCR { } }"}) {
        EXPECT_HR(run(script, true), E_INVALIDARG) << toUtf8(script);
    }
}

}  // namespace
}  // namespace hxlov
