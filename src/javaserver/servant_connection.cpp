#include "javaserver/servant_connection.h"

#include <mutex>

#include "diagnostics/log_source.h"
#include "diagnostics/report_error.h"
#include "javaserver/java_server.h"
#include "orb/threads.h"
#include "state/module_state.h"

namespace hxlov {
namespace {

using VRAjavaserver::JavaServer;
using VRAjavaserver::JavaServer_var;

constexpr LogSource kLog{"VELOVDataSource"};

constexpr ServantClass kListServant{u"com.torlenic.hxlovServant.VRAhxlovImpl", kServantName};

/// Guards the variables below, and is never held during a remote call. The reference and its id change
/// only under the module lock as well, so a thread that holds that lock may read them without this one.
std::mutex g_connectionMutex;
JavaServer_var g_vraHxLov;
ServerId g_serverId = ServerId::None;
bool g_servantValid = false;

bool isBelievedAlive() {
    const std::lock_guard lock(g_connectionMutex);
    return g_servantValid;
}

ServerId idOf(const JavaServer_var& server) {
    static std::uint64_t lastId = 0;
    if (CORBA::is_nil(server)) return ServerId::None;
    // Compares addresses and keys, without a call. No two servers have the same key.
    return server->_is_equivalent(g_vraHxLov) ? g_serverId : ServerId{++lastId};
}

void setConnection(const JavaServer_var& server, bool valid) {
    const ServerId id = idOf(server);
    const std::lock_guard lock(g_connectionMutex);
    g_vraHxLov = server;
    g_serverId = id;
    g_servantValid = valid;
}

}  // namespace

HRESULT startJavaServer() {
    if (isBelievedAlive()) return S_OK;
    const std::lock_guard lock(g_moduleLock);
    if (isBelievedAlive()) return S_OK;

    JavaServer_var server;
    const bool started = CJavaServer::getJavaServer().startJavaServer(server, kListServant);
    if (!CORBA::is_nil(server)) setConnection(server, started);
    if (started) return S_OK;

    kLog.error(u"CJavaServer::getJavaServer().startJavaServer@startJavaServer:Fail to start Java Server");
    return reportError(E_FAIL, u"startJavaServer", u"Fail to start Java Server");
}

ServantReference currentServant() {
    const std::lock_guard lock(g_connectionMutex);
    if (g_serverId == ServerId::None) return {};
    return {g_vraHxLov.in(), g_serverId};
}

void markServantInvalid(ServerId failed) noexcept {
    const std::lock_guard lock(g_connectionMutex);
    if (failed == g_serverId) g_servantValid = false;
}

void shutDownServantConnection() noexcept {
    const std::lock_guard lock(g_moduleLock);
    if (!CJavaServer::exists()) return;

    const JTCAdoptCurrentThread thread;
    markServantInvalid(g_serverId);  // From here on, a start waits for the end of the shutdown.
    try {
        const orb::CallTimeout timeout(kControlCallTimeout);
        if (!CORBA::is_nil(g_vraHxLov)) g_vraHxLov->shutdownServer();
    } catch (...) {
        kLog.error(u"hxlovCleanUp() caught ... from shutdowServer");
    }
    try {
        setConnection(JavaServer::_nil(), false);
        CJavaServer::getJavaServer().releaseOrb();
        CJavaServer::releaseJavaServer();
    } catch (...) {
        kLog.error(u"hxlovCleanUp() caught ... from g_vraHxLov=NULL");
    }
}

}  // namespace hxlov
