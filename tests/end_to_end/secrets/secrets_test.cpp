// With everything logged, passwords and tokens, right and wrong, pass over both roads and through their failures.
// Afterwards none is in an error description, on the server's command line, or in any file that was written.

#include <gmock/gmock.h>

#include <regex>

#include "databases/postgres_database.h"
#include "hxlov/rowsets.h"
#include "repository_support/scoped_repository.h"
#include "server_support/fast_clock.h"
#include "support/com.h"
#include "support/log.h"
#include "xml/object_form.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// What follows the first word is for a connection string to trip over. It may be quoted, so only the word is sought.
const std::string kRightPassword = toUtf8(PostgresDatabase::kPassword);
const std::string kStalePassword = "stalesecret;{x}=%";
const std::string kWrongPassword = "wrongsecret} '\\%zz";
const std::string kWrongToken = "forgedsecret";
const std::string kKeyStorePassword = "keystoresecret";

/// As UTF-8, as UTF-16, and as the logger shows bytes.
bool reveals(const std::string& bytes, const std::string& secret) {
    const std::u16string wide = toUtf16(secret);
    std::string hexadecimal;
    for (const unsigned char byte : secret) {
        hexadecimal += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16], ' '};
    }
    const std::string_view forms[] = {
        secret, {reinterpret_cast<const char*>(wide.data()), 2 * wide.size()}, hexadecimal};
    return std::ranges::any_of(forms, [&](std::string_view form) { return bytes.find(form) != std::string::npos; });
}

class Secrets : public testing::Test {
protected:
    /// `where` names `bytes`.
    void expectNoSecretIn(const std::string& bytes, const std::string& where) const {
        for (const std::string& secret : {kRightPassword, kStalePassword, kWrongPassword, kWrongToken,
                                          kKeyStorePassword, toUtf8(repository.token().view())}) {
            const std::string word = secret.substr(0, secret.find_first_of(";}"));
            EXPECT_FALSE(reveals(bytes, word)) << word << " is in " << where;
        }
    }

    void expectFailure(HRESULT hr) const {
        const std::string description = takeErrorDescription();
        EXPECT_TRUE(FAILED(hr));
        expectNoSecretIn(description, description);
    }

    void expectRefusal(ILOVDataSource* list) const {
        CComPtr<IOHXCursor> cursor;
        expectFailure(list->GetValues(nullptr, names({"name"}), cursor.put()));
    }

    void logOn(ILOVDataSource* list, const std::string& user, const std::string& password) const {
        expectRefusal(list);
        const auto questions = get(list, &ILOVDataSource::GetMissingInfo);
        for (const std::string& name : groupNames(questions)) expectNoSecretIn(name, name);
        answer(questions, "User Name", user);
        answer(questions, "Password", password);
        ASSERT_OK(list->SetMissingInfo(questions));
    }

    void save(ILOVDataSource* list) const {
        const auto xml = SaveToXmlString(query<IXmlSerializable>(list), serializationContext());
        // The form has a place for the token, so that a list works once it is loaded.
        const std::regex token("<EnterpriseToken>[^<]*");
        expectNoSecretIn(std::regex_replace(toUtf8(xml.view()), token, ""), "a saved list");
    }

    /// From a stale stored password, by way of wrong answers, to the rows.
    void findTheWayIn(ILOVDataSource* list) const {
        const std::string user = toUtf8(PostgresDatabase::kUser);
        logOn(list, user, kWrongPassword);
        logOn(list, "stranger", kRightPassword);
        logOn(list, user, kRightPassword);
        EXPECT_EQ(valuesOf(list, nullptr, {"name"}), (Rows{{"Spain"}}));
        save(list);
    }

    void presentAWrongToken() const {
        const auto list = repository.list("countries");
        ASSERT_OK(list->put_EnterpriseToken(bstr(kWrongToken)));
        expectRefusal(list);
        save(list);

        const auto source = create<IReportDataSource>(CLSID_VELOVDataSource);
        for (const CComBSTR& token : {bstr(kWrongToken), repository.token()}) {
            CComPtr<IOHXRowsetCursor> cursor;
            expectFailure(source->GetReportData(token, bstr("countries"), bstr("/"), bstr("name"), cursor.put()));
        }
    }

    void expectOnlyTheAdministratorsOptionOnTheCommandLine() const {
        auto arguments = commandLineOf(world.server());
        EXPECT_EQ(std::erase(arguments, "-Dstore.password=" + kKeyStorePassword), 1U);
        for (const std::string& argument : arguments) expectNoSecretIn(argument, argument);
    }

    PostgresDatabase database{"CREATE TABLE country (name VARCHAR(20)); INSERT INTO country VALUES ('Spain')"};

    // Every file of the host and of the server, a driver's own log too, lies in the home.
    const ScopedVariable temporaryFolder{"TMPDIR", makeFolder()};
    const ScopedVariable serverLogFolder{"LOGGING_DIR", makeFolder()};
    const ScopedVariable options{"MVE_SSL_JVMOPTIONS", "-Dstore.password=" + kKeyStorePassword};
    const LogCapture log;
    const ScopedRepository repository;
    const ServerWorld world;
    const FastClock clock{world};
};

TEST_F(Secrets, AreShownAndStoredNowhere) {
    registerComponents({"msxml"});
    const auto logon = database.connection();
    ASSERT_OK(logon->put_Password(bstr(kStalePassword)));
    const auto definition = queryDefinition({table(logon, "country")});
    const auto levels = schema({{{"name", "country.name"}}});
    repository.store("countries", definition, levels);
    repository.store("open", queryDefinition({table(database.connection(), "country")}), levels);
    const CComPtr<ILOVDataSource> lists[] = {reportList(definition, levels), repository.list("countries")};

    for (const auto& list : lists) findTheWayIn(list);
    presentAWrongToken();
    expectRefusal(repository.list("nowhere"));
    expectOnlyTheAdministratorsOptionOnTheCommandLine();

    database.run("DROP TABLE country");
    for (const auto& list : lists) expectRefusal(list);
    database.stop();
    world.killServers();
    for (const auto& list : {lists[0], lists[1], repository.list("open")}) expectRefusal(list);

    world.configure({{"JavaDir", makeFolder()}});
    world.killServers();
    expectRefusal(lists[1]);

    EXPECT_THAT(log.text(), testing::AllOf(HasSubstr(" level 20 "), HasSubstr(" assertion "), HasSubstr("-DrefFile="),
                                           HasSubstr("The server has started")));
    for (const auto& entry : fs::recursive_directory_iterator(home())) {
        if (entry.is_regular_file()) expectNoSecretIn(readFile(entry), entry.path());
    }
}

}  // namespace
}  // namespace hxlov::test
