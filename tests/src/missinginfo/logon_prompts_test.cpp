#include "missinginfo/logon_prompts.h"

#include "handler_fixture.h"
#include "missinginfo/prompt_groups.h"
#include "password/scrambler.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kSalesGroup = "Logon:Driver Name=drv;Server Name=host;Database Name=sales;";

CComPtr<IOHXConnectionInfo> sales(LONG kind = 0) {
    return connectionInfo({"drv", "host", "sales", "ann", "old secret", kind});
}

CComPtr<IOHXPropertyBag> attributesOf(IOHXConnectionInfo* connection) {
    return get(connection, &IOHXConnectionInfo::get_Attributes);
}

CComBSTR passwordOf(IOHXConnectionInfo* connection) { return get(connection, &IOHXConnectionInfo::get_Password); }

using Logon = HandlerFixture;

TEST_F(Logon, IsAskedForInFivePromptsWithoutTheStoredPassword) {
    m_handler.addLogonPromptGroup(sales());

    ASSERT_THAT(groupNames(pending()), ElementsAre(kSalesGroup));
    const auto group = items(pending()).front();
    EXPECT_EQ(get(group, &IPromptGroup::get_Description), u"host");
    Rows prompts;
    for (const auto& prompt : promptsOf(group)) {
        const std::string name = toUtf8(get(prompt, &IPrompt::get_Name).view());
        prompts.push_back({name, toUtf8(get(prompt, &IPrompt::get_Description).view()),
                           toUtf8(getFirstDiscreteValue(prompt).view()),
                           toUtf8(get(prompt, &IPrompt::get_EditMask).view()),
                           get(prompt, &IPrompt::get_IsPassword) ? "secret" : "plain"});
        EXPECT_EQ(get(prompt, &IPrompt::get_ValueType), ParameterValueType_String) << name;
        EXPECT_EQ(items(get(prompt, &IPrompt::get_Values)).size(), 1U) << name;
        const std::pair<HRESULT (IPrompt::*)(VARIANT_BOOL*), bool> flags[] = {
            {&IPrompt::get_AllowDiscreteValue, true},
            {&IPrompt::get_AllowRangeValue, false},
            {&IPrompt::get_AllowMultipleValues, false},
            {&IPrompt::get_AllowCustomValue, true},
        };
        for (const auto& [flag, expected] : flags) EXPECT_EQ(get(prompt, flag) != VARIANT_FALSE, expected) << name;
    }
    EXPECT_EQ(prompts, (Rows{{"Server Name", "text 300", "host", "disabled", "plain"},
                             {"Database Name", "text 303", "sales", "disabled", "plain"},
                             {"Driver Name", "text 306", "drv", "hidden", "plain"},
                             {"User Name", "text 301", "ann", "", "plain"},
                             {"Password", "text 302", "", "", "secret"}}));
}

TEST_F(Logon, FindsTheDatabaseUnderTheDriversOwnKeys) {
    const auto connection = connectionInfo({});
    const auto attributes = attributesOf(connection);
    const auto database = [&] { return buildLogonGroupName(connection).database; };

    m_handler.addLogonPromptGroup(connection);
    EXPECT_THAT(groupNames(pending()), ElementsAre("Logon:Driver Name=;Server Name=;Database Name=;"));
    EXPECT_EQ(get(promptNamed(pending(), "Database Name"), &IPrompt::get_EditMask), u"hidden");

    ASSERT_OK(attributes->put_StringValue(bstr("Initial Catalog"), bstr("late key")));
    ASSERT_OK(attributes->put_StringValue(bstr("Location"), bstr("early key")));
    const auto nested = create<IOHXPropertyBag>(CLSID_PropertyBag);
    ASSERT_OK(attributes->put_ObjectValue(bstr("QE_LogonProperties"), nested));
    EXPECT_EQ(database(), u"early key");

    ASSERT_OK(nested->put_StringValue(bstr("Repository URI"), bstr("nested")));
    EXPECT_EQ(database(), u"nested");
    ASSERT_OK(nested->put_LongValue(bstr("DBQ"), 7));
    EXPECT_TRUE(database().empty());

    ASSERT_OK(attributes->put_StringValue(bstr("QE_LogonProperties"), bstr("no bag")));
    EXPECT_HR(comMethod([&] { database(); }), E_UNEXPECTED);
}

/// A connection's settings, of which one key cannot be read.
class UnreadableKey final : public ComObject<IOHXPropertyBag> {
public:
    explicit UnreadableKey(std::string_view key) : m_key(bstr(key)) {}

    HRESULT get_Item(BSTR id, VARIANT* value) override {
        return viewOf(id) == m_key.view() ? E_ACCESSDENIED : settings->get_Item(id, value);
    }
    HRESULT get_StringValue(BSTR id, BSTR* value) override { return settings->get_StringValue(id, value); }

    HRESULT Clone(VARIANT_BOOL, IOHXPropertyBag**) override { return E_NOTIMPL; }
    HRESULT CopyTo(IOHXPropertyBag*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IOHXPropertyBag*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Count(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Item(BSTR, VARIANT) override { return E_NOTIMPL; }
    HRESULT Remove(BSTR) override { return E_NOTIMPL; }
    HRESULT RemoveAll() override { return E_NOTIMPL; }
    HRESULT EnsureCapacity(LONG) override { return E_NOTIMPL; }
    HRESULT ToString(BSTR*) override { return E_NOTIMPL; }
    HRESULT FromString(BSTR) override { return E_NOTIMPL; }
    HRESULT get_PropertyIDs(IOHXStrings**) override { return E_NOTIMPL; }
    HRESULT put_BoolValue(BSTR, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_BoolValue(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_LongValue(BSTR, LONG) override { return E_NOTIMPL; }
    HRESULT get_LongValue(BSTR, LONG*) override { return E_NOTIMPL; }
    HRESULT put_DoubleValue(BSTR, double) override { return E_NOTIMPL; }
    HRESULT get_DoubleValue(BSTR, double*) override { return E_NOTIMPL; }
    HRESULT put_StringValue(BSTR, BSTR) override { return E_NOTIMPL; }
    HRESULT put_ObjectValue(BSTR, IDispatch*) override { return E_NOTIMPL; }
    HRESULT get_ObjectValue(BSTR, IDispatch**) override { return E_NOTIMPL; }
    HRESULT Add(BSTR, VARIANT) override { return E_NOTIMPL; }
    HRESULT Contains(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

    const CComPtr<IOHXPropertyBag> settings = create<IOHXPropertyBag>(CLSID_PropertyBag);

private:
    CComBSTR m_key;
};

TEST_F(Logon, LooksForTheDatabasePastTheDriversUnreadableKeysButNotPastTheConnections) {
    const auto nested = make<UnreadableKey>("PreQEDatabaseName");
    ASSERT_OK(nested->settings->put_StringValue(bstr("DBQ"), bstr("nested")));
    const auto connection = connectionInfo({});
    ASSERT_OK(attributesOf(connection)->put_ObjectValue(bstr("QE_LogonProperties"), nested));
    EXPECT_EQ(buildLogonGroupName(connection).database, u"nested");

    const auto own = make<UnreadableKey>("DBQ");
    ASSERT_OK(own->settings->put_StringValue(bstr("Location"), bstr("own")));
    ASSERT_OK(connection->put_Attributes(own));
    EXPECT_HR(comMethod([&] { buildLogonGroupName(connection); }), E_ACCESSDENIED);
}

TEST_F(Logon, AskedTwiceIsOneRefreshedGroup) {
    const auto connection = sales();
    m_handler.addLogonPromptGroup(connection);
    answer(pending(), "Password", "half typed");
    ASSERT_OK(connection->put_UserName(bstr("bob")));
    m_handler.addLogonPromptGroup(connection);

    EXPECT_THAT(groupNames(pending()), ElementsAre(kSalesGroup));
    EXPECT_EQ(getFirstDiscreteValue(promptNamed(pending(), "User Name")), u"bob");
    EXPECT_EQ(getFirstDiscreteValue(promptNamed(pending(), "Password")), u"half typed");
}

TEST_F(Logon, AnswersGoUnderTheKeysOfTheConnectionsKindAndNeverChangeTheDriver) {
    for (const LONG kind : {LONG{0}, hxConnectionInfoKindQuery}) {
        m_handler.addLogonPromptGroup(sales(kind));
        for (const auto* prompt : {"Server Name", "Database Name", "Driver Name", "User Name"}) {
            answer(pending(), prompt, std::string("new ") + prompt);
        }
        reply("Password", "new secret");

        const auto connection = sales(kind);
        EXPECT_EQ(m_handler.resolveConnectionInfo(connection), connection);
        const auto expected =
            connectionInfo({"drv", "new Server Name", "new Database Name", "new User Name", "new secret", kind});
        EXPECT_TRUE(get(connection, &IOHXConnectionInfo::Equals, expected)) << "kind " << kind;
    }
}

TEST_F(Logon, AnAnswerServesItsOwnConnectionUntilThatIsAskedForAgain) {
    EXPECT_FALSE(m_handler.resolveConnectionInfo(sales()));
    m_handler.addLogonPromptGroup(sales());
    reply("Password", "secret");

    EXPECT_TRUE(m_handler.resolveConnectionInfo(sales()));
    EXPECT_FALSE(m_handler.resolveConnectionInfo(connectionInfo({"drv", "host", "SALES"})));

    m_handler.addLogonPromptGroup(sales());
    EXPECT_FALSE(m_handler.resolveConnectionInfo(sales()));
}

TEST_F(Logon, AStoredPasswordGoesBeforeATypedOne) {
    const std::string stored = scramblePassword(std::string_view("o\0k\0", 4));
    const struct {
        std::string stored, typed;
        LPCWSTR expected;
    } cases[] = {{stored, "typed", u"ok"}, {"", "typed", u"typed"}, {"", "", u""}};

    for (const auto& each : cases) {
        m_handler.addLogonPromptGroup(sales());
        ASSERT_OK(
            items(pending()).front()->AddPrompt(createPrompt(bstr("EncPassword"), nullptr, ParameterValueType_String)));
        answer(pending(), "EncPassword", each.stored);
        reply("Password", each.typed);
        EXPECT_EQ(passwordOf(m_handler.resolveConnectionInfo(sales())), each.expected);
    }
}

TEST_F(Logon, TheQueryEnginesDriverResolvesToTheConnectionInsideIt) {
    const auto outer = connectionInfo({.driver = "HXDB_Query.DLL", .user = "ann"});
    m_handler.addLogonPromptGroup(outer);
    reply("Password", "secret");
    EXPECT_EQ(m_handler.resolveConnectionInfo(outer), outer);

    const auto inner = connectionInfo({.driver = "drv"});
    ASSERT_OK(attributesOf(outer)->put_ObjectValue(bstr("Private Data"), inner));
    EXPECT_EQ(m_handler.resolveConnectionInfo(outer), inner);
    EXPECT_EQ(get(inner, &IOHXConnectionInfo::get_UserName), u"ann");
    EXPECT_EQ(passwordOf(inner), u"secret");
}

TEST_F(Logon, AnswersCanBeReadBackAsConnectionsAndFields) {
    EXPECT_FALSE(m_handler.buildConnectionInfos());
    m_handler.addParameterPromptGroups(fields({parameter("Year", "", hxFieldValueTypeInt32sField)}));
    m_handler.addLogonPromptGroup(sales());
    answer(pending(), "Year", "2004");
    reply("Password", "secret");

    const auto connections = items(m_handler.buildConnectionInfos());
    ASSERT_EQ(connections.size(), 1U);
    const auto expected = connectionInfo({"", "host", "sales", "ann", "secret", hxConnectionInfoKindQuery});
    EXPECT_TRUE(get(connections[0], &IOHXConnectionInfo::Equals, expected));

    const auto parameters = items(m_handler.buildParameterFields());
    ASSERT_EQ(parameters.size(), 1U);
    EXPECT_EQ(get(parameters[0], &IOHXField::get_Name), u"Year");
    EXPECT_EQ(get(parameters[0], &IOHXField::get_Type), hxFieldValueTypeNumberField);
    EXPECT_EQ(items(get(query<IOHXParameterField>(parameters[0]), &IOHXParameterField::get_CurrentValues)).size(), 1U);
}

// The exchange itself, shown with logons.

using Exchange = HandlerFixture;

TEST_F(Exchange, HandsOutThePendingCollectionItselfOnceThereIsOne) {
    EXPECT_FALSE(pending());
    EXPECT_OK(m_handler.GetMissingInfo(nullptr));
    m_handler.addLogonPromptGroup(sales());
    const auto groups = pending();
    EXPECT_EQ(pending(), groups);

    IPromptGroups* occupied = groups;
    EXPECT_HR(m_handler.GetMissingInfo(&occupied), E_UNEXPECTED);
    EXPECT_HR(m_handler.GetMissingInfo(nullptr), E_POINTER);
    EXPECT_HR(m_handler.SetMissingInfo(nullptr), E_POINTER);
    EXPECT_OK(m_handler.SetMissingInfo(create<IPromptGroups>(CLSID_PromptGroups)));
    EXPECT_THAT(groupNames(groups), ElementsAre(kSalesGroup));
}

TEST_F(Exchange, AnswersSurviveWhenTheClientReturnsTheSameCollection) {
    // The first answers are copied and later ones merged, so both rounds count.
    for (const std::string round : {"first", "second"}) {
        std::vector<CComPtr<IOHXConnectionInfo>> connections;
        for (const auto* server : {"a", "b", "c"}) {
            connections.push_back(connectionInfo({"drv", server, round}));
            m_handler.addLogonPromptGroup(connections.back());
        }
        for (const auto& group : items(pending())) {
            setSingleDiscreteValue(findPrompt(bstr("Password"), group), bstr(round), true);
        }
        ASSERT_OK(m_handler.SetMissingInfo(pending()));

        EXPECT_THAT(groupNames(pending()), IsEmpty());
        for (const auto& connection : connections) {
            ASSERT_TRUE(m_handler.resolveConnectionInfo(connection)) << round;
            EXPECT_EQ(passwordOf(connection), bstr(round));
        }
    }
}

TEST_F(Exchange, TakesAnswersUnaskedCopiesTheFirstAndLetsTheLatestWin) {
    const auto answers = create<IPromptGroups>(CLSID_PromptGroups);
    ASSERT_OK(answers->Add(createLogonGroup(buildLogonGroupName(sales()), sales(), kEnglishUnitedStates)));
    answer(answers, "Password", "first");
    ASSERT_OK(m_handler.SetMissingInfo(answers));

    answer(answers, "Password", "second");
    EXPECT_EQ(passwordOf(m_handler.resolveConnectionInfo(sales())), u"first");

    m_handler.addLogonPromptGroup(connectionInfo({"drv", "other"}));
    ASSERT_OK(m_handler.SetMissingInfo(answers));
    EXPECT_EQ(passwordOf(m_handler.resolveConnectionInfo(sales())), u"second");
    EXPECT_EQ(items(pending()).size(), 1U);
}

}  // namespace
}  // namespace hxlov::test
