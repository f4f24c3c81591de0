// The report that a list builds, seen through engine classes that stand in for the engine's own.

#include <optional>

#include "databases/sqlite_database.h"
#include "hxlov/report.h"
#include "report_fixture.h"
#include "support/log.h"

namespace hxlov::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

/// Hands out a date condition whatever its field, so that only the list decides whether to change it.
class GroupWithCondition final : public ComObject<IOHXGroup> {
public:
    // copyOut and copyIn keep the field that the list sets, so the list reads back its own field
    // when it asks for it again.
    HRESULT get_ConditionField(IOHXField** field) override { return copyOut(m_field, field); }
    HRESULT put_ConditionField(IOHXField* field) override { return copyIn(m_field, field); }
    // Every call hands out the same condition object. What the list writes to it is therefore
    // still there when condition() reads it after the build.
    HRESULT get_Condition(IDispatch** condition) override {
        return comMethod(condition, [&] { return CComPtr<IDispatch>(m_condition.get()); });
    }
    // The members from here on refuse every call. A build that came to need one of them would meet
    // E_NOTIMPL here.
    HRESULT Clone(VARIANT_BOOL, IOHXGroup**) override { return E_NOTIMPL; }
    HRESULT CopyTo(IOHXGroup*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IOHXGroup*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }

    // Read by the test once the build is over. It shows either what the list set or, if the list
    // left the condition alone, the value the engine's object was created with.
    HxDateConditionEnum condition() const { return get(m_condition, &IOHXDateCondition::get_Condition); }

private:
    CComPtr<IOHXField> m_field;
    CComPtr<IOHXDateCondition> m_condition = create<IOHXDateCondition>(CLSID_DateCondition);
};

// A report whose group headers cannot count their sections. Everything else is the engine's.

/// Gives `count` as the number of a header's sections, or without one fails to count them.
class MiscountedSections final : public ComObject<ISections> {
public:
    MiscountedSections(CComPtr<ISections> real, std::optional<LONG> count) : m_real(std::move(real)), m_count(count) {}
    HRESULT get_Count(LONG* count) override {
        // The test expects this same code from GetValues, so each layer between here and there has
        // to pass it on unchanged.
        if (!m_count) return E_ACCESSDENIED;
        *count = *m_count;
        return S_OK;
    }
    // Items come from the real collection, so even with a wrong count a section fetched by index
    // is the engine's own.
    HRESULT get_Item(VARIANT index, ISection** section) override { return m_real->get_Item(index, section); }

private:
    CComPtr<ISections> m_real;
    std::optional<LONG> m_count;
};

// One link of a chain that runs from the document through the layout, the definition and the area
// to the sections. Each link wraps the real object and hands `count` one step further down,
// because the list reaches the sections only by walking that path.
class AreaWithMiscountedSections final : public ComObject<IArea> {
public:
    AreaWithMiscountedSections(CComPtr<IArea> real, std::optional<LONG> count)
        : m_real(std::move(real)), m_count(count) {}
    HRESULT get_Sections(ISections** sections) override {
        // The wrapper is made anew at each call around whatever the real area returns, so it holds
        // no state beyond the count.
        return comMethod(sections,
                         [&] { return make<MiscountedSections>(get(m_real, &IArea::get_Sections), m_count); });
    }

private:
    CComPtr<IArea> m_real;
    std::optional<LONG> m_count;
};

class DefinitionWithMiscountedSections final : public ComObject<IReportDefinition> {
public:
    DefinitionWithMiscountedSections(CComPtr<IReportDefinition> real, std::optional<LONG> count)
        : m_real(std::move(real)), m_count(count) {}
    // The handle goes to the real definition, so each group still gets its own header area and
    // only the count inside it is changed.
    HRESULT GetGroupHeaderArea(LONG handle, IArea** area) override {
        return comMethod(area, [&] {
            return make<AreaWithMiscountedSections>(get(m_real, &IReportDefinition::GetGroupHeaderArea, handle),
                                                    m_count);
        });
    }

private:
    CComPtr<IReportDefinition> m_real;
    std::optional<LONG> m_count;
};

class LayoutWithMiscountedSections final : public ComObject<IReportDefinitionController> {
public:
    LayoutWithMiscountedSections(CComPtr<IReportDefinitionController> real, std::optional<LONG> count)
        : m_real(std::move(real)), m_count(count) {}
    HRESULT get_ReportDefinition(IReportDefinition** definition) override {
        return comMethod(definition, [&] {
            return make<DefinitionWithMiscountedSections>(
                get(m_real, &IReportDefinitionController::get_ReportDefinition), m_count);
        });
    }
    // Report objects come straight from the engine, since nothing on this path leads to the count.
    HRESULT get_ReportObjectController(IReportObjectController** controller) override {
        return m_real->get_ReportObjectController(controller);
    }

private:
    CComPtr<IReportDefinitionController> m_real;
    std::optional<LONG> m_count;
};

// The outermost link, which a ScriptedClass puts in the place of CLSID_ReportDocument. Its calls
// go to the real document, and only get_ReportDefController wraps its result. The report that is
// built is therefore a real one that can be read for rows.
class DocumentWithMiscountedSections final : public ComObject<IReportDocument> {
public:
    DocumentWithMiscountedSections(CComPtr<IReportDocument> real, std::optional<LONG> count)
        : m_real(std::move(real)), m_count(count) {}
    HRESULT put_EngineLocation(BSTR location) override { return m_real->put_EngineLocation(location); }
    HRESULT NewReport() override { return m_real->NewReport(); }
    HRESULT get_ReportOptions(IReportOptions** options) override { return m_real->get_ReportOptions(options); }
    HRESULT ModifyReportOptions(IReportOptions* options) override { return m_real->ModifyReportOptions(options); }
    HRESULT get_Database(IOHXDatabase** database) override { return m_real->get_Database(database); }
    HRESULT get_DatabaseController(IDatabaseController** controller) override {
        return m_real->get_DatabaseController(controller);
    }
    HRESULT get_DataDefController(IDataDefinitionController** controller) override {
        return m_real->get_DataDefController(controller);
    }
    HRESULT get_ReportDefController(IReportDefinitionController** controller) override {
        return comMethod(controller, [&] {
            return make<LayoutWithMiscountedSections>(get(m_real, &IReportDocument::get_ReportDefController), m_count);
        });
    }
    HRESULT get_RowsetController(IRowsetController** controller) override {
        return m_real->get_RowsetController(controller);
    }

private:
    CComPtr<IReportDocument> m_real;
    std::optional<LONG> m_count;
};

class ReportBuild : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Two of the tests look for text in the log, so logging has to be on before a list is
        // built.
        enableLogging();
        registerReportComponents();
    }

    // The order of these members matters: the list is made from the database's connection, and it
    // is released before the database goes.
    SqliteDatabase m_database{kWorld};
    CComPtr<ILOVDataSource> m_list = placesList(m_database.connection());
};

TEST_F(ReportBuild, AGroupThatTheEngineCannotMakeIsANullPointerUnlessMemoryIsShort) {
    const LogCapture log;
    // Each pair holds the error with which creating a group is refused and the error that
    // GetValues is to return for it.
    const std::pair<HRESULT, HRESULT> cases[] = {{REGDB_E_CLASSNOTREG, E_POINTER}, {E_OUTOFMEMORY, E_OUTOFMEMORY}};
    for (const auto& [refusal, failure] : cases) {
        // The script lasts for one turn of the loop. After the last turn groups are the engine's
        // again, so the final request on the same list can succeed.
        const ScriptedClass noGroups(CLSID_Group, [&]() -> CComPtr<IUnknown> { throw _com_error(refusal); });
        EXPECT_HR(failureOf(m_list, nullptr, {"Country"}), failure);
    }
    EXPECT_THAT(log.text(), HasSubstr("NULL Pointer@addGroupsToReport:Fail to create IOHXGroup instance"));
    // Four countries have towns: France, Spain, Côte d'Ivoire and the one with code XX. Antarctica
    // has no town, and Atlantis belongs to no country in the table.
    EXPECT_THAT(valuesOf(m_list, nullptr, {"Country"}), SizeIs(4));
}

TEST_F(ReportBuild, OnlyDateTimeAndTimeGroupsAreConditionedBySecond) {
    m_database.run(R"(
        CREATE TABLE reading (id INTEGER, day DATE, hour TIME, moment TIMESTAMP);
        INSERT INTO reading VALUES (1, '2004-03-07', '09:05:00', '2004-03-07 09:05:01'))");
    const auto list =
        reportList(queryDefinition({table(m_database.connection(), "reading", "r")}),
                   schema({{{"Day", "r.day"}}, {{"Hour", "r.hour"}}, {{"Moment", "r.moment"}}, {{"Id", "r.id"}}}));
    std::vector<CComPtr<GroupWithCondition>> groups;
    // The vector keeps one reference and the list gets another, so the groups can still be read
    // after the build. They are recorded in the order in which the list creates them.
    const ScriptedClass recorded(CLSID_Group, [&] { return groups.emplace_back(make<GroupWithCondition>()); });

    EXPECT_THAT(valuesOf(list, nullptr, {"Day"}), SizeIs(1));
    std::vector<HxDateConditionEnum> conditions;
    conditions.reserve(groups.size());
    for (const auto& group : groups) conditions.push_back(group->condition());
    // The order is Day, Hour, Moment, Id. The time and the timestamp are changed to seconds, while
    // the date and the integer stay daily. As the match is exact, it also proves that one build
    // creates one group for each level.
    EXPECT_THAT(conditions, ElementsAre(hxDateConditionDaily, hxDateConditionBySecond, hxDateConditionBySecond,
                                        hxDateConditionDaily));
}

TEST_F(ReportBuild, SectionsThatCannotBeCountedFailTheBuildAndAWrongCountOnlyItsAssertion) {
    const LogCapture log;
    // Both documents are created while the class is still the engine's, because the scripts below
    // replace it. There are two so that the second build starts on a document that the failed one
    // has not touched.
    const auto first = create<IReportDocument>(CLSID_ReportDocument);
    const auto second = create<IReportDocument>(CLSID_ReportDocument);
    const auto choices = context({{"Country", {"Spain"}}});
    {
        const ScriptedClass uncounted(CLSID_ReportDocument,
                                      [&] { return make<DocumentWithMiscountedSections>(first, std::nullopt); });
        EXPECT_HR(failureOf(m_list, choices, {"Kind"}), E_ACCESSDENIED);
    }
    // A count that fails ends the build before the assertion on its value is reached, so nothing
    // about it is logged.
    EXPECT_THAT(log.text(), Not(HasSubstr("lNumSections == 1")));

    // A count of 2 breaks the assertion that there is one section. That is only logged, and the
    // build goes on.
    const ScriptedClass twice(CLSID_ReportDocument, [&] { return make<DocumentWithMiscountedSections>(second, 2); });
    // Spain has Madrid as a city and Vigo as a port, and Kind sorts in descending order, so port
    // comes first.
    EXPECT_EQ(valuesOf(m_list, choices, {"Kind"}), (Rows{{"port"}, {"city"}}));
    EXPECT_THAT(log.text(), HasSubstr("lNumSections == 1"));
}

}  // namespace
}  // namespace hxlov::test
