/*
 * Assembles a report document from a query definition and a schema of levels. buildReport creates
 * the document, adds the tables with the logons answered so far, then the joins, and last a group
 * with its sort direction for each level. Later steps rest on earlier ones: joins name tables by
 * alias, and group fields are looked up in the report's own database. The document stays local
 * until it is complete, so an exception releases a half-built one.
 */
#include "datasource/report_builder.h"

#include "com/activation.h"
#include "com/calls.h"
#include "datasource/field_lookup.h"
#include "datasource/schema_walk.h"
#include "diagnostics/log_source.h"
#include "hxlov/results.h"
#include "missinginfo/missing_info_handler.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"ReportLOVDataSource"};

constexpr LONG kAtTheEnd = -1;

/// A level of the schema. Its fields are the client's, which only name those of the report's database.
struct Level {
    CComPtr<IOHXField> field;
    LOVDSSortOrderEnum sortOrder;
    std::vector<CComPtr<IOHXField>> descriptionFields;
};

/// `object`; when it is null, logs `complaint` and throws E_POINTER.
template <class I>
CComPtr<I> present(CComPtr<I> object, std::u16string_view complaint,
                   LogSource::Location where = LogSource::Location::current()) {
    // Lets a getter and its null check stand in one expression. The default argument records the
    // place of the caller, not this line, in the log.
    if (!object) kLog.fail(E_POINTER, complaint, where);
    return object;
}

// The document

void updateReportOptions(IReportDocument* document, LONG maxRecords) {
    const auto current = get(document, &IReportDocument::get_ReportOptions);
    // The changes are made on a clone and take effect only when ModifyReportOptions receives it at
    // the end.
    const auto options = required(get(current, &IReportOptions::Clone, VARIANT_TRUE));
    throwIfFailed(options->put_BooleanOptionA(VARIANT_TRUE));
    throwIfFailed(options->put_BooleanOptionB(VARIANT_TRUE));
    throwIfFailed(options->put_BooleanOptionC(VARIANT_FALSE));
    // With 0 or a negative number the limit already in the cloned options stays as it is.
    if (maxRecords > 0) throwIfFailed(options->put_MaxRowsetRecords(maxRecords));
    throwIfFailed(document->ModifyReportOptions(options));
}

// The options are read from the document and changed there, so this comes after NewReport.
CComPtr<IReportDocument> createReportDocument(LONG maxRecords) {
    auto document = create<IReportDocument>(CLSID_ReportDocument);
    throwIfFailed(document->put_EngineLocation(CComBSTR(u"inproc:multithreaded")));
    throwIfFailed(document->NewReport());
    updateReportOptions(document, maxRecords);
    return document;
}

// Tables

void updateTableLogonInfo(IOHXTable* table, MissingInfoHandler& handler) {
    if (!table) kLog.fail(E_POINTER, u"NULL Pointer@updateTableLogonInfo");
    const auto connection = get(table, &IOHXTable::get_ConnectionInfo);
    const auto resolved = handler.resolveConnectionInfo(connection);
    // Writes to the table only when the handler returns a different object. Null, or the very same
    // connection, leaves the table untouched.
    if (resolved && resolved != connection) throwIfFailed(table->put_ConnectionInfo(resolved));
}

// Ends the build in every case. The prompt is made from the connection the table now holds, which
// updateTableLogonInfo may have just replaced with an answered one.
[[noreturn]] void handleTableLogonFailure(IOHXTable* table, MissingInfoHandler& handler) {
    handler.addLogonPromptGroup(get(table, &IOHXTable::get_ConnectionInfo));
    throwWithErrorInfo(kMissingInformation);
}

void addTablesToReport(IQueryDefinition* definition, IDatabaseController* controller, MissingInfoHandler& handler) {
    if (!definition || !controller) kLog.fail(E_POINTER, u"NULL Pointer@addTablesToReport");
    const auto tables =
        present(get(definition, &IQueryDefinition::get_Tables), u"NULL Pointer@addTablesToReport: Fail to get tables");
    for (const auto& table : items(tables)) {
        // The answered logon has to be in the table before AddTable, which is the call that
        // reports a refused logon.
        updateTableLogonInfo(table, handler);
        const HRESULT hr = controller->AddTable(table, CComVariant());
        // Only a refused logon becomes a prompt, and other failures are thrown as they are. The
        // loop stops at the first refusal: if tables A and B would both be refused, this build
        // adds a prompt for A, and B is reached only by a later build in which A succeeds.
        if (hr == kLogonFailed) handleTableLogonFailure(table, handler);
        throwIfFailed(hr);
    }
}

// Joins

void copyTableJoin(IQueryJoin* from, IOHXTableJoin* to) {
    // Links become two parallel lists, in which the names at the same position belong together.
    // The links a = x and b > y give the sources a, b and the targets x, y. The join has one type
    // for all its links, so mapJoinType gets the operator of the last link, here the greater-than.
    throwIfFailed(to->put_SourceTableAlias(get(from, &IQueryJoin::get_SourceTableAlias)));
    throwIfFailed(to->put_TargetTableAlias(get(from, &IQueryJoin::get_TargetTableAlias)));

    const auto sourceNames = create<IOHXStrings>(CLSID_Strings);
    const auto targetNames = create<IOHXStrings>(CLSID_Strings);
    // This value counts only for a join without links, which is then mapped as an equal join.
    QueryLinkOperatorEnum lastOperator = queryLinkEqual;
    for (const auto& link : items(get(from, &IQueryJoin::get_Links))) {
        throwIfFailed(sourceNames->Add(get(get(link, &IQueryLink::get_SourceField), &IOHXField::get_Name)));
        throwIfFailed(targetNames->Add(get(get(link, &IQueryLink::get_TargetField), &IOHXField::get_Name)));
        lastOperator = get(link, &IQueryLink::get_LinkOperator);
    }
    throwIfFailed(to->put_JoinType(mapJoinType(get(from, &IQueryJoin::get_JoinType), lastOperator)));
    throwIfFailed(to->put_SourceFields(sourceNames));
    throwIfFailed(to->put_TargetFields(targetNames));
}

void addJoinsToReport(IQueryDefinition* definition, IDatabaseController* controller) {
    const auto joins = present(get(definition, &IQueryDefinition::get_TableJoin),
                               u"NULL Pointer@addJoinsToReport:Fail to get_TableJoin");
    for (const auto& queryJoin : items(joins)) {
        const auto join = create<IOHXTableJoin>(CLSID_Join);
        copyTableJoin(queryJoin, join);
        throwIfFailed(controller->AddTableJoin(join));
    }
}

// Groups

std::vector<Level> getGroupsFields(ILOVField* schema) {
    // Each node of the child chain becomes one level, in chain order, and that order later gives
    // the group and sort indexes. The chain that starts at the node's sibling supplies the level's
    // description fields.
    std::vector<Level> levels;
    for (const auto& node : childChain(schema)) {
        Level level{get(node, &ILOVField::get_Field), get(node, &ILOVField::get_SortOrder), {}};
        for (const auto& sibling : siblingChain(get(node, &ILOVField::get_Sibling))) {
            level.descriptionFields.push_back(get(sibling, &ILOVField::get_Field));
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

/// The field of the report's database that a field of the schema stands for.
CComPtr<IOHXField> findReportField(IOHXDatabase* database, IOHXField* field) {
    // Looks the field up by its formula form together with its table alias. The result can be
    // null, and the callers differ: createGroup fails on it, while addDescFieldsToGroupHeader
    // passes over the field.
    const auto formula = get(field, &IOHXField::get_FormulaForm);
    const auto alias = get(query<IOHXDatabaseField>(field), &IOHXDatabaseField::get_TableAlias);
    return findFieldInDatabase(database, formula, alias);
}

/// A new group; E_POINTER when the engine cannot make one, unless for want of memory.
CComPtr<IOHXGroup> newGroup() {
    try {
        return create<IOHXGroup>(CLSID_Group);
    } catch (const _com_error& error) {
        // Lack of memory keeps its own code. Other creation errors are logged and replaced by
        // E_POINTER.
        if (error.Error() == E_OUTOFMEMORY) throw;
        kLog.fail(E_POINTER, u"NULL Pointer@addGroupsToReport:Fail to create IOHXGroup instance");
    }
}

CComPtr<IOHXGroup> createGroup(IOHXDatabase* database, const Level& level) {
    auto group = newGroup();
    const auto field = findReportField(database, level.field);
    if (!field) kLog.fail(E_UNEXPECTED, u"NULL Pointer@addGroupsToReport:Fail to findFieldInDatabase");
    throwIfFailed(group->put_ConditionField(field));

    // Time values are grouped by the second, so 10:15:01 and 10:15:02 stay two separate values of
    // the list. The type comes from the report's field, and a group whose condition is not a date
    // condition is left alone.
    const auto type = get(field, &IOHXField::get_Type);
    if (type == hxFieldValueTypeDateTimeField || type == hxFieldValueTypeTimeField) {
        if (const auto condition = tryQuery<IOHXDateCondition>(get(group, &IOHXGroup::get_Condition))) {
            throwIfFailed(condition->put_Condition(hxDateConditionBySecond));
        }
    }
    return group;
}

void addDescFieldsToGroupHeader(LONG groupHandle, const Level& level, IReportDefinition* reportDefinition,
                                IReportObjectController* objectController, IOHXDatabase* database) {
    // The handle is the one AddGroup returned, not the index of the level. The header is expected
    // to have a single section, which is item 0 of a collection that counts from zero.
    const auto area = get(reportDefinition, &IReportDefinition::GetGroupHeaderArea, groupHandle);
    const auto sections = get(area, &IArea::get_Sections);
    const LONG sectionCount = get(sections, &ISections::get_Count);
    kLog.assertThat(sectionCount == 1, "lNumSections == 1");
    const auto section = get(sections, &ISections::get_Item, CComVariant(LONG{0}));

    for (const auto& descriptionField : level.descriptionFields) {
        const auto field = findReportField(database, descriptionField);
        // A description field that the report's database lacks is left out without an error. Of
        // Name and City with City not found, only Name is placed.
        if (!field) continue;
        const auto object = create<IFieldObject>(CLSID_FieldObject);
        throwIfFailed(object->put_DataSource(get(field, &IOHXField::get_FormulaForm)));
        throwIfFailed(object->put_FieldValueType(get(field, &IOHXField::get_Type)));
        // Appending keeps the objects in the order of the level's description fields.
        throwIfFailed(objectController->AddReportObject(object, section, kAtTheEnd));
    }
}

// Any order other than descending, including one that is not set, is sorted ascending by
// sortGroups.
constexpr bool isDescending(LOVDSSortOrderEnum order) noexcept { return order == LOVDSSortOrderDescending; }

void sortGroups(IDataDefinitionController* data, const std::vector<Level>& levels) {
    const auto controller = required(get(data, &IDataDefinitionController::get_SortController));
    // The sort at each index is taken to belong to the group added at that index. A descending
    // Country level above an ascending City level sets index 0 to descending and index 1 to
    // ascending.
    for (LONG index = 0; const auto& level : levels) {
        const auto direction = isDescending(level.sortOrder) ? hxSortDescending : hxSortAscending;
        throwIfFailed(controller->ModifySortDirection(CComVariant(index++), direction));
    }
}

void addGroupsToReport(IDataDefinitionController* data, IReportDefinitionController* layout,
                       const std::vector<Level>& levels) {
    if (!layout) kLog.fail(E_POINTER, u"NULL Pointer@addGroupsToReport");
    const auto groupController = present(get(data, &IDataDefinitionController::get_GroupController),
                                         u"NULL Pointer@addGroupsToReport:Fail to get_GroupController");
    // Only the presence of the data definition is checked here, and the pointer is not kept.
    present(get(data, &IDataDefinitionController::get_DataDefinition),
            u"NULL Pointer@addGroupsToReport:Fail to get_DataDefinition");
    const auto objectController = present(get(layout, &IReportDefinitionController::get_ReportObjectController),
                                          u"NULL Pointer@addGroupsToReport:Fail to get_ReportObjectController");
    const auto reportDefinition = present(get(layout, &IReportDefinitionController::get_ReportDefinition),
                                          u"NULL Pointer@addGroupsToReport:Fail to get_ReportDefinition");
    const auto database = present(get(data, &IDataDefinitionController::get_Database),
                                  u"NULL Pointer@addGroupsToReport:Fail to get_Database");

    // The first level gets index 0 and so becomes the first group. Directions are set after the
    // loop, when the sorts of all levels can be reached by index.
    for (LONG index = 0; const auto& level : levels) {
        const LONG handle = get(groupController, &IGroupController::AddGroup, index++, createGroup(database, level));
        if (!level.descriptionFields.empty()) {
            addDescFieldsToGroupHeader(handle, level, reportDefinition, objectController, database);
        }
    }
    sortGroups(data, levels);
}

}  // namespace

CComPtr<IReportDocument> buildReport(IQueryDefinition* definition, ILOVField* schema, LONG maxRecords,
                                     MissingInfoHandler& handler) {
    auto document = createReportDocument(maxRecords);
    kLog.assertThat(definition, "pQEDef!=NULL");

    const auto databaseController = get(document, &IReportDocument::get_DatabaseController);
    // The tables must come first. The joins refer to their aliases, and findReportField searches
    // the database they fill.
    addTablesToReport(definition, databaseController, handler);
    addJoinsToReport(definition, databaseController);

    const auto data = present(get(document, &IReportDocument::get_DataDefController), u"NULL Pointer@getGroupsFields");
    const auto levels = getGroupsFields(schema);
    addGroupsToReport(data, get(document, &IReportDocument::get_ReportDefController), levels);
    return document;
}

CComPtr<IOHXConnectionInfos> collectConnectionInfos(IQueryDefinition* definition) {
    auto connections = create<IOHXConnectionInfos>(CLSID_ConnectionInfos);
    CComPtr<IOHXConnectionInfo> last;
    for (const auto& table : items(get(definition, &IQueryDefinition::get_Tables))) {
        const auto connection = get(table, &IOHXTable::get_ConnectionInfo);
        // Compares only with the connection added last, not with all earlier ones. Tables on A, A,
        // B, A give A, B, A.
        if (last && get(connection, &IOHXConnectionInfo::Equals, last)) continue;
        throwIfFailed(connections->Add(connection));
        last = connection;
    }
    return connections;
}

}  // namespace hxlov
