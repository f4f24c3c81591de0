// A JavaServer inside the test's own process, which records its calls and answers as the test says.
//
//     ScriptedServer server(world.iorFile());  // The host finds it there, and launches nothing.
//     server.on("createRowsets", {.result = 4097});
//     server.on("getNextRowset", [](const Call&) -> Reply { throw CORBA::COMM_FAILURE(); });
//
// Calls cross a real socket, and arrive on the ORB's threads. Destroying the server looks to its
// clients like the death of a process; another one at the same path, like its successor.

#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "idl/VRAjavaserver.h"
#include "orb/orb.h"

namespace hxlov::test {

/// One call, with the arguments that its operation has. Octet sequences are held as strings.
struct Call {
    std::string operation;
    CORBA::Long session = 0;
    std::vector<std::u16string> texts{};
    std::vector<std::string> groupPaths{};
    std::string payload{};
    CORBA::Long maximum = 0;
};

/// One answer; an operation sends the members that it has. The default is a success.
struct Reply {
    CORBA::Long result = 0;
    CORBA::Long errCode = 0;
    std::u16string errmsg{};
    std::string payload{};
    bool more = false;
    /// From initializationEx. Left at 0, it is a number that no scripted server has given out before.
    CORBA::Long session = 0;
};

/// Publishes any servant of this process so that calls to it cross a socket all the same.
class SocketPublication {
public:
    explicit SocketPublication(PortableServer::Servant servant);

    const std::string& ior() const { return m_ior; }

private:
    orb::Publication m_publication;
    std::string m_ior;
};

/// A reference to the JavaServer that `ior` names.
VRAjavaserver::JavaServer_var connectTo(const std::string& ior);

/// Scripts ping, initSession, shutdownServer and the operations from initializationEx to terminationEx.
class ScriptedServer {
public:
    using Handler = std::function<Reply(const Call&)>;

    ScriptedServer();
    /// Also writes the server's reference to `iorFile`, where it stays.
    explicit ScriptedServer(const std::filesystem::path& iorFile);
    ~ScriptedServer();

    const std::string& ior() const { return m_publication.ior(); }

    /// A handler may block, and may throw a CORBA system exception.
    void on(const std::string& operation, std::invocable<const Call&> auto handler) {
        setHandler(operation, std::move(handler));
    }
    void on(const std::string& operation, const Reply& reply);

    /// The calls so far, in order of arrival: those of one operation, or the names of all.
    std::vector<Call> calls(const std::string& operation) const;
    std::vector<std::string> operations() const;
    void forgetCalls();

private:
    class Servant;

    void setHandler(const std::string& operation, Handler handler);

    PortableServer::Servant_var<Servant> m_servant;
    SocketPublication m_publication;
};

}  // namespace hxlov::test
