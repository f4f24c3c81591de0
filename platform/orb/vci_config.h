// The hooks that configure the ORB, in the order in which they are called around CORBA_ORB_init.
//
// This ORB takes most of its settings as arguments, and only at a process's first initialisation. So
// the first hook has most of the work, and the others set what can be changed in a running ORB.
// Any thread may call them, as often as it likes.

#pragma once

#include <omniORB4/CORBA.h>

#include <map>
#include <string>

#include "tavlib/registry.h"

/// The ORB's options, each under its name without the "-ORB".
using CParamLineArgs = std::map<std::string, std::string>;

/// The machine's settings for the ORB. Its one value, TraceLevel, makes the ORB report on the standard
/// error stream: 1 for errors, 10 for connections, 25 for calls. Beyond 25 it would show what they carry.
struct ServerRegistryKey : Tavlib301::CompanyRegistry {
    explicit ServerRegistryKey(std::u16string_view subKey = {}) : CompanyRegistry(u"HNR") {
        if (!subKey.empty()) appendKey(subKey);
    }
};

namespace VCI_Config {

enum class ServerType {
    InProcess = 1,  ///< A guest in its host's process.
    Standalone,     ///< Has the process to itself, and no second thread yet.
};

/// Adds the limits and the threading models to `arguments`. An option that is already there holds.
void Initialize_BeforeORBInit(CParamLineArgs& arguments, const ServerRegistryKey& key, ServerType type);

/// Sets how much the ORB reports, before it opens any connection.
void Initialize_BeforeBOAInit(const ServerRegistryKey& key);

/// Lifts the time limits, so that a query takes as long as it needs. Only an orb::CallTimeout limits a call.
void Initialize_AfterORBBOAInit();

}  // namespace VCI_Config

/// The process's ORB, which the first call starts. It opens no port until an object is published.
CORBA::ORB_var CORBA_ORB_init(const CParamLineArgs& arguments);
