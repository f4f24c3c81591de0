#include "orb/failure.h"

#include <omniORB4/CORBA.h>

#include "win32/text.h"

namespace hxlov::orb {

Failure currentFailure() noexcept {
    try {
        throw;
    } catch (const CORBA::COMM_FAILURE&) {
        return Failure::CORBA_COMM_FAILURE;
    } catch (const CORBA::TRANSIENT&) {
        return Failure::CORBA_COMM_FAILURE;
    } catch (const CORBA::OBJECT_NOT_EXIST&) {
        return Failure::CORBA_COMM_FAILURE;
    } catch (const CORBA::OBJ_ADAPTER&) {  // The last word of a server that is shutting down.
        return Failure::CORBA_COMM_FAILURE;
    } catch (const CORBA::SystemException&) {
        return Failure::CORBA_SystemException;
    } catch (const CORBA::Exception&) {
        return Failure::CORBA_Exception;
    } catch (...) {
        return Failure::Other;
    }
}

std::u16string currentFailureReason() {
    try {
        throw;
    } catch (const CORBA::SystemException& exception) {
        const char* detail = exception.NP_minorString();  // Begins with the exception's name.
        return toUtf16(detail ? detail : exception._name());
    } catch (...) {
        return {};
    }
}

}  // namespace hxlov::orb
