/*
 * Serves the values of a list from a report that is built on demand. GetValues builds the report
 * once and keeps it, and getLOV then turns the context into group paths and the names into rowset
 * metadata. getCursors fetches one batch for each path and joins them in a single cursor. Missing
 * logons and parameters come back as kMissingInformation, with the prompts left in the handler, so
 * that a later call can carry on with the answers. The other methods hold, copy and store the
 * query definition.
 */
#include "datasource/report_lov_data_source.h"

#include "datasource/context_reading.h"
#include "datasource/field_lookup.h"
#include "datasource/group_paths.h"
#include "datasource/report_builder.h"
#include "hxlov/results.h"

namespace hxlov {
namespace {

constexpr LONG kParameterFieldOptions = 3;

}  // namespace

HRESULT CReportLOVDataSource::get_Definition(VARIANT* definition) {
    return comMethod(definition, [&] { return CComVariant(m_queryDefinition.get()); });
}

HRESULT CReportLOVDataSource::put_Definition(VARIANT definition) {
    return comMethod([&] {
        // Null and empty variants give E_POINTER and other unsuitable types E_INVALIDARG. Both are
        // thrown before the member is assigned, so the earlier definition stays.
        switch (definition.vt) {
            case VT_DISPATCH:
            case VT_UNKNOWN: m_queryDefinition = tryQuery<IQueryDefinition>(objectOf(definition)); break;
            case VT_EMPTY:
            case VT_NULL: kLog.fail(E_POINTER, u"NULL Pointer@CReportLOVDataSource::put_Definition");
            default: kLog.fail(E_INVALIDARG, u"Invalid argument@CReportLOVDataSource::put_Definition");
        }
    });
}

void CReportLOVDataSource::copyDefinitionTo(ILOVDataSource* target, bool deep) {
    // A deep copy needs an object to clone, so without one the target is left as it is. A shallow
    // copy hands over the same query definition object, and changes to it then show in both data
    // sources.
    if (deep && !m_queryDefinition) return;
    const auto definition = deep ? get(m_queryDefinition, &IQueryDefinition::Clone, VARIANT_TRUE) : m_queryDefinition;
    throwIfFailed(target->put_Definition(CComVariant(definition.get())));
}

Properties CReportLOVDataSource::properties() {
    // The map is static and shared by all instances, as it holds member pointers that `of` applies
    // to one object. The built report is not among the properties.
    static const PropertyMap<CReportLOVDataSource> ReportLOVDataSourcePropertyMap{
        {u"Name", &CReportLOVDataSource::m_name},
        {u"Desc", &CReportLOVDataSource::m_description},
        {u"Field", &CReportLOVDataSource::m_schema},
        {u"QueryDefinition", &CReportLOVDataSource::m_queryDefinition},
    };
    return ReportLOVDataSourcePropertyMap.of(*this);
}

void CReportLOVDataSource::saveOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) {
    saveObject(element, u"QueryDefinition", m_queryDefinition, context);
}

void CReportLOVDataSource::loadOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) {
    loadObject(element, u"QueryDefinition", m_queryDefinition, context);
}

HRESULT CReportLOVDataSource::GetValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor) {
    // The first call reads the limit, whatever becomes of it, even one that has nowhere to put a cursor.
    const HRESULT read = comMethod([&] { maxRowsetRecords(); });
    return comMethod(cursor, [&] {
        throwIfFailed(read);
        // If the build throws, the member stays null and the next call starts a new build. Once it
        // is set, a changed record limit no longer reaches the report, because the limit is used
        // only for building.
        if (!m_report) m_report = buildReport(m_queryDefinition, m_schema, maxRowsetRecords(), missingInfoHandler());
        return getLOV(context, names);
    });
}

CComPtr<IOHXCursor> CReportLOVDataSource::getLOV(ILOVContext* context, IOHXStrings* names) {
    if (!names || !m_schema) kLog.fail(E_UNEXPECTED, u"NULL Pointer@CReportLOVDataSource::getLOV");

    const auto paths = buildGroupPaths(context, m_schema);
    const auto metadata = create<IOHXRowsetMetaData>(CLSID_RowsetMetaData);
    const auto database = get(m_report, &IReportDocument::get_Database);
    buildRowsetMeta(database, names, m_schema, metadata, /*compareTableAlias=*/false);
    // Checks the context's levels before any rowset is requested.
    requireContextLevelsInPaths(database, context, m_schema, names);
    return getCursors(get(m_report, &IReportDocument::get_RowsetController), paths, metadata);
}

CComPtr<IOHXCursor> CReportLOVDataSource::getCursors(IRowsetController* controller,
                                                     const std::vector<CComPtr<IOHXGroupPath>>& paths,
                                                     IOHXRowsetMetaData* metadata) {
    if (!controller) kLog.fail(E_UNEXPECTED, u"NULL Pointer@CReportLOVDataSource::getCursors");

    // Batches are appended in the order of the paths, and without paths the cursor has no batches.
    // A failure at the second path also gives up the batch of the first, as the cursor is returned
    // only when complete.
    const auto cursor = create<IOHXRowsetCursor>(CLSID_RowsetCursor);
    for (const auto& path : paths) {
        // Answers are applied before each fetch, because GetRowset is the call that finds
        // parameter values missing.
        updateParameterValues();
        CComPtr<IOHXRecordBatch> rowset;
        const HRESULT hr = controller->GetRowset(path, metadata, 0, rowset.put());
        if (hr == kParameterValuesMissing) {
            // The prompts must be in the handler before the exception leaves, since the caller
            // learns only that something is missing.
            handleMissingParameterValues();
            throwWithErrorInfo(kMissingInformation);
        }
        throwIfFailed(hr);
        throwIfFailed(cursor->AppendRecordBatch(rowset));
    }
    return cursor;
}

// Needs a built report. Controller and fields are read anew at each call, so they reflect the
// report's present state.
CReportLOVDataSource::ParameterInfo CReportLOVDataSource::getParameterInfo() const {
    const auto dataDefinition = get(m_report, &IReportDocument::get_DataDefController);
    const auto controller = get(dataDefinition, &IDataDefinitionController::get_ParameterController);
    const auto options = create<IOHXPropertyBag>(CLSID_PropertyBag);
    throwIfFailed(options->put_LongValue(CComBSTR(u"Options"), kParameterFieldOptions));
    return {controller, get(controller, &IParameterController::GetParameterFields, options)};
}

void CReportLOVDataSource::updateParameterValues() {
    const auto [controller, fields] = getParameterInfo();
    missingInfoHandler().applyParameterAnswers(controller, fields);
}

void CReportLOVDataSource::handleMissingParameterValues() {
    missingInfoHandler().addParameterPromptGroups(getParameterInfo().fields);
}

}  // namespace hxlov
