// The process's ORB, set up alike at both ends of the wire.
//
// A process has one ORB, and the first call of `initialize` fixes its settings. A client never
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

/// How objects are served, should the process publish any.
struct Listener {
    std::uint16_t port = 0;  ///< On the loopback interface; 0 lets the system choose.
    unsigned threads = 100;  ///< Calls beyond this many at once wait their turn.
};

/// All of the set-up, in one step: this ORB takes its settings and its threading model at once, and a
/// client needs no object adapter, so nothing is left for VCI_Config hooks to do before or after.
CORBA::ORB_var initialize(const Listener& listener = {});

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
