// One client's use of one list: its answers, its report and its current request.
//
// One thread at a time uses it. Arguments and results are payloads, and failures are thrown. Only
// `createRowsets` logs on to the database; the connection then stays for as long as it works and the logon is the same.

#pragma once

#include <exception>
#include <map>
#include <optional>
#include <span>

#include "servant/read_ahead.h"
#include "servant/stored_list.h"

namespace hxlov::servant {

class Session {
public:
    Session(StoredList list, Stragglers& stragglers);

    /// A client opens each request with this.
    const std::string& database();

    /// All logons; but once, right after a refusal, just the one that was refused.
    std::string logons();
    /// An answer for a logon that the list does not have changes nothing.
    void answerLogons(std::string_view payload);

    /// All open parameters; but once, right after a refusal of values, just those whose values were refused.
    std::string parameters();
    /// A parameter without values is open again. One that is not the client's to answer is a failure.
    void answerParameters(std::string_view payload);

    /// For later requests; 0 or less is no limit.
    void setMaximumRecords(LONG maximum) { m_maxRecords = std::max(maximum, 0); }

    /// Ends the previous request. Throws kLogonFailed or kParameterValuesMissing when it needs answers, and
    /// kServantParametersMissing when it refuses the values of parameters, which are then without any.
    void createRowsets(std::span<const std::string_view> groupPaths, std::string_view metaData);
    /// Once the request has failed, it throws that failure every time.
    Rowset nextRowset();

private:
    struct Parameter {
        CComPtr<IOHXParameterField> field;
        CComPtr<IOHXValues> values{};  ///< Null until it is answered.
    };

    void forgetRefusals() noexcept;
    void applyParameterValues();
    void endRequest() noexcept;
    [[noreturn]] void failRequest();

    StoredList m_list;
    Stragglers& m_stragglers;

    // Every request asks for these, so they are serialised once.
    std::string m_database;
    std::string m_logons;
    std::string m_parameters;

    CComPtr<IOHXTable> m_refusedTable;
    CComPtr<IOHXFields> m_refusedParameters;
    std::map<std::u16string, Parameter, std::less<>> m_openParameters;
    LONG m_maxRecords = 0;

    CComPtr<IReportDocument> m_report;
    std::optional<ReadAhead> m_request;
    std::exception_ptr m_failure;
};

}  // namespace hxlov::servant
