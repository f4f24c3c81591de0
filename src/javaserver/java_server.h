// The process's host of the server: it finds the one that this process started earlier, or launches one.
//
// It never ends a server. Starts take turns under a lock of their own, which comes after the module lock.

#pragma once

#include <optional>
#include <string>

#include "idl/VRAjavaserver.h"
#include "javaserver/server_settings.h"

namespace hxlov {

/// The servant that a server is asked for.
struct ServantClass {
    std::u16string_view implementation;
    std::u16string_view name;
};

class CJavaServer {
public:
    /// The one object, created on first use and alive until `releaseJavaServer`.
    static CJavaServer& getJavaServer();
    static bool exists();
    /// A server that was launched keeps running.
    static void releaseJavaServer();

    CJavaServer(const CJavaServer&) = delete;
    CJavaServer& operator=(const CJavaServer&) = delete;
    ~CJavaServer();

    /// Whether `server` now serves the servant. It is replaced by each reference that an IOR file
    /// yields, also when the start fails, so that the caller can still tell that server to stop.
    /// May block for the start-up time-out and some tens of seconds more.
    bool startJavaServer(VRAjavaserver::JavaServer_var& server, const ServantClass& servant);

    void releaseOrb();

    /// As of the last start.
    const ServerSettings& settings() const noexcept { return m_settings; }

private:
    /// In order: no answer to a ping; none to the request for the servant; a "no"; a "yes".
    enum class Contact { NotReached, Reached, Refused, Serving };

    CJavaServer();

    Contact contact(const std::string& ior, VRAjavaserver::JavaServer_var& server,
                    const ServantClass& servant) const noexcept;
    void probeOtherServers(const ServantClass& servant) const;
    void removeLockFiles() const;
    Contact reuse(VRAjavaserver::JavaServer_var& server, const ServantClass& servant) const;
    bool launch() const;
    std::optional<std::string> waitForIor() const;
    bool connect(const std::string& ior, VRAjavaserver::JavaServer_var& server, const ServantClass& servant) const;

    ServerSettings m_settings;
    CORBA::ORB_var m_orb;
};

}  // namespace hxlov
