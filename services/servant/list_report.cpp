#include "servant/list_report.h"

#include "com/activation.h"
#include "com/calls.h"
#include "hxlov/results.h"
#include "win32/text.h"

namespace hxlov::servant {
namespace {

CComPtr<IOHXTableJoin> reportJoinOf(IQueryJoin* join) {
    const auto sources = create<IOHXStrings>(CLSID_Strings);
    const auto targets = create<IOHXStrings>(CLSID_Strings);
    QueryLinkOperatorEnum comparison = queryLinkEqual;
    for (const auto& link : items(get(join, &IQueryJoin::get_Links))) {
        throwIfFailed(sources->Add(get(get(link, &IQueryLink::get_SourceField), &IOHXField::get_Name)));
        throwIfFailed(targets->Add(get(get(link, &IQueryLink::get_TargetField), &IOHXField::get_Name)));
        comparison = get(link, &IQueryLink::get_LinkOperator);
    }

    auto result = create<IOHXTableJoin>(CLSID_Join);
    throwIfFailed(result->put_SourceTableAlias(get(join, &IQueryJoin::get_SourceTableAlias)));
    throwIfFailed(result->put_TargetTableAlias(get(join, &IQueryJoin::get_TargetTableAlias)));
    throwIfFailed(result->put_JoinType(mapJoinType(get(join, &IQueryJoin::get_JoinType), comparison)));
    throwIfFailed(result->put_SourceFields(sources));
    throwIfFailed(result->put_TargetFields(targets));
    return result;
}

/// The report's own field for one of the schema, with the type that the database gives it.
CComPtr<IOHXField> columnOf(IReportDocument* report, IOHXDatabaseField* field) {
    const auto tables = get(get(report, &IReportDocument::get_Database), &IOHXDatabase::get_Tables);
    const CComBSTR formula = get(field, &IOHXField::get_FormulaForm);
    const LONG table = get(tables, &IOHXTables::FindByAlias, get(field, &IOHXDatabaseField::get_TableAlias));
    if (table >= 0) {
        const auto columns = get(get(tables, &IOHXTables::get_Item, table), &IOHXTable::get_Fields);
        const LONG column = get(columns, &IOHXFields::Find, formula, hxFieldDisplayNameFormula, hnLocaleUserDefault);
        if (column >= 0) return get(columns, &IOHXFields::get_Item, column);
    }
    throwError(E_UNEXPECTED, concat(u"The database lacks the list's field ", formula.view()));
}

CComPtr<IOHXGroup> groupOn(IOHXField* column) {
    auto group = create<IOHXGroup>(CLSID_Group);
    throwIfFailed(group->put_ConditionField(column));
    const HxFieldValueTypeEnum type = get(column, &IOHXField::get_Type);
    const auto condition = tryQuery<IOHXDateCondition>(get(group, &IOHXGroup::get_Condition));
    if (condition && type != hxFieldValueTypeDateField) {
        throwIfFailed(condition->put_Condition(hxDateConditionBySecond));
    }
    return group;
}

void addToHeader(IReportDocument* report, LONG groupHandle, IOHXField* column) {
    const auto controller = get(report, &IReportDocument::get_ReportDefController);
    const auto definition = get(controller, &IReportDefinitionController::get_ReportDefinition);
    const auto sections =
        get(get(definition, &IReportDefinition::GetGroupHeaderArea, groupHandle), &IArea::get_Sections);

    const auto object = create<IFieldObject>(CLSID_FieldObject);
    throwIfFailed(object->put_DataSource(get(column, &IOHXField::get_FormulaForm)));
    throwIfFailed(object->put_FieldValueType(get(column, &IOHXField::get_Type)));
    throwIfFailed(get(controller, &IReportDefinitionController::get_ReportObjectController)
                      ->AddReportObject(object, get(sections, &ISections::get_Item, CComVariant(0)), -1));
}

void addLevel(IReportDocument* report, LONG index, const Level& level) {
    const auto controller = get(report, &IReportDocument::get_DataDefController);
    const auto groups = get(controller, &IDataDefinitionController::get_GroupController);
    const LONG handle = get(groups, &IGroupController::AddGroup, index, groupOn(columnOf(report, level.field)));
    for (const auto& field : level.descriptions) addToHeader(report, handle, columnOf(report, field));
    throwIfFailed(get(controller, &IDataDefinitionController::get_SortController)
                      ->ModifySortDirection(CComVariant(index), level.descending ? hxSortDescending : hxSortAscending));
}

}  // namespace

CComPtr<IReportDocument> buildReport(const StoredList& list, CComPtr<IOHXTable>& refused) {
    auto report = create<IReportDocument>(CLSID_ReportDocument);
    throwIfFailed(report->put_EngineLocation(CComBSTR(u"inproc:multithreaded")));
    throwIfFailed(report->NewReport());

    const auto database = get(report, &IReportDocument::get_DatabaseController);
    for (const auto& table : list.tables) {
        const HRESULT hr = database->AddTable(table, CComVariant());
        if (hr == kLogonFailed) refused = table;
        throwIfFailed(hr);
    }
    for (const auto& join : list.joins) throwIfFailed(database->AddTableJoin(reportJoinOf(join)));
    for (LONG index = 0; const Level& level : list.levels) addLevel(report, index++, level);
    return report;
}

}  // namespace hxlov::servant
