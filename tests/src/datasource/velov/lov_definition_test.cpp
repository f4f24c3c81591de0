#include "datasource/repository_access.h"
#include "datasource/schema_walk.h"
#include "scripted_list.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// For each level its name, those of its description fields, and its sort order: "Country Code 1".
std::vector<std::string> outlineOf(ILOVDataSource* list) {
    std::vector<std::string> outline;
    for (const auto& level : childChain(get(list, &ILOVDataSource::get_Schema))) {
        std::string line;
        for (const auto& node : siblingChain(level)) line += toUtf8(get(node, &ILOVField::get_Name).view()) + " ";
        outline.push_back(line + std::to_string(get(level, &ILOVField::get_SortOrder)));
    }
    return outline;
}

HRESULT loadSchema(ILOVDataSource* list) { return list->get_Schema(nullptr); }

class LovDefinitionLoading : public testing::Test {
protected:
    LovDefinitionLoading() {
        registerComponents({"hxengine"});
        addPlaces();
    }

    void addPlaces() {
        repository.addList("places", {{"Country", {"Code", "Flag"}, LOVDSSortOrderDescending},
                                      {"Region", {"Kind"}, LOVDSSortOrderNoSort},
                                      {"City", {"Zip"}}});
    }

    LogCapture log;
    ScriptedRepository repository;
};

TEST_F(LovDefinitionLoading, ReadsTheListOnceInTwoQueriesWithWholeQuotedCuids) {
    repository.addList("it's", {{"Name2", {"O'Hare"}}, {"Name"}});
    const auto list = newList("folder/sub/it's", "token");
    ASSERT_OK(loadSchema(list));

    ASSERT_OK(list->put_Definition(Value("places")));
    ASSERT_OK(list->put_Schema(nullptr));
    EXPECT_THAT(outlineOf(list), ElementsAre("Name2 O'Hare 1", "Name 1"));
    EXPECT_THAT(repository.logons, ElementsAre("tokenSERVER"));
    EXPECT_THAT(
        repository.queries,
        ElementsAre("SELECT STATIC FROM KQ_APPOBJECTS WHERE KP_CUID = 'it''s'",
                    "SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN ('Name2', 'Name', 'O''Hare')"));
}

TEST_F(LovDefinitionLoading, ALevelWithoutItsFieldTakesItsDescriptionsAndItsOrderWithIt) {
    repository.objects.erase("Region");
    repository.objects.erase("Code");
    EXPECT_THAT(outlineOf(newList("places", "token")), ElementsAre("Country Flag 2", "City Zip 1"));
}

TEST_F(LovDefinitionLoading, ConvertsPropertiesOfAnotherType) {
    repository.objects["City"].set("KP_NAME", 42);
    repository.objects["places"].set("WP_KP_METADATA_LOV_FIELD_SORTS/2", "2");
    EXPECT_EQ(outlineOf(newList("places", "token")).at(2), "42 Zip 2");

    repository.objects["places"].set("KP_METADATA_CHILDREN/KP_TOTAL", "many");
    EXPECT_HR(loadSchema(newList("places", "token")), DISP_E_TYPEMISMATCH);
}

TEST_F(LovDefinitionLoading, AnotherKindOfConnectionHasNoSchema) {
    repository.objects["places"].set("KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_KIND", 2);
    EXPECT_THAT(outlineOf(newList("places", "token")), IsEmpty());
}

TEST_F(LovDefinitionLoading, FailsOnAMissingPropertyAndTriesAgainNextTime) {
    const std::pair<std::string, std::string> requiredProperties[] = {
        {"places", "KP_NAME"},
        {"places", "KP_DESCRIPTION"},
        {"places", "KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_ATTRIBUTES"},
        {"places", "KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_KIND"},
        {"places", "KP_METADATA_CHILDREN/2"},
        {"places", "KP_METADATA_ALL_DESCENDANTS"},
        {"places", "WP_KP_METADATA_LOV_FIELD_DESC"},
        {"places", "WP_KP_METADATA_LOV_FIELD_DESC/2/KP_METADATA_CHILDREN/KP_TOTAL"},
        {"places", "WP_KP_METADATA_LOV_FIELD_SORTS/0"},
        {"City", "KP_NAME"},
        {"City", "KP_METADATA_PROPERTIES/KP_METADATA_TABLEALIAS"},
        {"Zip", "KP_METADATA_PROPERTIES/KP_METADATA_SUMOPERATION"},
    };
    for (const auto& [object, path] : requiredProperties) {
        const auto list = newList("places", "token");
        repository.objects[object].remove(path);
        EXPECT_HR(loadSchema(list), DISP_E_BADINDEX) << path;
        EXPECT_EQ(takeErrorDescription(), "no " + path.substr(path.rfind('/') + 1));

        addPlaces();
        EXPECT_THAT(outlineOf(list), ElementsAre("Country Code Flag 2", "Region Kind 0", "City Zip 1"));
    }
}

TEST_F(LovDefinitionLoading, NeedsATokenThatIsTakenAndACuidThatExists) {
    const auto list = newList("nowhere", "");
    EXPECT_HR(loadSchema(list), E_POINTER);
    EXPECT_THAT(log.text(), HasSubstr("NULL Pointer@getEnterpriseSessionFromEnterpriseToken"));

    ASSERT_OK(list->put_EnterpriseToken(bstr("wrong")));
    EXPECT_HR(loadSchema(list), E_ACCESSDENIED);
    ASSERT_OK(list->put_EnterpriseToken(bstr("rightServer")));
    EXPECT_HR(loadSchema(list), DISP_E_BADINDEX);
    ASSERT_OK(list->put_Definition(Value("places")));
    EXPECT_OK(loadSchema(list));
    EXPECT_THAT(repository.logons, ElementsAre("wrongSERVER", "rightServer"));
}

TEST_F(LovDefinitionLoading, ASessionTakesThePlaceOfALogon) {
    const CComVariant session(static_cast<IDispatch*>(repository.session("lent")));
    auto list = newList("places", "");
    EXPECT_HR(list->put_Session(Value("text")), E_INVALIDARG);
    ASSERT_OK(list->put_Session(session));
    EXPECT_OK(loadSchema(list));
    EXPECT_THAT(repository.logons, IsEmpty());

    // Any other object takes the session away, but not the token that came with it.
    list = newList("places", "");
    ASSERT_OK(list->put_Session(session));
    ASSERT_OK(list->put_Session(CComVariant(static_cast<IDispatch*>(names({})))));
    EXPECT_OK(loadSchema(list));
    EXPECT_THAT(repository.logons, ElementsAre("lentSERVER"));
}

TEST_F(LovDefinitionLoading, LooksForTheNewestInstanceOfAReport) {
    RepositoryAccess access;
    access.connect(bstr("token"));
    EXPECT_TRUE(access.getReportInstanceFromCUID(u"places"));
    EXPECT_HR(comMethod([&] { access.getReportInstanceFromCUID(u""); }), E_POINTER);
    EXPECT_HR(comMethod([&] { access.getReportInstanceFromCUID(u"a'b"); }), E_FAIL);
    EXPECT_EQ(repository.queries.back(),
              "SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS WHERE KP_PARENT_CUID = 'a''b' "
              "AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC");
}

TEST(LovDefinitionInTheRealRepository, GivesBackTheSchemaThatWasStored) {
    registerComponents({"hxlov", "hxengine", "hxrepository", "msxml"});
    const ScopedRegistryValue file(HKEY_LOCAL_MACHINE, repository::kRegistryKey, repository::kFileValue,
                                   toUtf16((makeFolder() / "lists.db").string()));
    const auto levels = schema({{{"name", "c.name"}, {{"code", "c.code", hxFieldValueTypeInt32sField}}},
                                {{"city", "t.city"}, {}, LOVDSSortOrderDescending}});
    const auto database = connectionInfo({.driver = "SQLite3", .database = "unused"});
    const auto definition =
        queryDefinition({table(database, "country", "c"), table(database, "town", "t")}, {join("c.code", "t.country")});
    const auto admin = create<IRepositoryAdmin>(CLSID_RepositoryAdmin);
    ASSERT_OK(admin->StoreList(bstr("it's"), reportList(definition, levels)));
    const std::string token = toUtf8(get(admin, &IRepositoryAdmin::IssueToken).view());

    const auto list = newList("it's", token);
    EXPECT_THAT(outlineOf(list), ElementsAre("name code 1", "city 2"));
    const auto code = get(siblingChain(get(list, &ILOVDataSource::get_Schema)).at(1), &ILOVField::get_Field);
    EXPECT_EQ(get(code, &IOHXField::get_Type), hxFieldValueTypeInt32sField);
    EXPECT_EQ(get(query<IOHXDatabaseField>(code), &IOHXDatabaseField::get_TableAlias), u"c");

    EXPECT_HR(loadSchema(newList("it's", "guess")), E_ACCESSDENIED);
    EXPECT_HR(loadSchema(newList("x' OR KP_CUID = 'it''s", token)), DISP_E_BADINDEX);
}

}  // namespace
}  // namespace hxlov::test
