// A handler over the real prompt model and engine objects, and the client's side of the exchange with it.

#pragma once

#include <gmock/gmock.h>

#include "dbcommon/string_table.h"
#include "lists/lists.h"
#include "missinginfo/missing_info_handler.h"
#include "state/module_state.h"
#include "support/com.h"
#include "support/world.h"

namespace hxlov::test {

/// Texts unlike the prompts' names, so that a description shows which one it came from. The ids are written out,
/// since they are what the module's string table and its translations are keyed by.
inline constexpr StringResource kTestStrings[] = {
    {300, u"text 300"}, {301, u"text 301"}, {302, u"text 302"}, {303, u"text 303"}, {306, u"text 306"},
};

class HandlerFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        registerComponents({"hxengine", "hxprompts"});
        // Any loaded library will do as the owner of the string table.
        s_module = LoadLibraryW((componentFolder() / "hxlogger.so").u16string().c_str());
        setStringTable(s_module, kTestStrings);
        g_pResourceStrings = std::make_unique<ResourceStringCollection>();
        g_pResourceStrings->Init(u"hxlov", s_module);
    }

    static void TearDownTestSuite() {
        g_pResourceStrings.reset();
        FreeLibrary(s_module);
    }

    CComPtr<IPromptGroups> pending() {
        CComPtr<IPromptGroups> groups;
        throwIfFailed(m_handler.GetMissingInfo(groups.put()));
        return groups;
    }

    /// Answers one prompt, and hands all the pending groups back.
    void reply(std::string_view prompt, std::string_view text) {
        answer(pending(), prompt, text);
        throwIfFailed(m_handler.SetMissingInfo(pending()));
    }

    MissingInfoHandler m_handler{kEnglishUnitedStates};

private:
    static inline HMODULE s_module = nullptr;
};

}  // namespace hxlov::test
