/*
 * Relays missing logons and parameters between the servant session and the handler. The functions
 * that ask, send or drop begin by fetching the servant's serialized list afresh and decoding it,
 * so nothing is kept here between calls. The decoded objects then go to the handler inside
 * asRefusal. Only sendAnswers carries data the other way, serializing what the handler has
 * resolved and putting it back into the session.
 */
#include "datasource/missing_info_exchange.h"

#include "com/activation.h"
#include "datasource/payload.h"
#include "diagnostics/log_source.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"VELOVDataSource"};

// Decodes the bytes and narrows the result to the wanted interface. Both failures give E_POINTER,
// so only the logged text tells an absent object from one of another class.
template <class I>
CComPtr<I> objectIn(const Payload& bytes, std::u16string_view noObject, std::u16string_view otherClass) {
    const auto object = deSerialize(bytes.get());
    if (!object) kLog.fail(E_POINTER, noObject);
    auto result = tryQuery<I>(object);
    if (!result) kLog.fail(E_POINTER, otherClass);
    return result;
}

CComPtr<IOHXConnectionInfos> getConnectionInfosForMissingInfo(const ServantSession& session) {
    return objectIn<IOHXConnectionInfos>(
        session.getConnectionInfosForMissingInfo(),
        u"deSerialize@CVELOVDataSource::GetValues:Fail to de-serialize ConnInfo object",
        u"NULL IOHXConnectionInfos Pointer@CVELOVDataSource::GetValues:Fail to de-serialize ConnInfo object");
}

CComPtr<IOHXFields> getParamsForMissingInfo(const ServantSession& session) {
    return objectIn<IOHXFields>(session.getParamsForMissingInfo(),
                                u"deSerialize@CVELOVDataSource::GetValues:Fail to de-serialize Parameter object",
                                u"NULL IOHXFields Pointer@CVELOVDataSource::GetValues");
}

/// Null when no logon has been answered.
CComPtr<IOHXConnectionInfos> getResolvedMissingConnectionInfo(const ServantSession& session,
                                                              MissingInfoHandler& handler) {
    // Created at the first answer, so that null means there is nothing to send. With three logons
    // of which only the second is answered, the collection holds that one alone.
    CComPtr<IOHXConnectionInfos> resolved;
    for (const auto& connection : items(getConnectionInfosForMissingInfo(session))) {
        const auto answered = asRefusal([&] { return handler.resolveConnectionInfo(connection); });
        if (!answered) continue;
        if (!resolved) resolved = create<IOHXConnectionInfos>(CLSID_ConnectionInfos);
        throwIfFailed(resolved->Add(answered));
    }
    return resolved;
}

/// Null when no parameter has been answered.
CComPtr<IOHXFields> getResolvedMissingParameterInfo(const ServantSession& session, MissingInfoHandler& handler) {
    const auto parameters = getParamsForMissingInfo(session);
    return asRefusal([&] { return handler.getResolvedParameters(parameters); });
}

}  // namespace

void sendAnswers(const ServantSession& session, MissingInfoHandler& handler) {
    // A null result skips the put, so the servant is not sent an empty collection. The parameters
    // are fetched only after the logons have been delivered.
    if (const auto connections = getResolvedMissingConnectionInfo(session, handler)) {
        VRAhxlov::SeqOctet bytes;
        serialize(connections, bytes);
        session.putConnectionInfosForMissingInfo(bytes);
    }
    if (const auto parameters = getResolvedMissingParameterInfo(session, handler)) {
        VRAhxlov::SeqOctet bytes;
        serialize(parameters, bytes);
        session.putParamValuesForMissingInfo(bytes);
    }
}

void askForLogons(const ServantSession& session, MissingInfoHandler& handler) {
    for (const auto& connection : items(getConnectionInfosForMissingInfo(session))) {
        asRefusal([&] { handler.addLogonPromptGroup(connection); });
    }
}

void askForParameters(const ServantSession& session, MissingInfoHandler& handler) {
    const auto parameters = getParamsForMissingInfo(session);
    asRefusal([&] { handler.addParameterPromptGroups(parameters); });
}

void dropRefusedAnswers(const ServantSession& session, MissingInfoHandler& handler) {
    // The list must be read while it still names the refused parameters, because it decides which
    // answers the handler drops.
    const auto parameters = getParamsForMissingInfo(session);
    asRefusal([&] { handler.dropParameterAnswers(parameters); });
}

}  // namespace hxlov
