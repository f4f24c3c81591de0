#include "server_support/scripted_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "orb/wide_string.h"
#include "servant/batch_operations.h"
#include "servant/driver_operations.h"
#include "server_support/server_world.h"

namespace hxlov::test {
namespace {

using CORBA::Long;
using CORBA::WChar;
using orb::fromWide;
using namespace VRAhxlov;
using namespace VRAjavaserver;

std::atomic<Long> g_lastSession = 100;

std::atomic<bool> g_published = false;

/// Waits for the threads that served objects, which would otherwise run into the end of the ORB's globals.
struct OrbEnd : testing::Environment {
    void TearDown() override {
        if (g_published) orb::initialize()->destroy();
    }
};

[[maybe_unused]] const auto* const g_orbEnd = testing::AddGlobalTestEnvironment(new OrbEnd);

std::string bytesOf(const SeqOctet& octets) { return {octets.get_buffer(), octets.get_buffer() + octets.length()}; }

SeqOctet* newOctets(const std::string& bytes) {
    SeqOctet_var octets = new SeqOctet;
    octets->length(static_cast<CORBA::ULong>(bytes.size()));
    std::ranges::copy(bytes, octets->get_buffer());
    return octets._retn();
}

Long send(const Reply& reply, ErrorInfo_out error) {
    error = new ErrorInfo();
    error->errCode = reply.errCode;
    error->errmsg = orb::toWide(reply.errmsg).c_str();
    return reply.result;
}

Long send(const Reply& reply, SeqOctet_out payload, ErrorInfo_out error) {
    payload = newOctets(reply.payload);
    return send(reply, error);
}

}  // namespace

// The ORB calls a servant directly when it knows the address for its own, so the reference gets
// another name for that address. Both names have nine letters, which keeps the encoding intact.
SocketPublication::SocketPublication(PortableServer::Servant servant)
    : m_publication(orb::initialize(), servant), m_ior(m_publication.ior()) {
    constexpr std::string_view k127001 = "3132372e302e302e31";
    constexpr std::string_view kLocalhost = "6c6f63616c686f7374";
    m_ior.replace(m_ior.find(k127001), k127001.size(), kLocalhost);
    g_published = true;
}

JavaServer_var connectTo(const std::string& ior) {
    const CORBA::Object_var object = orb::initialize()->string_to_object(ior.c_str());
    return JavaServer::_narrow(object);
}

class ScriptedServer::Servant final : public POA_VRAjavaserver::JavaServer,
                                      public servant::BatchOperations,
                                      public servant::DriverOperations {
public:
    void ping() override { answer({"ping"}); }

    void shutdownServer() override { answer({"shutdownServer"}); }

    CORBA::ULong initSession(const WChar* className, const WChar* name, JavaServerErrorInfo_out error) override {
        const Reply reply = answer({.operation = "initSession", .texts = {fromWide(className), fromWide(name)}});
        error = new JavaServerErrorInfo();
        error->errCode = static_cast<JavaServerError>(reply.errCode);
        return reply.result;
    }

    Long initializationEx(const WChar* token, const WChar* cuid, const WChar* name, Long& session,
                          ErrorInfo_out error) override {
        const Reply reply = answer({"initializationEx", 0, {fromWide(token), fromWide(cuid), fromWide(name)}});
        session = reply.session ? reply.session : ++g_lastSession;
        return send(reply, error);
    }

    Long getDbSchema(Long session, SeqOctet_out payload, ErrorInfo_out error) override {
        return send(answer({"getDbSchema", session}), payload, error);
    }

    Long createRowsets(Long session, const SeqXMLGroupPaths& paths, const SeqOctet& metaData,
                       ErrorInfo_out error) override {
        Call call{.operation = "createRowsets", .session = session, .payload = bytesOf(metaData)};
        for (CORBA::ULong i = 0; i < paths.length(); ++i) call.groupPaths.push_back(bytesOf(paths[i]));
        return send(answer(call), error);
    }

    Long setMaximumRecords(Long session, Long maximum, ErrorInfo_out error) override {
        return send(answer({.operation = "setMaximumRecords", .session = session, .maximum = maximum}), error);
    }

    Long getNextRowset(Long session, SeqOctet_out payload, CORBA::Boolean& more, ErrorInfo_out error) override {
        const Reply reply = answer({"getNextRowset", session});
        more = reply.more;
        return send(reply, payload, error);
    }

    Long getConnectionInfosForMissingInfo(Long session, SeqOctet_out payload, ErrorInfo_out error) override {
        return send(answer({"getConnectionInfosForMissingInfo", session}), payload, error);
    }

    Long putConnectionInfosForMissingInfo(Long session, const SeqOctet& payload, ErrorInfo_out error) override {
        return put("putConnectionInfosForMissingInfo", session, payload, error);
    }

    Long getParamsForMissingInfo(Long session, SeqOctet_out payload, ErrorInfo_out error) override {
        return send(answer({"getParamsForMissingInfo", session}), payload, error);
    }

    Long putParamValuesForMissingInfo(Long session, const SeqOctet& payload, ErrorInfo_out error) override {
        return put("putParamValuesForMissingInfo", session, payload, error);
    }

    Long terminationEx(Long session, ErrorInfo_out error) override {
        return send(answer({"terminationEx", session}), error);
    }

    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Handler>> handlers;
    std::vector<Call> calls;

private:
    Long put(const char* operation, Long session, const SeqOctet& payload, ErrorInfo_out error) {
        return send(answer({.operation = operation, .session = session, .payload = bytesOf(payload)}), error);
    }

    Reply answer(const Call& call) {
        std::unique_lock lock(mutex);
        calls.push_back(call);
        const auto handler = handlers.find(call.operation);
        if (handler == handlers.end()) return {};

        // Shared, not copied, so that a handler keeps its state from call to call.
        const std::shared_ptr<Handler> running = handler->second;
        lock.unlock();
        return (*running)(call);
    }
};

ScriptedServer::ScriptedServer() : m_servant(new Servant), m_publication(m_servant.in()) {}

ScriptedServer::ScriptedServer(const std::filesystem::path& iorFile) : ScriptedServer() {
    writePrivateFile(iorFile, ior());
}

ScriptedServer::~ScriptedServer() = default;

void ScriptedServer::setHandler(const std::string& operation, Handler handler) {
    const std::scoped_lock lock(m_servant->mutex);
    m_servant->handlers[operation] = std::make_shared<Handler>(std::move(handler));
}

void ScriptedServer::on(const std::string& operation, const Reply& reply) {
    on(operation, [reply](const Call&) { return reply; });
}

std::vector<Call> ScriptedServer::calls(const std::string& operation) const {
    const std::scoped_lock lock(m_servant->mutex);
    std::vector<Call> found = m_servant->calls;
    std::erase_if(found, [&](const Call& call) { return call.operation != operation; });
    return found;
}

std::vector<std::string> ScriptedServer::operations() const {
    const std::scoped_lock lock(m_servant->mutex);
    std::vector<std::string> names;
    for (const Call& call : m_servant->calls) names.push_back(call.operation);
    return names;
}

void ScriptedServer::forgetCalls() {
    const std::scoped_lock lock(m_servant->mutex);
    m_servant->calls.clear();
}

}  // namespace hxlov::test
