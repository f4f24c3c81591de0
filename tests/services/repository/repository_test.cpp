/*
 * Tests the repository on a real SQLite file: logging on with tokens, storing lists, reading them
 * back and querying them. The fixture holds the repository and an admin object; service() logs on
 * with the repository's token and fetches the Vaultum service, and cuidsFor() sends query text
 * through it and collects the CUIDs of the answer. Where a test needs a state that these
 * interfaces do not produce, runInFile() changes the database directly.
 */
#include <gmock/gmock.h>

#include <thread>

#include "repository/sqlite.h"
#include "repository_support/scoped_repository.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kPassword[] = "open-sesame";

// Both tables share one logon, whose password the test of the file's content searches for. The
// aliases c and r are what the columns in levels() refer to.
CComPtr<IQueryDefinition> places() {
    const auto logon = connectionInfo({.driver = "D", .server = "S", .user = "U", .password = kPassword});
    return queryDefinition({table(logon, "country", "c"), table(logon, "region", "r", {parameter("kind")})},
                           {join("c.code", "r.country")});
}

// Two levels, where the first has two more fields beside its main one. Each field is named like
// its column, because StoreList refuses a schema that breaks this rule.
CComPtr<ILOVField> levels() {
    return schema({{{"name", "c.name"}, {{"code", "c.code"}, {"area", "c.area", hxFieldValueTypeNumberField}}},
                   {{"region", "r.region"}, {}, LOVDSSortOrderDescending}});
}

// Returns the HRESULT instead of throwing, since several tests expect a refusal.
HRESULT logOn(std::u16string_view token, CComPtr<ISEnterpriseSession>& session) {
    return create<ISSessionMgr>(CLSID_SessionMgr)->LogonWithToken(CComBSTR(token), session.put());
}

class Repository : public testing::Test {
protected:
    // Each call logs on anew and so works in a session of its own. The template argument picks
    // another interface of the same service, such as ISListDefinitions.
    template <class Service = ISVaultum>
    CComPtr<Service> service() const {
        CComPtr<ISEnterpriseSession> session;
        throwIfFailed(logOn(repository.token().view(), session));
        return query<Service>(get(session, &ISEnterpriseSession::GetService, bstr(""), bstr("Vaultum")));
    }

    std::vector<std::string> cuidsFor(const std::string& text) const {
        const auto result = get(service(), &ISVaultum::Query, bstr(text));
        std::vector<std::string> cuids;
        // The result collection counts from 1, so the last index equals Count.
        for (LONG i = 1; i <= get(result, &ISVaultobjs::Count); ++i) {
            cuids.push_back(toUtf8(get(get(result, &ISVaultobjs::Item, CComVariant(i)), &ISVaultobj::GetCUID).view()));
        }
        return cuids;
    }

    // The caller passes the literals with their quotes, separated by commas.
    std::vector<std::string> cuidsAmong(const std::string& literals) const {
        return cuidsFor("SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN (" + literals + ")");
    }

    // The connection is a temporary that ends with this statement, so it holds no lock on the file
    // while the test goes on.
    void runInFile(const char* sql) const { repository::Connection(repository.file()).execute(sql); }

    const ScopedRepository repository;
    const CComPtr<IRepositoryAdmin> admin = create<IRepositoryAdmin>(CLSID_RepositoryAdmin);
};

TEST_F(Repository, OnlyAnIssuedTokenLogsOn) {
    const std::u16string token(repository.token().view());
    // A new token differs from the earlier one and does not cancel it, as the earlier one still
    // logs on below.
    EXPECT_NE(get(admin, &IRepositoryAdmin::IssueToken), repository.token());

    CComPtr<ISEnterpriseSession> session;
    // One "SERVER" in either case may follow the token, and the session returns the logon token
    // just as it was passed in, suffix included.
    for (const std::u16string& good : {token, token + u"SERVER", token + u"server"}) {
        ASSERT_OK(logOn(good, session));
        EXPECT_EQ(get(get(session, &ISEnterpriseSession::GetTokenSource), &ISTokenSource::GetLogonToken), good.c_str());
    }
    // The suffix alone is no token, and it is taken off once at the most. An appended NUL must
    // count as part of the token; if it ended the text, the fourth case would log on.
    const std::u16string refused[] = {u"", u"SERVER", token.substr(1), token + u'\0', token + u"SERVERSERVER"};
    for (const std::u16string& bad : refused) {
        EXPECT_HR(logOn(bad, session), E_ACCESSDENIED);
        EXPECT_EQ(takeErrorDescription(), "The repository did not issue this token");
        EXPECT_FALSE(session);
    }
}

TEST_F(Repository, TheFileIsItsOwnersAndShowsNoSecret) {
    repository.store("places", places(), levels());
    EXPECT_EQ(fs::status(repository.file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    std::string content = readFile(repository.file());
    std::erase(content, '\0');  // UTF-16 would hide nothing.
    // Finding a stored table name shows that the search works on this file. Without it, the two
    // absences below would prove nothing.
    EXPECT_THAT(content, HasSubstr("country"));
    EXPECT_EQ(content.find(kPassword), content.npos);
    EXPECT_EQ(content.find(toUtf8(repository.token().view())), content.npos);
}

TEST_F(Repository, OnlyTheAdminCreatesTheFileAndNeverOverAnother) {
    CComPtr<ISEnterpriseSession> session;
    CComBSTR token;
    // The application id marks the file as a repository. With another id the file counts as
    // foreign, and IssueToken must fail without changing a byte of it.
    runInFile("PRAGMA application_id = 0");
    const std::string foreign = readFile(repository.file());
    EXPECT_HR(admin->IssueToken(token.put()), E_FAIL);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("is not a repository"));
    EXPECT_TRUE(readFile(repository.file()) == foreign);

    // A logon must not create the missing file, since SQLite would otherwise leave an empty
    // database where a mistyped path points.
    fs::remove(repository.file());
    EXPECT_HR(logOn(repository.token().view(), session), E_FAIL);
    EXPECT_THAT(takeErrorDescription(), HasSubstr(repository.file().string()));
    EXPECT_FALSE(fs::exists(repository.file()));

    const ScopedRegistryValue relative(HKEY_CURRENT_USER, repository::kRegistryKey, u"File", u"repository.db");
    EXPECT_HR(admin->IssueToken(token.put()), E_FAIL);
    EXPECT_THAT(takeErrorDescription(), HasSubstr("absolute path"));
}

TEST_F(Repository, ADataSourceReadsBackTheSchemaAndTheServantTheDefinition) {
    const auto root = levels();
    const auto field = get(root, &ILOVField::get_Field);
    // These set properties that levels() leaves alone, one of them with a letter outside ASCII, so
    // that the comparisons below notice a property lost in storage.
    ASSERT_OK(field->put_Description(bstr("Short name")));
    ASSERT_OK(field->put_HeadingText(bstr("Pa\u00eds")));
    ASSERT_OK(field->put_Length(120));
    repository.store("it's", places(), root);

    // The list is stored as "it's" and found by a path with a folder in front. The quote in the
    // CUID has to survive the way through the query text.
    EXPECT_TRUE(get(get(repository.list("folder/it's"), &ILOVDataSource::get_Schema), &ILOVField::Equals, root));

    CComPtr<IQueryDefinition> definition;
    CComPtr<ILOVField> stored;
    ASSERT_OK(service<ISListDefinitions>()->GetList(bstr("it's"), definition.put(), stored.put()));
    EXPECT_TRUE(get(definition, &IQueryDefinition::Equals, places()));
    EXPECT_TRUE(get(stored, &ILOVField::Equals, root));
    // "it's/1" is the CUID of a level inside the list, and GetList takes lists alone.
    EXPECT_HR(service<ISListDefinitions>()->GetList(bstr("it's/1"), definition.put(), stored.put()), E_INVALIDARG);
}

TEST_F(Repository, StoringAgainReplacesThatListAloneOrNothing) {
    repository.store("a", places(), levels());
    repository.store("b", places(), levels());
    const auto oneLevel = schema({{{"name", "c.name"}}});

    // The trigger lets the insertion fail at the rows of "a" itself but not at those of its
    // levels, so StoreList can break off in the middle of its work.
    runInFile(
        "CREATE TRIGGER full BEFORE INSERT ON properties WHEN new.object = 'a' BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_HR(admin->StoreList(bstr("a"), reportList(places(), oneLevel)), E_FAIL);
    // The old "a" is still complete, although the refused list had one level. The answer follows
    // the order of the literals, names a repeated one once and does not take "A" for "a".
    EXPECT_THAT(cuidsAmong("'b/2', 'a/2', 'a', 'a', 'A'"), ElementsAre("b/2", "a/2", "a"));

    runInFile("DROP TRIGGER full");
    repository.store("a", places(), oneLevel);
    // The second level of the former list is gone, and "b" is untouched.
    EXPECT_THAT(cuidsAmong("'b/2', 'a/2', 'a'"), ElementsAre("b/2", "a"));
}

TEST_F(Repository, AListThatWouldBeServedWronglyIsRefused) {
    // This field is its own child. A walk down the levels must stop at the repeated name "name"
    // instead of running forever.
    const auto circle = levels();
    ASSERT_OK(circle->put_Child(circle));
    const auto fieldless = levels();
    ASSERT_OK(fieldless->put_Field(nullptr));

    // Names clash without regard to case, as "name" and "NAME" show, and they clash between levels
    // as well as inside one.
    const std::tuple<const char*, CComPtr<ILOVField>, const char*> cases[] = {
        {"", levels(), "a CUID must not"},
        {"a/b", levels(), "a CUID must not"},
        {"a", nullptr, "no schema"},
        {"a", schema({{{"Country", "c.name"}}}), R"("Country" must have the name of its column, "name")"},
        {"a", schema({{{"name", "c.name"}, {{"Code", "c.code"}}}}), R"("Code" must have the name)"},
        {"a", schema({{{"name", "c.name"}}, {{"NAME", "r.NAME"}}}), R"(are named "NAME")"},
        {"a", schema({{{"name", "c.name"}, {{"name", "r.name"}}}}), R"(are named "name")"},
        {"a", schema({{{"name", "x.name"}}}), R"(the table "x", which the query lacks)"},
        {"a", circle, R"(are named "name")"},
        {"a", fieldless, "has no database field"},
    };
    for (const auto& [cuid, root, reason] : cases) {
        EXPECT_HR(admin->StoreList(bstr(cuid), reportList(places(), root)), E_INVALIDARG) << reason;
        EXPECT_THAT(takeErrorDescription(), HasSubstr(reason));
    }
    const auto unconnected = queryDefinition({table(nullptr, "country", "c"), table(nullptr, "region", "r")});
    EXPECT_HR(admin->StoreList(bstr("a"), reportList(unconnected, levels())), E_INVALIDARG);
    EXPECT_HR(admin->StoreList(bstr("a"), repository.list("b")), E_INVALIDARG);
    EXPECT_HR(admin->StoreList(bstr("a"), nullptr), E_POINTER);
    // None of the refused lists has left an object behind.
    EXPECT_THAT(cuidsAmong("'a', '', 'a/b'"), IsEmpty());
    // The circle holds a reference to itself, so it must be broken or the object would never be
    // released.
    ASSERT_OK(circle->put_Child(nullptr));
}

TEST_F(Repository, FindsTheNewestInstanceAndRefusesUnknownQueries) {
    // All three rows of data belong to parent "p". "not" ends last, at 3, but is no instance, so
    // "new" with 2 wins over "old" with 1.
    runInFile(R"(INSERT INTO properties VALUES
        ('', 'old', 'KP_PARENT_CUID', 'p'), ('', 'old', 'KP_INSTANCE_OBJECT', 1), ('', 'old', 'KP_ENDTIME', 1),
        ('', 'new', 'KP_PARENT_CUID', 'p'), ('', 'new', 'KP_INSTANCE_OBJECT', 1), ('', 'new', 'KP_ENDTIME', 2),
        ('', 'not', 'KP_PARENT_CUID', 'p'), ('', 'not', 'KP_INSTANCE_OBJECT', 0), ('', 'not', 'KP_ENDTIME', 3))");
    const auto newestOf = [&](const std::string& parent) {
        return cuidsFor(
            "SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS WHERE KP_PARENT_CUID = '" + parent +
            "' AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC");
    };
    EXPECT_THAT(newestOf("p"), ElementsAre("new"));
    // A parent without instances gives an empty result, not an error.
    EXPECT_THAT(newestOf("q"), IsEmpty());

    // A client must not reach the table of tokens through a query, so text outside the known forms
    // is refused, not passed on to the database.
    CComPtr<ISVaultobjs> result;
    EXPECT_HR(service()->Query(bstr("SELECT * FROM tokens"), result.put()), E_INVALIDARG);
}

TEST_F(Repository, ReadersAndWritersWorkSideBySide) {
    repository.store("a", places(), levels());
    // The list is replaced ten times while the loop below reads it. Every query must see all three
    // objects, so removing the old list and writing the new one has to be a single transaction.
    // The thread is joined when the test ends.
    const std::jthread writer([&] {
        for (int i = 0; i < 10; ++i) repository.store("a", places(), levels());
    });
    for (int i = 0; i < 100; ++i) ASSERT_THAT(cuidsAmong("'a/1', 'a/2', 'a'"), ElementsAre("a/1", "a/2", "a"));
}

}  // namespace
}  // namespace hxlov::test
