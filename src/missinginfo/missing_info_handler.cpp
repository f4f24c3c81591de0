#include "missinginfo/missing_info_handler.h"

#include <concepts>
#include <optional>

#include "com/activation.h"
#include "com/calls.h"
#include "missinginfo/log.h"
#include "missinginfo/logon_prompts.h"
#include "missinginfo/parameter_prompts.h"
#include "missinginfo/prompt_groups.h"

namespace hxlov {
namespace {

/// Adds `item` to a collection that is made for its first item.
template <class Collection>
void addCreating(CComPtr<Collection>& collection, REFCLSID clsid, typename Collection::ItemInterface* item) {
    if (!collection) collection = create<Collection>(clsid);
    throwIfFailed(collection->Add(item));
}

CComPtr<IPromptGroup> findIn(IPromptGroups* groups, BSTR name) {
    return groups ? findPromptGroup(name, groups) : nullptr;
}

/// The COM error that `step` throws; none when it succeeds.
std::optional<_com_error> failureOf(std::invocable auto step) {
    try {
        step();
    } catch (const _com_error& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

HRESULT MissingInfoHandler::GetMissingInfo(IPromptGroups** groups) noexcept {
    // With nothing pending the out argument is not looked at, so even a null one is answered with S_OK.
    if (!kMissingInfoLog.assertThat(m_pendingGroups, "FALSE")) return S_OK;
    if (!groups) return undescribed(E_POINTER);
    if (*groups) return undescribed(E_UNEXPECTED);
    return copyOut(m_pendingGroups, groups);
}

HRESULT MissingInfoHandler::SetMissingInfo(IPromptGroups* answers) noexcept {
    return comMethod([&] {
        // Taken first: the collection may be the pending one, which is about to lose them.
        const auto groups = items(answers);
        if (groups.empty()) return;
        mergeAnsweredGroups(groups);
        if (m_pendingGroups) mergePromptGroups(m_pendingGroups, groups, /*append=*/false);
    });
}

void MissingInfoHandler::mergeAnsweredGroups(std::vector<CComPtr<IPromptGroup>> answers) {
    auto answered = m_answeredGroups;
    if (!answered) {
        answered = create<IPromptGroups>(CLSID_PromptGroups);
        for (auto& group : answers) group = get(group, &IPromptGroup::Clone, VARIANT_TRUE);
    }
    mergePromptGroups(answered, answers, /*append=*/true);
    m_answeredGroups = answered;
}

std::vector<CComPtr<IPromptGroup>> MissingInfoHandler::answeredGroupsStartingWith(std::u16string_view prefix) const {
    if (!m_answeredGroups) return {};
    auto groups = items(m_answeredGroups);
    std::erase_if(groups,
                  [&](const auto& group) { return !get(group, &IPromptGroup::get_Name).view().starts_with(prefix); });
    return groups;
}

IValueConverter& MissingInfoHandler::converter() {
    if (!m_converter) {
        const HRESULT hr =
            CoCreateInstance(CLSID_ValueConverter, nullptr, CLSCTX_ALL, IValueConverter::kIid, m_converter.putVoid());
        if (!m_converter) throw _com_error(hr == E_OUTOFMEMORY ? hr : E_UNEXPECTED);
    }
    return *m_converter;
}

// Logons

void MissingInfoHandler::addLogonPromptGroup(IOHXConnectionInfo* connection) {
    const auto target = buildLogonGroupName(connection);
    if (const auto pending = findIn(m_pendingGroups, target.groupName)) {
        refreshLogonGroup(pending, target, connection);
        return;
    }
    addCreating(m_pendingGroups, CLSID_PromptGroups, createLogonGroup(target, connection, m_localeId));
    if (m_answeredGroups && removePromptGroup(target.groupName, m_answeredGroups)) {
        kMissingInfoLog.assertionFailed("knownLogonPG == NULL");
    }
}

CComPtr<IOHXConnectionInfo> MissingInfoHandler::resolveConnectionInfo(IOHXConnectionInfo* connection) {
    if (!m_answeredGroups) return {};
    const auto target = buildLogonGroupName(connection);
    const auto answer = findPromptGroup(target.groupName, m_answeredGroups);
    if (!answer) return {};
    applyLogonGroup(answer, connection);
    return innerConnection(target, connection);
}

CComPtr<IOHXConnectionInfos> MissingInfoHandler::buildConnectionInfos() {
    CComPtr<IOHXConnectionInfos> connections;
    for (const auto& group : answeredGroupsStartingWith(kLogonGroupPrefix)) {
        const auto connection = create<IOHXConnectionInfo>(CLSID_ConnectionInfo);
        throwIfFailed(connection->put_Kind(hxConnectionInfoKindQuery));
        applyLogonGroup(group, connection);
        addCreating(connections, CLSID_ConnectionInfos, connection);
    }
    return connections;
}

// Parameters

void MissingInfoHandler::addParameterPromptGroups(IOHXFields* fields) {
    for (const auto& field : items(fields)) {
        const auto identity = buildParameterGroupName(field);
        if (findIn(m_pendingGroups, identity.groupName)) continue;
        const auto parameter = required(tryQuery<IOHXParameterField>(field));
        addCreating(m_pendingGroups, CLSID_PromptGroups, createParameterGroup(converter(), identity, parameter));
    }
}

void MissingInfoHandler::applyParameterAnswers(IParameterController* controller, IOHXFields* fields) {
    handOnParameterAnswers(required(fields), [&](IOHXField* field, IOHXValues* values) {
        if (!controller) return S_OK;
        return controller->SetCurrentValues(CComBSTR(u""), get(field, &IOHXField::get_Name), values);
    });
}

CComPtr<IOHXFields> MissingInfoHandler::getResolvedParameters(IOHXFields* fields) {
    if (!fields) throw _com_error(E_INVALIDARG);
    CComPtr<IOHXFields> resolved;
    handOnParameterAnswers(fields, [&](IOHXField* field, IOHXValues* values) {
        const auto parameter = tryQuery<IOHXParameterField>(field);
        if (!parameter) throw _com_error(E_UNEXPECTED);
        const HRESULT hr = parameter->put_CurrentValues(values);
        if (SUCCEEDED(hr)) addCreating(resolved, CLSID_Fields, field);
        return hr;
    });
    return resolved;
}

void MissingInfoHandler::handOnParameterAnswers(IOHXFields* fields, const ParameterReceiver& receive) {
    if (!m_answeredGroups) return;

    // Every bad answer goes in this one call, so that the next one asks for them all.
    std::optional<_com_error> firstFailure;
    for (const auto& field : items(fields)) {
        const auto identity = buildParameterGroupName(field);
        const auto group = findPromptGroup(identity.groupName, m_answeredGroups);
        const auto prompt = group ? findPrompt(identity.name, group) : nullptr;
        if (!prompt) {
            if (m_droppedAnswers.contains(identity.groupName.view())) {
                throwIfFailed(receive(field, create<IOHXValues>(CLSID_EngineValues)));
            }
            continue;
        }
        auto& valueConverter = converter();
        // Only the answer's own fault drops it: it does not convert, or its values are refused. Any other failure
        // ends the call, and the answer is kept for the next one.
        CComPtr<IOHXValues> values;
        auto refusal = failureOf([&] { values = answeredValues(valueConverter, prompt); });
        if (!refusal) {
            const HRESULT hr = receive(field, values);
            refusal = failureOf([&] { throwIfFailed(hr); });
        }
        if (!refusal) continue;
        if (refusal->Error() == E_OUTOFMEMORY) throw *refusal;
        dropAnswer(identity.groupName);
        if (!firstFailure) firstFailure = refusal;
    }
    if (firstFailure) throw _com_error(*firstFailure);
}

void MissingInfoHandler::dropParameterAnswers(IOHXFields* fields) {
    if (!m_answeredGroups) return;
    for (const auto& field : items(fields)) dropAnswer(buildParameterGroupName(field).groupName);
}

void MissingInfoHandler::dropAnswer(const CComBSTR& groupName) {
    m_droppedAnswers.emplace(groupName.view());
    removePromptGroup(groupName, m_answeredGroups);
}

CComPtr<IOHXFields> MissingInfoHandler::buildParameterFields() {
    CComPtr<IOHXFields> fields;
    for (const auto& group : answeredGroupsStartingWith(kParameterGroupPrefix)) {
        const auto field = create<IOHXParameterField>(CLSID_ParameterField);
        fillParameterFieldFromGroup(converter(), group, field);
        addCreating(fields, CLSID_Fields, field);
    }
    return fields;
}

}  // namespace hxlov
