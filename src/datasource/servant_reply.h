// The outcome of one servant operation, and the one way in which a failed one is reported.

#pragma once

#include <concepts>
#include <string_view>

#include "com/error.h"
#include "idl/VRAhxlov.h"

namespace hxlov {

/// What one of the servant's error codes means to a COM client.
HRESULT errCodeToHResult(CORBA::Long errCode) noexcept;

/// A failure that is an answer, the servant's or the missing-information handler's, and no mishap of the method that
/// asked. It ends that method like any COM error, but is not logged as a caught exception.
struct Refusal : _com_error {
    explicit Refusal(const _com_error& error) noexcept : _com_error(error) {}
};

/// Runs `body`, and makes a Refusal of any COM error that it throws.
auto asRefusal(std::invocable auto body) {
    try {
        return body();
    } catch (const _com_error& error) {
        throw Refusal(error);
    }
}

/// How the failure of an operation is reported.
struct FailureReport {
    /// Opens the error's description, which goes on with a blank and the servant's message.
    std::u16string_view function;
    /// Logged, unless it is empty.
    std::u16string_view logText{};
    /// Otherwise the result is E_FAIL, whatever the servant's code.
    bool mapsErrCode = true;
};

class ServantReply {
public:
    /// Runs `operation`, which hands its argument to the servant as the error record. The ORB delivers that record
    /// with every reply.
    explicit ServantReply(const std::invocable<VRAhxlov::ErrorInfo_out> auto& operation) {
        m_result = operation(m_error.out());
    }

    CORBA::Long result() const noexcept { return m_result; }
    /// The code in the error record.
    CORBA::Long errCode() const noexcept { return m_error->errCode; }

    /// Throws a negative result as a Refusal, with the servant's message as error information.
    void check(const FailureReport& report) const;

    /// Puts the servant's message on the thread as error information. Gives `hr`, or the failure of the attempt.
    HRESULT describe(HRESULT hr, std::u16string_view function) const;

private:
    VRAhxlov::ErrorInfo_var m_error;
    CORBA::Long m_result = 0;
};

/// Inside a catch clause for a system exception of the ORB: E_FAIL, with its reason as error information.
HRESULT reportSystemException() noexcept;

}  // namespace hxlov
