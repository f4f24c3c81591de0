/*
 * Keeps one report open across requests and remembers which logon or parameter values were
 * refused, so that the client can ask, answer and try again. Answers are only stored as they
 * arrive; createRowsets builds the report if there is none, applies the values and starts the
 * read-ahead that nextRowset draws from. A failure while preparing or reading goes through
 * failRequest, which decides whether the report survives.
 */
#include "servant/session.h"

#include "com/activation.h"
#include "hxlov/results.h"
#include "payload/payload.h"
#include "servant/list_report.h"
#include "servant/logons.h"

namespace hxlov::servant {

// The payloads are made from m_list, not from the moved argument; it is declared before them and
// so is filled first.
Session::Session(StoredList list, Stragglers& stragglers)
    : m_list(std::move(list)),
      m_stragglers(stragglers),
      m_database(toPayload(databaseOf(m_list))),
      m_logons(toPayload(logonsOf(m_list.tables))) {
    const auto parameters = create<IOHXFields>(CLSID_Fields);
    for (const auto& parameter : openParametersOf(m_list)) {
        throwIfFailed(parameters->Add(parameter));
        m_openParameters.emplace(get(parameter, &IOHXField::get_Name).view(), Parameter{parameter});
    }
    m_parameters = toPayload(parameters);
}

const std::string& Session::database() {
    forgetRefusals();
    return m_database;
}

std::string Session::logons() {
    const CComPtr<IOHXTable> refused = std::exchange(m_refusedTable, nullptr);
    return refused ? toPayload(logonsOf({&refused, 1})) : m_logons;
}

void Session::answerLogons(std::string_view payload) {
    // Should an answer fail half way, the report must not outlive the logon that it was built with.
    const auto answers = items(fromPayload<IOHXConnectionInfos>(payload, u"the logons"));
    CComPtr<IReportDocument> report = std::exchange(m_report, nullptr);
    bool changed = false;
    for (const auto& answer : answers) changed |= applyLogon(answer, m_list.tables);
    if (changed) {
        m_logons = toPayload(logonsOf(m_list.tables));
    } else {
        // Nothing changed, so the report and its connection can serve the next request too.
        m_report = std::move(report);
    }
}

std::string Session::parameters() {
    const CComPtr<IOHXFields> refused = std::exchange(m_refusedParameters, nullptr);
    return refused ? toPayload(refused) : m_parameters;
}

void Session::answerParameters(std::string_view payload) {
    for (const auto& field : items(fromPayload<IOHXFields>(payload, u"the parameters"))) {
        const CComBSTR name = get(field, &IOHXField::get_Name);
        const auto answer = tryQuery<IOHXParameterField>(field);
        const auto open = m_openParameters.find(name.view());
        if (!answer || open == m_openParameters.end()) {
            throwError(E_INVALIDARG, concat(u"The list does not ask for a parameter \"", name.view(), u"\""));
        }
        const auto values = get(answer, &IOHXParameterField::get_CurrentValues);
        // An answer without values becomes an empty collection rather than null, since
        // applyParameterValues skips null and would not pass the change on to the report.
        open->second.values = values ? values : create<IOHXValues>(CLSID_EngineValues);
    }
}

void Session::createRowsets(std::span<const std::string_view> groupPaths, std::string_view metaData) {
    // This comes first because a read left to the stragglers still uses the report; endRequest
    // then drops it, and a new one is built below.
    endRequest();
    m_failure = nullptr;
    forgetRefusals();
    try {
        Request request{{}, fromPayload<IOHXRowsetMetaData>(metaData, u"the rowset metadata"), m_maxRecords};
        for (const auto path : groupPaths) request.paths.push_back(fromPayload<IOHXGroupPath>(path, u"a group path"));
        if (!m_report) m_report = buildReport(m_list, m_refusedTable);
        applyParameterValues();
        const auto controller = get(m_report, &IReportDocument::get_RowsetController);
        m_request.emplace(std::make_shared<RowsetStream>(controller, std::move(request)), m_stragglers);
    } catch (...) {
        failRequest();
    }
}

Rowset Session::nextRowset() {
    if (m_failure) std::rethrow_exception(m_failure);
    if (!m_request) throwError(E_UNEXPECTED, u"The session has no rowset to give");
    try {
        Rowset rowset = m_request->next();
        // After the last rowset the request is gone, so a further call throws E_UNEXPECTED.
        if (!rowset.more) endRequest();
        return rowset;
    } catch (...) {
        failRequest();
    }
}

void Session::forgetRefusals() noexcept {
    m_refusedTable = nullptr;
    m_refusedParameters = nullptr;
}

/// Only the report knows the columns' types, so values cannot be judged any sooner.
void Session::applyParameterValues() {
    const auto controller = get(get(m_report, &IReportDocument::get_DataDefController),
                                &IDataDefinitionController::get_ParameterController);
    std::u16string firstReason;
    for (auto& [name, parameter] : m_openParameters) {
        if (!parameter.values) continue;
        try {
            throwIfFailed(controller->SetCurrentValues(CComBSTR(u""), CComBSTR(name), parameter.values));
        } catch (const _com_error& error) {
            // Lack of memory says nothing about the value, so it is not counted as a refusal.
            if (error.Error() == E_OUTOFMEMORY) throw;
            if (!m_refusedParameters) {
                m_refusedParameters = create<IOHXFields>(CLSID_Fields);
                firstReason = error.text();
            }
            // The loop goes on after a refusal, so the client learns of all refused parameters at
            // once: if two of three are refused, both are listed, with the error text of the
            // first.
            throwIfFailed(m_refusedParameters->Add(parameter.field));
            parameter.values = create<IOHXValues>(CLSID_EngineValues);
        }
    }
    if (m_refusedParameters) throwError(kServantParametersMissing, firstReason);
}

void Session::endRequest() noexcept {
    if (m_request && !m_request->stop()) m_report = nullptr;
    m_request.reset();
}

/// Only inside a catch clause.
void Session::failRequest() {
    // Kept for nextRowset, which throws it again on each call until createRowsets clears it.
    m_failure = std::current_exception();
    endRequest();
    try {
        // Rethrown here just to look at its type and code: refused parameter values, for instance,
        // leave the report and its connection in place.
        throw;
    } catch (const _com_error& error) {
        // The connection may be lost, so the next request logs on anew.
        if (error.Error() == kDatabaseError || error.Error() == kLogonFailed) m_report = nullptr;
        throw;
    }
}

}  // namespace hxlov::servant
