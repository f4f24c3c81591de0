// The process-wide connection through which every data source reaches the list-of-values servant.
//
// Any thread may call anything here. Only bringing a server up and shutting it down take the module
// lock; while the server is believed alive, nothing waits for that lock.

#pragma once

#include <chrono>
#include <cstdint>

#include "idl/VRAhxlov.h"
#include "win32/types.h"

namespace hxlov {

/// The name under which the module asks for the servant, and for each of its sessions.
inline constexpr char16_t kServantName[] = u"hxlov";

/// How long a call that does no real work may take (orb::CallTimeout). Queries have no limit.
inline constexpr std::chrono::seconds kControlCallTimeout{3};

/// Tells one server process from the next. Connecting again to the same process keeps its id.
/// A session belongs to the server that opened it, so whoever keeps a session id keeps this too.
enum class ServerId : std::uint64_t { None = 0 };

/// A counted reference to one server: it stays usable whatever becomes of the connection.
class ServantReference {
public:
    ServantReference() = default;
    ServantReference(VRAhxlov::hxlov_ptr servant, ServerId server)
        : m_servant(VRAhxlov::hxlov::_duplicate(servant)), m_server(server) {}

    explicit operator bool() const noexcept { return m_server != ServerId::None; }
    VRAhxlov::hxlov_ptr operator->() const noexcept { return m_servant.in(); }
    ServerId server() const noexcept { return m_server; }

private:
    VRAhxlov::hxlov_var m_servant;
    ServerId m_server = ServerId::None;
};

/// Makes sure of a server that is believed alive: the present one, the one in this process's IOR
/// file, or a new one. A failure is logged, and is E_FAIL with error information.
HRESULT startJavaServer();

/// The present server, believed alive or not. Empty before the first start and after the shutdown.
ServantReference currentServant();

/// Reports a communication failure, so that the next start looks for a server again. A report about
/// a server that has since been replaced changes nothing.
void markServantInvalid(ServerId failed) noexcept;

/// Tells the server to stop, and lets go of it. Does nothing unless a start has been tried.
void shutDownServantConnection() noexcept;

}  // namespace hxlov
