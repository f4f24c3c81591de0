// A handler over the real prompt model and engine objects, and the client's side of the exchange with it.

#pragma once

#include <gmock/gmock.h>

#include "lists/lists.h"
#include "missinginfo/missing_info_handler.h"
#include "support/com.h"

namespace hxlov::test {

class HandlerFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxengine", "hxprompts"}); }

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
};

}  // namespace hxlov::test
