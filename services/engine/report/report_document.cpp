// ReportDocument. Its controllers are the document itself, seen through their interfaces.

#include <algorithm>
#include <limits>

#include "com/activation.h"
#include "model/collection.h"
#include "report/classes.h"
#include "report/levels.h"
#include "report/parameters.h"
#include "report/rowset_reader.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

/// The header area of a group, and the one section that it consists of.
class GroupHeader final : public ComObject<IArea, ISections, ISection> {
public:
    // Area, list of sections and section are one object. A caller that goes down from the area
    // thus ends up with the very pointer by which `AddReportObject` recognises the level.
    HRESULT get_Sections(ISections** sections) override { return copyOut(this, sections); }
    HRESULT get_Count(LONG* count) override { return copyOut(1, count); }
    HRESULT get_Item(VARIANT index, ISection** section) override {
        return comMethod(section, [&] {
            // The index counts from 0, and there is one section.
            if (changeType(index, VT_I4).lVal != 0) throw _com_error(DISP_E_BADINDEX);
            return this;
        });
    }
};

/// Makes `copy` the report's own picture of a table: named by its alias, and with the database's columns.
void describeAs(IOHXTable* copy, const ReportTable& table) {
    // Overwrites the alias, name and fields of `copy`, so whatever is needed from the original
    // description must have been read before.
    const CComBSTR alias(table.alias);
    const auto fields = create<IOHXFields>(CLSID_Fields);
    for (const Column& column : table.columns) {
        const auto field = create<IOHXDatabaseField>(CLSID_DatabaseField);
        throwIfFailed(field->put_TableAlias(alias));
        throwIfFailed(field->put_Name(CComBSTR(column.name)));
        throwIfFailed(field->put_Type(column.type.field));
        throwIfFailed(fields->Add(field));
    }
    throwIfFailed(copy->put_Alias(alias));
    throwIfFailed(copy->put_Name(alias));
    throwIfFailed(copy->put_Fields(fields));
}

Join resolve(IOHXTableJoin* join, const ReportTables& tables) {
    // Aliases become indexes at once, so both tables must be added before their join. The indexes
    // hold because the document takes no table away, short of `NewReport`, which drops the joins
    // too.
    Join resolved{tables.indexOf(get(join, &IOHXTableJoin::get_SourceTableAlias).view()),
                  tables.indexOf(get(join, &IOHXTableJoin::get_TargetTableAlias).view()),
                  get(join, &IOHXTableJoin::get_JoinType)};
    const auto sources = items(get(join, &IOHXTableJoin::get_SourceFields));
    const auto targets = items(get(join, &IOHXTableJoin::get_TargetFields));
    // The planner tells the two sides of a join apart by their indexes, so they have to differ.
    if (resolved.source == resolved.target) {
        throwError(E_INVALIDARG, u"To be joined to itself, a table must be added twice, under two aliases.");
    }
    if (sources.size() != targets.size()) throwError(E_INVALIDARG, u"The fields of a join must come in pairs.");
    // A COM caller can pass any number for the enum, and the planner would treat an unknown one as
    // a join that keeps no unmatched rows.
    if (resolved.type < hxTableJoinEqual || resolved.type > hxTableJoinNotEqual) {
        throwError(E_INVALIDARG, u"The type of a join is unknown.");
    }
    for (std::size_t index = 0; index < sources.size(); ++index) {
        // Fields are paired by position: the first source with the first target, and so on.
        resolved.links.push_back({tables[resolved.source].column(sources[index].view()),
                                  tables[resolved.target].column(targets[index].view())});
    }
    return resolved;
}

/// An index of -1 is the end.
template <class T>
void insert(std::vector<T>& list, LONG index, T item) {
    throwIfFailed(model::insertAt(list, index == -1 ? static_cast<LONG>(list.size()) : index, item));
}

class ReportDocument final
    : public ComObject<IReportDocument, IDatabaseController, IDataDefinitionController, IDataDefinition,
                       IGroupController, ISortController, IParameterController, IReportDefinitionController,
                       IReportDefinition, IReportObjectController, IRowsetController, ISupportErrorInfo> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.ReportDocument";

    // S_OK for every interface, so that a caller fetches the error text whichever of them failed.
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }

    /// The engine always runs in the caller's process.
    HRESULT put_EngineLocation(BSTR) override { return S_OK; }
    HRESULT NewReport() override {
        // The new report is complete before it replaces the old one. If its options or database
        // cannot be created, the old one stays.
        return comMethod([&] { m_report = Report(); });
    }

    HRESULT get_ReportOptions(IReportOptions** options) override { return copyOut(m_report.options, options); }
    HRESULT ModifyReportOptions(IReportOptions* options) override {
        // Keeps a clone, so that the report does not share the object that the caller passed in.
        return comMethod([&] { m_report.options = get(options, &IReportOptions::Clone, VARIANT_TRUE); });
    }

    HRESULT get_Database(IOHXDatabase** database) override { return copyOut(m_report.database, database); }
    HRESULT get_DataDefinition(IDataDefinition** out) override { return copyOut(this, out); }
    HRESULT get_ReportDefinition(IReportDefinition** out) override { return copyOut(this, out); }
    HRESULT get_DatabaseController(IDatabaseController** out) override { return copyOut(this, out); }
    HRESULT get_DataDefController(IDataDefinitionController** out) override { return copyOut(this, out); }
    HRESULT get_ReportDefController(IReportDefinitionController** out) override { return copyOut(this, out); }
    HRESULT get_RowsetController(IRowsetController** out) override { return copyOut(this, out); }
    HRESULT get_GroupController(IGroupController** out) override { return copyOut(this, out); }
    HRESULT get_SortController(ISortController** out) override { return copyOut(this, out); }
    HRESULT get_ParameterController(IParameterController** out) override { return copyOut(this, out); }
    HRESULT get_ReportObjectController(IReportObjectController** out) override { return copyOut(this, out); }

    HRESULT AddTable(IOHXTable* table, VARIANT) override {
        // The report gets a clone, because `addTable` renames the table and replaces its fields,
        // which must not show in the caller's object.
        return comMethod([&] { addTable(get(table, &IOHXTable::Clone, VARIANT_TRUE)); });
    }

    HRESULT AddTableJoin(IOHXTableJoin* join) override {
        return comMethod([&] { m_report.joins.push_back(resolve(join, m_report.tables)); });
    }

    HRESULT AddGroup(LONG index, IOHXGroup* group, LONG* groupHandle) override {
        return comMethod(groupHandle, [&] {
            const Column& column = m_report.tables.columnOf(get(group, &IOHXGroup::get_ConditionField));
            // The handle is the header's place in `headers`, which only grows, while levels can be
            // inserted anywhere. After two groups are added at index 0, the second has handle 1
            // but stands first among the levels. Handles therefore stay valid when positions
            // shift.
            const auto handle = static_cast<LONG>(m_report.headers.size());
            m_report.headers.push_back(make<GroupHeader>());
            insert(m_report.levels, index, Level{handle, column});
            return handle;
        });
    }

    HRESULT ModifySortDirection(VARIANT groupIndex, HxSortDirectionEnum direction) override {
        return comMethod([&] {
            // This is the position among the levels, not the handle that `AddGroup` returned.
            const LONG index = changeType(groupIndex, VT_I4).lVal;
            // `ssize` is signed, which keeps the comparison with a LONG free of conversions.
            if (index < 0 || index >= std::ssize(m_report.levels)) throw _com_error(DISP_E_BADINDEX);
            // Whatever is not descending counts as ascending.
            m_report.levels[index].descending = direction == hxSortDescending;
        });
    }

    HRESULT GetGroupHeaderArea(LONG groupHandle, IArea** area) override {
        return model::getAt(m_report.headers, groupHandle, area);
    }

    HRESULT AddReportObject(IFieldObject* object, ISection* section, LONG index) override {
        return comMethod([&] {
            // Finds the level by the identity of its header: the projection maps each level to the
            // section pointer that its handle stands for, and this is compared with the one passed
            // in.
            const auto level =
                std::ranges::find(m_report.levels, required(section),
                                  [&](const Level& each) -> ISection* { return m_report.headers[each.handle]; });
            if (level == m_report.levels.end()) throwError(E_INVALIDARG, u"The section is not one of this report's.");
            // Of the object just its data source is used. The column that the formula names
            // becomes a description of the level, which a rowset may then ask for.
            const CComBSTR formula = get(object, &IFieldObject::get_DataSource);
            insert(level->descriptions, index, m_report.tables.columnInFormula(formula.view()));
        });
    }

    HRESULT GetParameterFields(IOHXPropertyBag*, IOHXFields** parameters) override {
        return comMethod(parameters, [&] { return m_report.parameters.open(); });
    }

    HRESULT SetCurrentValues(BSTR reportName, BSTR parameterName, IOHXValues* values) override {
        return comMethod([&] {
            if (!viewOf(reportName).empty()) throwError(E_INVALIDARG, u"The report has no subreports.");
            m_report.parameters.setValues(viewOf(parameterName), required(values));
        });
    }

    HRESULT GetRowset(IOHXGroupPath* path, IOHXRowsetMetaData* metadata, LONG, IOHXRecordBatch** rowset) override {
        return comMethod(rowset, [&] {
            // Passed for both arguments of `Read`, so that the whole rowset comes back in one
            // batch. What bounds it is the limit from the report's options, given to the reader
            // when it is opened.
            constexpr LONG kAll = std::numeric_limits<LONG>::max();
            const LONG limit = get(m_report.options, &IReportOptions::get_MaxRowsetRecords);
            return get(open(path, metadata, limit), &IRowsetReader::Read, kAll, kAll);
        });
    }

    HRESULT OpenRowset(IOHXGroupPath* path, IOHXRowsetMetaData* metadata, LONG maxRecords,
                       IRowsetReader** reader) override {
        // Here the caller's own limit applies, and the one in the report's options is not looked
        // at.
        return comMethod(reader, [&] { return open(path, metadata, maxRecords); });
    }

private:
    // All state of the report is in this one struct, so that `NewReport` can replace it in a
    // single assignment. Whatever is added to a report belongs in here, or it would outlive the
    // report.
    struct Report {
        CComPtr<IReportOptions> options = create<IReportOptions>(CLSID_ReportOptions);
        CComPtr<IOHXDatabase> database = create<IOHXDatabase>(CLSID_Database);
        ReportTables tables;
        std::vector<Join> joins;
        Parameters parameters;
        std::vector<Level> levels;
        std::vector<CComPtr<GroupHeader>> headers;  ///< By the handles of the levels.
    };

    void addTable(IOHXTable* copy) {
        // Must come before `describeAs`, which overwrites what the caller wrote into the table.
        ReportTable table = m_report.tables.describe(copy);
        // Parameters are added to a copy, which replaces the report's own at the very end. If a
        // later parameter or the table itself is refused, those already added are dropped with the
        // copy, and no filter is left for a table that the report does not have.
        Parameters parameters = m_report.parameters;
        for (const auto& field : items(get(copy, &IOHXTable::get_Parameters))) {
            // The fields come from the clone that `AddTable` made, so the caller does not hold the
            // objects that `Parameters` keeps.
            parameters.add(query<IOHXParameterField>(field), table);
        }
        describeAs(copy, table);
        throwIfFailed(get(m_report.database, &IOHXDatabase::get_Tables)->Add(copy));
        // Done after the loop and `describeAs`, which still read `table`; the move empties it.
        m_report.tables.add(std::move(table));
        m_report.parameters = std::move(parameters);
    }

    CComPtr<IRowsetReader> open(IOHXGroupPath* path, IOHXRowsetMetaData* metadata, LONG limit) const {
        const ReportTables& tables = m_report.tables;
        // The request is checked first: an unsuitable path or field throws here, before a reader
        // exists.
        Selection selection = selectionFor(m_report.levels, tables, path, metadata);
        selection.tables = tables.sources();
        selection.joins = m_report.joins;
        // Throws when a parameter still has no value, so a rowset cannot be opened with part of
        // its conditions left out. These filters belong to the tables and are kept apart from
        // those that the path makes.
        selection.tableFilters = m_report.parameters.filters();
        selection.limit = limit;
        return make<RowsetReader>(std::move(selection), tables.dialect(), tables.connection());
    }

    Report m_report;
};

}  // namespace

// The document's class is local to these sources, and this entry ties it to its CLSID for those
// that create it.
std::vector<ObjectMapEntry> reportClasses() { return {model::classEntry<ReportDocument>(CLSID_ReportDocument)}; }

}  // namespace hxlov::engine
