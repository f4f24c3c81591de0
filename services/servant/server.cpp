#include "servant/server.h"

#include <string>
#include <string_view>

namespace hxlov::servant {
namespace {

constexpr std::wstring_view kImplementationClass = L"com.torlenic.hxlovServant.VRAhxlovImpl";

}  // namespace

Server::Server(Lifetime& lifetime, std::function<void()> onShutdown)
    : m_lifetime(lifetime), m_onShutdown(std::move(onShutdown)) {}

// The one servant is there from the start, so asking for it again disturbs none of its sessions.
CORBA::ULong Server::initSession(const CORBA::WChar* implementationClass, const CORBA::WChar*,
                                 VRAjavaserver::JavaServerErrorInfo_out error) {
    VRAjavaserver::JavaServerErrorInfo_var answer = new VRAjavaserver::JavaServerErrorInfo();
    if (implementationClass != kImplementationClass) {
        answer->errCode = VRAjavaserver::JavaServerErr_CannotInstantiateImpl;
        answer->errmsg = (std::wstring(L"No such class: ") + implementationClass).c_str();
    }
    error = answer._retn();
    return error->errCode;
}

void Server::shutdownServer() { m_onShutdown(); }

// Every operation passes through here, from before its request is read until its reply is sent.
CORBA::Boolean Server::_dispatch(omniCallHandle& call) {
    const Lifetime::Call underWay(m_lifetime);
    return JavaServer::_dispatch(call);
}

}  // namespace hxlov::servant
