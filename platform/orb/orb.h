// The process's ORB, set up alike at both ends of the wire.
//
// A process has one ORB, and its first initialisation fixes most of its settings. A client never
// destroys it: it only lets go of its reference, so references to objects stay safe to use and to
// release from any thread for as long as the process lives. Only a `Publication` opens a port.
//
// The ORB makes the whole process ignore SIGPIPE.

#pragma once

#include <omniORB4/CORBA.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace hxlov::orb {

/// The largest request or reply. To the caller, a larger one looks like a server that died.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} << 20;

/// How a server's objects are served.
struct Listener {
    std::string endPoint() const;

    std::uint16_t port = 0;  ///< On the loopback interface; 0 lets the system choose.
    unsigned threads = 100;  ///< Calls beyond this many at once wait their turn.
};

/// The steps of vci_config.h in one call, for a guest in its host's process.
CORBA::ORB_var initialize();
/// The same for a server's own process, before it has a second thread.
CORBA::ORB_var initializeServer(const Listener& listener);

/// Serves an object under a random key, so that only a reader of its reference can call it.
class Publication {
public:
    /// Takes a reference to `servant`, and opens the port if this is the process's first object.
    Publication(CORBA::ORB_ptr orb, PortableServer::Servant servant);
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;
    /// Refuses further calls. The servant is released when those under way have ended.
    ~Publication();

    /// The stringified reference: "IOR:...".
    const std::string& ior() const noexcept { return m_ior; }

private:
    PortableServer::POA_var m_adapter;
    PortableServer::ObjectId_var m_key;
    std::string m_ior;
};

}  // namespace hxlov::orb
