// Logging on to a PostgreSQL server that wants a password.

#include "databases/postgres_database.h"
#include "password/scrambler.h"
#include "report_fixture.h"
#include "support/log.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The name of the group in which the list asks for its logon. It tells the host which driver,
// server and database are meant.
constexpr const char* kLogonGroup =
    "Logon:Driver Name=PostgreSQL Unicode;Server Name=127.0.0.1;Database Name=postgres;";

class ReportLogon : public testing::Test {
protected:
    static void SetUpTestSuite() {
        enableLogging();
        registerReportComponents();
    }

    // The same list as placesList, except that its logons carry no password, so the first request
    // has to ask for one.
    CComPtr<ILOVDataSource> listWithoutPassword(const std::vector<CComPtr<IOHXField>>& parameters = {}) {
        // The password is cleared on the logon of each table, so neither of them can supply it for
        // the other.
        const auto tableOf = [&](const char* name, const char* alias, const std::vector<CComPtr<IOHXField>>& filters) {
            const auto logon = m_database.connection();
            throwIfFailed(logon->put_Password(nullptr));
            return table(logon, name, alias, filters);
        };
        return reportList(queryDefinition({tableOf("country", "c", {}), tableOf("town", "t", parameters)},
                                          {join("c.code", "t.country")}),
                          placesSchema());
    }

    /// Expects the list to ask for its logon, and answers one prompt.
    static void logOn(ILOVDataSource* list, std::string_view prompt, std::string_view text) {
        const auto questions = questionsOf(list);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_THAT(groupNames(questions), ElementsAre(kLogonGroup));
        if (prompt == "EncPassword") {
            // The prompt is added by hand to the first group, so that answer() finds one of that
            // name to fill.
            const auto extra = create<IPrompt>(CLSID_Prompt);
            ASSERT_OK(extra->put_Name(bstr(prompt)));
            ASSERT_OK(items(questions).front()->AddPrompt(extra));
        }
        answer(questions, prompt, text);
        // The answer is only handed over here. Whether the password is right shows at the next
        // GetValues.
        ASSERT_OK(list->SetMissingInfo(questions));
    }

    Rows countries() const {
        return m_database.run(std::string("SELECT DISTINCT c.name") + kTownsOfCountries + "ORDER BY 1");
    }

    // The server's password is kept as UTF-16, while answers and the log are compared as UTF-8.
    const std::string m_password = toUtf8(PostgresDatabase::kPassword);
    PostgresDatabase m_database{kWorld};
};

TEST_F(ReportLogon, AsksUntilThePasswordIsRightAndShowsItNowhere) {
    const LogCapture log;
    const auto list = listWithoutPassword();
    logOn(list, "Password", "not this one");
    // A wrong password leads to the same question again, not to a database error.
    EXPECT_HR(failureOf(list, nullptr, {"Country"}), kMissingInformation);
    EXPECT_THAT(takeErrorDescription(), Not(HasSubstr("not this one")));
    logOn(list, "Password", m_password);

    EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), countries());
    // After a successful logon the groups are there but empty, whereas a server that is down
    // leaves a null pointer.
    EXPECT_THAT(groupNames(get(list, &ILOVDataSource::GetMissingInfo)), IsEmpty());
    EXPECT_THAT(log.text(), HasSubstr("knownLogonPG == NULL"));
    EXPECT_THAT(log.text(), Not(testing::AnyOf(HasSubstr("not this one"), HasSubstr(m_password))));
}

TEST_F(ReportLogon, TakesAStoredPassword) {
    const std::u16string_view clear = PostgresDatabase::kPassword;
    const auto list = listWithoutPassword();
    // The scrambler takes bytes, and each UTF-16 unit has two: a password of 8 units is passed as
    // 16 bytes.
    logOn(list, "EncPassword", scramblePassword({reinterpret_cast<const char*>(clear.data()), 2 * clear.size()}));
    EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), countries());
}

TEST_F(ReportLogon, ComesBeforeTheParameters) {
    const auto list = listWithoutPassword({parameter("Kind", "kind")});
    logOn(list, "Password", m_password);

    const auto questions = questionsOf(list);
    // The logon is no longer among the questions, so the two kinds are asked for one after the
    // other.
    EXPECT_THAT(groupNames(questions), ElementsAre("Parameter:Kind;stringField;;"));
    answer(questions, "Kind", "village");
    ASSERT_OK(list->SetMissingInfo(questions));
    // The only village is Èze, so France alone is left.
    EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), (Rows{{"France"}}));
}

TEST_F(ReportLogon, AServerThatIsDownIsAnErrorAndNoQuestion) {
    // One list has its report before the server stops and the other has yet to build it, so the
    // failure is met on both paths.
    const auto built = placesList(m_database.connection());
    const auto unbuilt = placesList(m_database.connection());
    ASSERT_EQ(valuesOf(built, nullptr, {"Country"}), countries());

    m_database.stop();
    for (const auto& list : {built, unbuilt}) {
        EXPECT_HR(failureOf(list, nullptr, {"Country"}), kDatabaseError);
        EXPECT_NE(takeErrorDescription(), "");
        EXPECT_FALSE(get(list, &ILOVDataSource::GetMissingInfo));
    }

    m_database.start();
    // The same two lists work again, so neither has kept the failure.
    for (const auto& list : {built, unbuilt}) EXPECT_EQ(valuesOf(list, nullptr, {"Country"}), countries());
}

}  // namespace
}  // namespace hxlov::test
