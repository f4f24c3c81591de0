#include "orb/orb.h"

#include <unistd.h>

#include <system_error>

namespace hxlov::orb {
namespace {

PortableServer::ObjectId_var randomKey() {
    constexpr CORBA::ULong kKeyBytes = 24;
    PortableServer::ObjectId_var key = new PortableServer::ObjectId;
    key->length(kKeyBytes);
    if (getentropy(key->get_buffer(), kKeyBytes) != 0) throw std::system_error(errno, std::generic_category());
    key[0] = 'K';  // The ORB would take some first bytes for the start of an adapter's name.
    return key;
}

/// The adapter whose object keys are exactly the ids that it is given.
PortableServer::POA_var plainKeyAdapter(CORBA::ORB_ptr orb) {
    const CORBA::Object_var adapter = orb->resolve_initial_references("omniINSPOA");
    return PortableServer::POA::_narrow(adapter);
}

}  // namespace

CORBA::ORB_var initialize(const Listener& listener) {
    const std::string messageBytes = std::to_string(kMaxMessageBytes);
    const std::string endPoint = "giop:tcp:127.0.0.1:" + (listener.port ? std::to_string(listener.port) : "");
    const std::string threads = std::to_string(listener.threads);
    const char* options[][2] = {
        {"giopMaxMsgSize", messageBytes.c_str()},
        {"traceLevel", "0"},  // The standard error stream is the host's.

        // Each call under way has a connection to itself. With few, a ping would queue behind queries.
        {"maxGIOPConnectionPerServer", "1024"},
        {"supportPerThreadTimeOut", "1"},
        {"clientCallTimeOutPeriod", "0"},

        {"endPoint", endPoint.c_str()},
        {"threadPerConnectionPolicy", "0"},
        {"maxServerThreadPoolSize", threads.c_str()},
        {nullptr, nullptr},
    };
    int argumentCount = 0;
    return CORBA::ORB_init(argumentCount, nullptr, "", options);
}

Publication::Publication(CORBA::ORB_ptr orb, PortableServer::Servant servant)
    : m_adapter(plainKeyAdapter(orb)), m_key(randomKey()) {
    const PortableServer::POAManager_var manager = m_adapter->the_POAManager();
    manager->activate();

    const CORBA::Object_var object = m_adapter->create_reference_with_id(m_key, servant->_mostDerivedRepoId());
    const CORBA::String_var ior = orb->object_to_string(object);
    m_ior = ior.in();
    m_adapter->activate_object_with_id(m_key, servant);
}

Publication::~Publication() {
    try {
        m_adapter->deactivate_object(m_key);
    } catch (...) {
        // The ORB has been shut down, which withdraws every object.
    }
}

}  // namespace hxlov::orb
