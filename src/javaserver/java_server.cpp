#include "javaserver/java_server.h"

#include <memory>

#include "diagnostics/log_source.h"
#include "javaserver/servant_connection.h"
#include "javaserver/server_command.h"
#include "javaserver/server_files.h"
#include "orb/orb.h"
#include "orb/threads.h"
#include "orb/wide_string.h"
#include "tavlib/locks.h"
#include "win32/files.h"
#include "win32/process.h"
#include "win32/system.h"

namespace hxlov {
namespace {

using namespace VRAjavaserver;
using enum IorContent::State;

constexpr LogSource kLog{"javaserver"};

constexpr DWORD kOneSecond = 1000;
constexpr int kLockFileRetries = 20;
constexpr int kConnectAttempts = 20;

Tavlib301::CS_Wrapper g_javaServerLock;
std::unique_ptr<JTCInitialize> g_pJTCInitialize;
std::unique_ptr<CJavaServer> g_pJavaServer;

}  // namespace

CJavaServer::CJavaServer() {
    if (!g_pJTCInitialize) g_pJTCInitialize = std::make_unique<JTCInitialize>();
}

CJavaServer::~CJavaServer() {
    {
        const JTCAdoptCurrentThread thread;
        releaseOrb();
    }
    g_pJTCInitialize.reset();
}

CJavaServer& CJavaServer::getJavaServer() {
    const std::lock_guard lock(g_javaServerLock);
    if (!g_pJavaServer) g_pJavaServer.reset(new CJavaServer);
    return *g_pJavaServer;
}

bool CJavaServer::exists() {
    const std::lock_guard lock(g_javaServerLock);
    return g_pJavaServer != nullptr;
}

void CJavaServer::releaseJavaServer() {
    const std::lock_guard lock(g_javaServerLock);
    g_pJavaServer.reset();
}

void CJavaServer::releaseOrb() {
    const std::lock_guard lock(g_javaServerLock);
    m_orb = CORBA::ORB::_nil();
}

bool CJavaServer::startJavaServer(JavaServer_var& server, const ServantClass& servant) {
    CORBA::ORB_var orb = orb::initialize();
    const std::lock_guard lock(g_javaServerLock);
    m_orb = orb._retn();
    const orb::CallTimeout timeout(kControlCallTimeout);  // A server may be stopped without being dead.

    for (int retries = 0;; ++retries) {
        m_settings.readConfig();
        probeOtherServers(servant);
        removeLockFiles();
        if (const Contact old = reuse(server, servant); old >= Contact::Refused) return old == Contact::Serving;

        deleteFile(m_settings.iorFile);
        Tavlib301::SFileLock launchLock(lockFileBeside(m_settings.iorFile), 1, 1, true);
        if (launchLock.lock() == 0) {
            const auto ior = launch() ? waitForIor() : std::nullopt;
            return ior && connect(*ior, server, servant);
        }
        if (retries == kLockFileRetries) return false;
        Sleep(kOneSecond);
    }
}

/// How far the server gets with answering a ping and a request for the servant.
CJavaServer::Contact CJavaServer::contact(const std::string& ior, JavaServer_var& server,
                                          const ServantClass& servant) const noexcept {
    Contact outcome = Contact::NotReached;
    try {
        const CORBA::Object_var object = m_orb->string_to_object(ior.c_str());
        server = JavaServer::_narrow(object);
        if (CORBA::is_nil(server)) return outcome;
        server->ping();
        outcome = Contact::Reached;

        JavaServerErrorInfo_var error;
        server->initSession(orb::toWide(servant.implementation).c_str(), orb::toWide(servant.name).c_str(), error);
        return error->errCode == JavaServerErr_NoError ? Contact::Serving : Contact::Refused;
    } catch (...) {
        return outcome;
    }
}

/// Clears away the IOR files of servers that are gone, this process's own among them.
void CJavaServer::probeOtherServers(const ServantClass& servant) const {
    for (const std::u16string& file : iorFilesBeside(m_settings.iorFile)) {
        const IorContent ior = readIorFile(file);
        if (ior.state == Absent) continue;

        JavaServer_var server;
        if (ior.state == Present && contact(ior.text, server, servant) >= Contact::Refused) continue;
        // While the probe waited, the file's host may have launched a new server.
        if (readIorFile(file) == ior) deleteFile(file);
    }
}

void CJavaServer::removeLockFiles() const {
    for (const std::u16string& file : lockFilesBeside(m_settings.iorFile)) deleteFile(file);  // Held ones stay.
}

CJavaServer::Contact CJavaServer::reuse(JavaServer_var& server, const ServantClass& servant) const {
    const IorContent ior = readIorFile(m_settings.iorFile);
    return ior.state == Present ? contact(ior.text, server, servant) : Contact::NotReached;
}

bool CJavaServer::launch() const {
    const ServerCommand command = serverCommand(m_settings);
    kLog.detail(u"Command Line: " + command.logText);

    DWORD processId = 0;
    if (startProcess(command.arguments, processId) == ERROR_SUCCESS) return true;
    kLog.error(u"Failed to create java process");
    return false;
}

std::optional<std::string> CJavaServer::waitForIor() const {
    for (int waited = 0; waited < m_settings.startupTimeout; ++waited) {
        Sleep(kOneSecond);
        IorContent ior = readIorFile(m_settings.iorFile);
        if (ior.state == Absent) continue;
        if (ior.state == Present) return std::move(ior.text);

        deleteFile(m_settings.iorFile);
        kLog.error(ior.state == Empty ? u"Failed to start java server - invalid IOR file."
                                      : u"Failed to start java server - unable to read IOR file.");
        return std::nullopt;
    }
    kLog.error(u"Failed to start java server - cannot locate IOR file.");
    return std::nullopt;
}

bool CJavaServer::connect(const std::string& ior, JavaServer_var& server, const ServantClass& servant) const {
    bool reached = false;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        const Contact outcome = contact(ior, server, servant);
        if (outcome == Contact::Serving) return true;
        reached = reached || outcome != Contact::NotReached;
        Sleep(kOneSecond);
    }
    if (!reached) {
        deleteFile(m_settings.iorFile);
        kLog.error(u"Failed to create Java process");
    }
    return false;
}

}  // namespace hxlov
