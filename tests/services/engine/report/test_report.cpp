/*
 * Builds reports through the engine's COM interfaces and reads them back as rows of text. The
 * methods table, join and level change the report document and return the TestReport, so that
 * calls chain. Both rows and attempt go through batch, which fetches a whole rowset at once, while
 * open hands out a reader for the caller to drive. Failed calls travel as exceptions in between;
 * rows turns a _com_error into a row, and attempt gives back an HRESULT.
 */
#include "test_report.h"

#include <span>

namespace hxlov::test {
namespace {

CComPtr<IOHXGroupPath> pathOf(const Texts& segments) {
    auto path = create<IOHXGroupPath>(CLSID_GroupPath);
    throwIfFailed(path->put_Segments(names(segments)));
    return path;
}

// A dot decides: "p.name" becomes a database field, "NAME" a data field with only a name. A column
// whose own name holds a dot can therefore be asked for only with its alias.
CComPtr<IOHXField> fieldFor(const std::string& text) {
    if (text.find('.') != text.npos) return databaseField(text);
    auto field = create<IOHXField>(CLSID_DataField);
    throwIfFailed(field->put_Name(bstr(text)));
    return field;
}

CComPtr<IOHXRowsetMetaData> metadataOf(const Texts& columns) {
    auto metadata = create<IOHXRowsetMetaData>(CLSID_RowsetMetaData);
    const auto list = get(metadata, &IOHXRowsetMetaData::get_Fields);
    for (const std::string& text : columns) throwIfFailed(list->Add(fieldFor(text)));
    return metadata;
}

}  // namespace

TestReport& TestReport::table(std::string_view name, std::string_view alias,
                              const std::vector<CComPtr<IOHXField>>& parameters) {
    const auto controller = get(m_document, &IReportDocument::get_DatabaseController);
    // The qualification is needed because inside the class the name table means this method, which
    // hides the free function.
    throwIfFailed(controller->AddTable(test::table(m_logon, name, alias, parameters), CComVariant()));
    return *this;
}

TestReport& TestReport::join(const std::string& source, const std::string& target, HxTableJoinTypeEnum type) {
    const auto made = create<IOHXTableJoin>(CLSID_Join);
    // The first dot splits alias from field, so "a.b.c" is the field b.c of the table a. The alias
    // itself must hold no dot.
    throwIfFailed(made->put_SourceTableAlias(bstr(source.substr(0, source.find('.')))));
    throwIfFailed(made->put_TargetTableAlias(bstr(target.substr(0, target.find('.')))));
    throwIfFailed(made->put_SourceFields(names({source.substr(source.find('.') + 1)})));
    throwIfFailed(made->put_TargetFields(names({target.substr(target.find('.') + 1)})));
    throwIfFailed(made->put_JoinType(type));
    throwIfFailed(get(m_document, &IReportDocument::get_DatabaseController)->AddTableJoin(made));
    return *this;
}

// The list of columns must not be empty, because its first entry becomes the field that the level
// groups by.
TestReport& TestReport::level(const Texts& columns, HxSortDirectionEnum direction) {
    const auto data = get(m_document, &IReportDocument::get_DataDefController);
    const auto group = create<IOHXGroup>(CLSID_Group);
    throwIfFailed(group->put_ConditionField(databaseField(columns.front())));
    // Adding at m_levels puts the new level inside those already there. The handle that comes back
    // leads to the level's header area further down.
    const LONG handle =
        get(get(data, &IDataDefinitionController::get_GroupController), &IGroupController::AddGroup, m_levels, group);
    // The sort bears the same index as the group just added. The count goes up only here, after
    // both the group and its sort have used it.
    throwIfFailed(get(data, &IDataDefinitionController::get_SortController)
                      ->ModifySortDirection(CComVariant(m_levels++), direction));

    const auto layout = get(m_document, &IReportDocument::get_ReportDefController);
    const auto area = get(get(layout, &IReportDefinitionController::get_ReportDefinition),
                          &IReportDefinition::GetGroupHeaderArea, handle);
    const auto section = get(get(area, &IArea::get_Sections), &ISections::get_Item, CComVariant(0));
    // The remaining columns become field objects in the first section of the level's header. For
    // {"p.name", "p.code"} that is p.code alone; with a single column the loop does nothing.
    for (const std::string& text : std::span(columns).subspan(1)) {
        const auto object = create<IFieldObject>(CLSID_FieldObject);
        throwIfFailed(object->put_DataSource(get(databaseField(text), &IOHXField::get_FormulaForm)));
        throwIfFailed(get(layout, &IReportDefinitionController::get_ReportObjectController)
                          ->AddReportObject(object, section, -1));
    }
    return *this;
}

CComPtr<IOHXRecordBatch> TestReport::batch(const Texts& columns, const Texts& segments) const {
    const auto rowsets = get(m_document, &IReportDocument::get_RowsetController);
    return get(rowsets, &IRowsetController::GetRowset, pathOf(segments), metadataOf(columns), 0);
}

CComPtr<IRowsetReader> TestReport::open(const Texts& columns, const Texts& segments, LONG limit) const {
    const auto rowsets = get(m_document, &IReportDocument::get_RowsetController);
    return get(rowsets, &IRowsetController::OpenRowset, pathOf(segments), metadataOf(columns), limit);
}

Rows TestReport::rows(const Texts& columns, const Texts& segments) const {
    try {
        // The failure becomes a row that starts with "failed", so a comparison prints the error's
        // text instead of ending the test by an exception.
        return rowsOf(batch(columns, segments));
    } catch (const _com_error& error) {
        return {{"failed", toUtf8(error.text())}};
    }
}

HRESULT TestReport::attempt(const Texts& columns, const Texts& segments) const {
    // The records are dropped, as only success or the kind of failure counts.
    return comMethod([&] { batch(columns, segments); });
}

CComPtr<IParameterController> TestReport::parameters() const {
    return get(get(m_document, &IReportDocument::get_DataDefController),
               &IDataDefinitionController::get_ParameterController);
}

// Wraps the single batch in a cursor, so that the conversion to text is left to the overload that
// takes a cursor.
Rows rowsOf(IOHXRecordBatch* batch) {
    const auto cursor = create<IOHXRowsetCursor>(CLSID_RowsetCursor);
    throwIfFailed(cursor->AppendRecordBatch(batch));
    return rowsOf(cursor);
}

Rows column(const Texts& texts) {
    Rows rows;
    for (const std::string& text : texts) rows.push_back({text});
    return rows;
}

}  // namespace hxlov::test
