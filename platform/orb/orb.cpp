#include "orb/orb.h"

#include <unistd.h>

#include <system_error>

#include "orb/vci_config.h"

namespace hxlov::orb {
namespace {

using VCI_Config::ServerType;

CORBA::ORB_var configureAndStart(CParamLineArgs arguments, ServerType type) {
    const ServerRegistryKey key;
    VCI_Config::Initialize_BeforeORBInit(arguments, key, type);
    CORBA::ORB_var orb = CORBA_ORB_init(arguments);
    VCI_Config::Initialize_BeforeBOAInit(key);
    VCI_Config::Initialize_AfterORBBOAInit();
    return orb;
}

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

std::string Listener::endPoint() const { return "giop:tcp:127.0.0.1:" + (port ? std::to_string(port) : ""); }

CORBA::ORB_var initialize() { return configureAndStart({}, ServerType::InProcess); }

CORBA::ORB_var initializeServer(const Listener& listener) {
    return configureAndStart(
        {{"endPoint", listener.endPoint()}, {"maxServerThreadPoolSize", std::to_string(listener.threads)}},
        ServerType::Standalone);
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
