// Each allocation of a host's work with a list fails in turn. The step that meets the failure must report it as
// E_OUTOFMEMORY or get by; taken again on the same objects it must succeed; and the work must end with exactly the
// right result and nothing left allocated.

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <optional>

#include "databases/sqlite_database.h"
#include "hxlov/results.h"
#include "lists/lists.h"
#include "shortage/shortage.h"
#include "support/com.h"
#include "support/log.h"
#include "support/world.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

/// Failures are thrown. A step only keeps its findings, since comparing them might need memory.
struct Step {
    const char* name;
    std::function<void()> take;
};

struct Work {
    std::vector<Step> steps;
    /// Compares the findings, and forgets them.
    std::function<void()> check;
};

struct Attempt {
    bool struck = false;
    bool succeeded = false;
};

Attempt takeInShortage(const Step& step, Shortage::Kind kind, std::size_t granted) {
    std::optional<Shortage> shortage(std::in_place, kind, granted);
    const HRESULT hr = comMethod(step.take);
    const Attempt attempt{shortage->hasStruck(), SUCCEEDED(hr)};
    shortage.reset();

    // A component's entry point can only say that it failed, not why.
    const bool excused = attempt.struck && (hr == E_OUTOFMEMORY || hr == CO_E_ERRORINDLL);
    EXPECT_OK(excused ? S_OK : hr) << step.name << ", allocation " << granted;
    return attempt;
}

/// Does the whole work, in which `victim` meets the shortage. False when it needs no more than is granted.
bool doWith(const Work& work, const Step& victim, Shortage::Kind kind, std::size_t granted) {
    bool struck = false;
    for (const Step& step : work.steps) {
        const Attempt attempt = &step == &victim ? takeInShortage(step, kind, granted) : Attempt();
        struck = struck || attempt.struck;
        if (attempt.succeeded) continue;
        EXPECT_OK(comMethod(step.take)) << step.name;
    }
    work.check();
    SetErrorInfo(0, nullptr);
    return struck;
}

CComPtr<ILOVDataSource> newList() { return create<ILOVDataSource>(CLSID_ReportLOVDataSource); }

class OutOfMemory : public testing::TestWithParam<Shortage::Kind> {
protected:
    static void SetUpTestSuite() {
        enableLogging();
        registerComponents({"hxlov", "hxengine", "hxprompts", "msxml"});
    }

    /// On one set of objects, with what a component does only once still to be done: each step gets one more
    /// allocation until it succeeds.
    static void failAtFirstUse(const Work& work) {
        for (const Step& step : work.steps) {
            for (std::size_t granted = 0; !takeInShortage(step, GetParam(), granted).succeeded; ++granted) {
                ASSERT_FALSE(HasFailure());
            }
        }
        work.check();
    }

    /// On new objects for each allocation, so that none is passed over because an earlier attempt did its work.
    static void failEachAllocation(const Work& work) {
        doWith(work, {}, GetParam(), 0);  // What is kept for the life of the process is no leak.
        int rounds = 0;
        for (const Step& victim : work.steps) {
            bool struck = true;
            for (std::size_t granted = 0; struck; ++granted, ++rounds) {
                const std::size_t before = blocksInUse();
                struck = doWith(work, victim, GetParam(), granted);
                const std::size_t after = blocksInUse();
                ASSERT_FALSE(HasFailure()) << victim.name << ", allocation " << granted;
                ASSERT_EQ(after, before) << "a leak in " << victim.name << ", allocation " << granted;
            }
        }
        EXPECT_GT(rounds, 100) << "operator new does not reach the components";
    }

    void define(ILOVDataSource* list) const {
        const auto logon = m_database.connection();
        throwIfFailed(logon->put_Password(bstr("open sesame")));
        const auto definition =
            queryDefinition({table(logon, "country", "c"), table(logon, "town", "t", {parameter("Kind", "kind")})},
                            {join("c.code", "t.country")});
        throwIfFailed(list->put_Name(bstr("Towns & <cities>")));
        throwIfFailed(list->put_Definition(CComVariant(definition.get())));
        throwIfFailed(list->put_Schema(schema(
            {{{"Country", "c.name"}}, {{"Town", "t.name"}, {{"People", "t.people"}, {"Founded", "t.founded"}}}})));
    }

    CComPtr<ILOVDataSource> definedList() const {
        auto list = newList();
        define(list);
        return list;
    }

    Work reading() const;

    /// A setting that is lost for want of memory shows as a row too many.
    const ScopedRegistryValue m_limit{HKEY_CURRENT_USER, concat(kProductKey, u"\\DatabaseOptions\\LOV"),
                                      u"MaxRowsetRecords", u"2"};
    const SqliteDatabase m_database{R"(
        CREATE TABLE country (code VARCHAR(2), name VARCHAR(40));
        INSERT INTO country VALUES ('FR', 'France'), ('ES', 'Spain'), ('CI', 'Côte d''Ivoire');
        CREATE TABLE town (country VARCHAR(2), kind VARCHAR(10), name VARCHAR(40), people INTEGER, founded DATE);
        INSERT INTO town VALUES ('FR', 'city', 'Lyon', 52, '1901-05-04'), ('FR', 'village', 'Èze', 1, NULL),
                                ('FR', 'city', 'Nice', 34, NULL), ('FR', 'city', 'Paris', 210, NULL),
                                ('ES', 'city', 'Madrid', 330, '2004-03-07'), ('CI', 'city', 'Bouaké', 48, NULL))"};
};

INSTANTIATE_TEST_SUITE_P(, OutOfMemory, testing::Values(Shortage::Kind::Passing, Shortage::Kind::Lasting),
                         [](const auto& each) {
                             return each.param == Shortage::Kind::Passing ? "Passing" : "Lasting";
                         });

Work OutOfMemory::reading() const {
    struct State {
        CComPtr<ILOVDataSource> list;
        CComPtr<IOHXCursor> cursor;
        HRESULT unanswered = S_OK;
        Rows rows;
    };
    const auto state = std::make_shared<State>();
    const auto request = [state] {
        const auto choices = context({{"Country", {"France", "Côte d'Ivoire"}}});
        return state->list->GetValues(choices, names({"Town", "People", "Founded"}), state->cursor.put());
    };
    const auto ask = [=] {
        state->unanswered = request();
        if (state->unanswered != kMissingInformation) throwIfFailed(state->unanswered);
    };
    const auto reply = [=] {
        const auto questions = get(state->list, &ILOVDataSource::GetMissingInfo);
        const auto answers = get(questions, &IPromptGroups::Clone, VARIANT_TRUE);
        answer(answers, "Kind", "city");
        throwIfFailed(state->list->SetMissingInfo(answers));
    };
    const auto check = [=] {
        EXPECT_HR(state->unanswered, kMissingInformation);
        EXPECT_EQ(state->rows,
                  (Rows{{"Lyon", "52", "1901-05-04 00:00:00"}, {"Nice", "34", "NULL"}, {"Bouaké", "48", "NULL"}}));
        *state = {};
    };
    return {{{"creation", [=] { state->list = newList(); }},
             {"definition", [=, this] { define(state->list); }},
             {"the first request", ask},
             {"the answer", reply},
             {"the second request", [=] { throwIfFailed(request()); }},
             {"reading", [=] { state->rows = rowsOf(state->cursor); }},
             {"release", [=] { state->list = nullptr, state->cursor = nullptr; }}},
            check};
}

CComBSTR saved(ILOVDataSource* list) { return SaveToXmlString(query<IXmlSerializable>(list), serializationContext()); }

Work saving(const CComPtr<ILOVDataSource>& list) {
    const auto document = std::make_shared<CComBSTR>();
    const auto expected = std::make_shared<CComBSTR>();
    const auto check = [=] {
        if (expected->empty()) *expected = saved(list);  // Not earlier, or the step would not be the first to save.
        EXPECT_EQ(std::exchange(*document, {}), *expected);
    };
    return {{{"saving", [=] { *document = saved(list); }}}, check};
}

Work loading(const CComBSTR& document) {
    const auto list = std::make_shared<CComPtr<ILOVDataSource>>();
    return {{{"creation", [=] { *list = newList(); }},
             {"loading", [=] { LoadFromXmlString(query<IXmlSerializable>(*list), serializationContext(), document); }}},
            [=] { EXPECT_EQ(saved(std::exchange(*list, {})), document); }};
}

/// A static initialiser that needs memory would end the process here, as it would end a host. While the file stays
/// mapped, each of the many attempts to attach its component is spared the dynamic linker's work.
auto mapWithoutMemory(const char* name) {
    const std::filesystem::path file = componentFolder() / name;
    const Shortage shortage(Shortage::Kind::Lasting, 0);
    return std::unique_ptr<void, int (*)(void*)>(dlopen(file.c_str(), RTLD_NOW), dlclose);
}

TEST_P(OutOfMemory, AtTheFirstUseOfEachComponent) {
    // The user's registry is yet to be read. The machine's would show the same, a thousand times over.
    std::u16string ignored;
    readRegistryText(HKEY_LOCAL_MACHINE, kLoggingKey, u"Level", ignored);
    CoFreeUnusedLibraries();
    const std::array files{mapWithoutMemory("hxlov.so"), mapWithoutMemory("hxengine.so"),
                           mapWithoutMemory("hxprompts.so"), mapWithoutMemory("msxml.so")};
    ASSERT_THAT(files, testing::Each(testing::NotNull()));

    failAtFirstUse(reading());
    failAtFirstUse(saving(definedList()));
    failAtFirstUse(loading(saved(definedList())));
}

TEST_P(OutOfMemory, AnywhereOnTheWayToAListsValues) { failEachAllocation(reading()); }

TEST_P(OutOfMemory, AnywhereInSavingAList) { failEachAllocation(saving(definedList())); }

TEST_P(OutOfMemory, AnywhereInLoadingAList) { failEachAllocation(loading(saved(definedList()))); }

}  // namespace
}  // namespace hxlov::test
