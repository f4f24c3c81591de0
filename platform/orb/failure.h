// What an exception out of a remote call means to its caller.
//
// Callers do not name the ORB's exception classes, since several of them mean that the server is
// gone. They catch everything, and ask:
//
//     } catch (...) {
//         if (orb::currentFailure() == orb::Failure::CORBA_COMM_FAILURE) ...

#pragma once

#include <string>
#include <string_view>

namespace hxlov::orb {

enum class Failure {
    CORBA_COMM_FAILURE,     ///< The server is gone: it died in mid-call, is ending, refuses, or another has its port.
    CORBA_SystemException,  ///< The call failed in the ORB or in the server, or it timed out.
    CORBA_Exception,        ///< Any other exception of the ORB.
    Other,                  ///< Not the ORB's.
};

/// Sorts the exception being handled. Only for use inside a catch clause.
Failure currentFailure() noexcept;

/// The reason text of the system exception being handled; empty for any other. Only inside a catch clause.
std::u16string currentFailureReason();

/// The word by which log records name a failure: "caught <name> exception".
constexpr std::u16string_view nameOf(Failure failure) noexcept {
    switch (failure) {
        case Failure::CORBA_COMM_FAILURE: return u"CORBA_COMM_FAILURE";
        case Failure::CORBA_SystemException: return u"CORBA_SystemException";
        case Failure::CORBA_Exception: return u"CORBA_Exception";
        case Failure::Other: break;
    }
    return u"...";
}

}  // namespace hxlov::orb
