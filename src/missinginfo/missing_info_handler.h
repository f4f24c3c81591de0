// MissingInfoHandler turns what a data source lacks, a logon or the value of a parameter, into prompt groups for the
// client, keeps the client's answers, and applies them on the next attempt.
//
// A group is known by its name alone. The two methods that a client reaches give result codes; the others throw.
// A handler belongs to one data source, and is used by one thread at a time.

#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "hxlov/report.h"

namespace hxlov {

class MissingInfoHandler {
public:
    /// `locale` is the language of the logon prompts' descriptions.
    explicit MissingInfoHandler(LCID locale) noexcept : m_localeId(locale) {}

    /// The locale given at construction, which nothing changes.
    LCID localeId() const noexcept { return m_localeId; }

    /// Hands out the pending collection itself; nothing, when no group was ever asked for. `*groups` must be null.
    HRESULT GetMissingInfo(IPromptGroups** groups) noexcept;
    /// Stores the groups as answers; they are no longer pending. `answers` may be the pending collection.
    HRESULT SetMissingInfo(IPromptGroups* answers) noexcept;

    /// Asks for the connection's logon, and forgets an earlier answer for it.
    void addLogonPromptGroup(IOHXConnectionInfo* connection);
    /// Writes the answered logon into `connection`, and gives the connection to use: that one or, for the query
    /// engine's driver, the one inside it. Null when there is no answer.
    CComPtr<IOHXConnectionInfo> resolveConnectionInfo(IOHXConnectionInfo* connection);
    /// A new connection for each answered logon; null when there is none.
    CComPtr<IOHXConnectionInfos> buildConnectionInfos();

    /// Asks for each of the parameters that is not pending yet.
    void addParameterPromptGroups(IOHXFields* fields);

    // An answer that cannot be converted or whose values are refused makes the next two throw, and is dropped. From
    // then on they hand on an empty list for its parameter, which takes back any earlier value, so that the parameter
    // is asked for again. Any other failure is thrown, and keeps the answer.

    /// Gives the answered parameters their values through `controller`, which may be null.
    void applyParameterAnswers(IParameterController* controller, IOHXFields* fields);
    /// Sets the CurrentValues of the answered parameters, and gives those; null when there is none.
    CComPtr<IOHXFields> getResolvedParameters(IOHXFields* fields);
    /// Drops the answers for these parameters in the same way: for those that prove unusable only later.
    void dropParameterAnswers(IOHXFields* fields);

    /// A new field for each answered parameter; null when there is none.
    CComPtr<IOHXFields> buildParameterFields();

private:
    /// Offers a parameter its values, and gives the result of the offer. A failure of any other step is thrown.
    using ParameterReceiver = std::function<HRESULT(IOHXField* field, IOHXValues* values)>;

    void mergeAnsweredGroups(std::vector<CComPtr<IPromptGroup>> answers);
    std::vector<CComPtr<IPromptGroup>> answeredGroupsStartingWith(std::u16string_view prefix) const;
    void handOnParameterAnswers(IOHXFields* fields, const ParameterReceiver& receive);
    void dropAnswer(const CComBSTR& groupName);
    IValueConverter& converter();

    CComPtr<IPromptGroups> m_pendingGroups;   ///< Null until the first question.
    CComPtr<IPromptGroups> m_answeredGroups;  ///< Null until the first answer.
    std::set<std::u16string, std::less<>>
        m_droppedAnswers;  ///< The names of parameter groups whose answer could not be used.
    CComPtr<IValueConverter> m_converter;
    LCID m_localeId;
};

}  // namespace hxlov
