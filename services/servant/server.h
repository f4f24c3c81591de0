// The one object that the server process serves. The ORB calls it on many threads at once.

#pragma once

#include <functional>

#include "idl/VRAjavaserver.h"
#include "servant/batch_operations.h"
#include "servant/driver_operations.h"
#include "servant/lifetime.h"
#include "servant/list_operations.h"

namespace hxlov::servant {

class Server final : public POA_VRAjavaserver::JavaServer,
                     public ListOperations,
                     public BatchOperations,
                     public DriverOperations {
public:
    /// Every call is reported to `lifetime`. `onShutdown` runs before `shutdownServer` is answered.
    Server(Lifetime& lifetime, std::function<void()> onShutdown);

    void ping() override {}
    CORBA::ULong initSession(const CORBA::WChar* implementationClass, const CORBA::WChar* servantName,
                             VRAjavaserver::JavaServerErrorInfo_out error) override;
    void shutdownServer() override;

private:
    CORBA::Boolean _dispatch(omniCallHandle& call) override;

    Lifetime& m_lifetime;
    std::function<void()> m_onShutdown;
};

}  // namespace hxlov::servant
