// A data source's side of its dealings with the servant: it opens the session when there is none, tries again when the
// server has gone, and closes its sessions at the end.
//
// It belongs to one data source, and is used by one thread at a time.

#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "datasource/servant_session.h"

namespace hxlov {

/// What is logged when a session cannot be opened.
struct OpeningTexts {
    std::u16string_view noServant;
    std::u16string_view refused;
};

/// What a method logs for each kind of exception that ends an attempt. An empty text is not logged.
struct AttemptTexts {
    std::u16string_view comError{};
    std::u16string_view everyCommFailure{};
    std::u16string_view lastCommFailure{};
    std::u16string_view systemException{};
    std::u16string_view corbaException{};
    std::u16string_view anythingElse{};
    bool assertsOnAnythingElse = true;
};

class ServantClient {
public:
    /// The whole of a COM method that reaches the servant. When `attempt` finds the server gone, the session is
    /// forgotten and it runs again, three times in all. Any other exception becomes the result at once.
    HRESULT withAttempts(const AttemptTexts& texts, const std::invocable auto& attempt) noexcept {
        return runAttempts(texts, std::cref(attempt));  // By reference, since a copy might need memory.
    }

    /// Starts the server if need be, and opens a session. Only a success replaces the present one, which is then
    /// closed, unless a cursor still reads from it.
    std::shared_ptr<ServantSession> openSession(std::u16string_view token, std::u16string_view reportInstanceCuid,
                                                const OpeningTexts& texts);

    /// The session, if there is one on the present server; otherwise as openSession.
    std::shared_ptr<ServantSession> session(std::u16string_view token, std::u16string_view reportInstanceCuid,
                                            const OpeningTexts& texts);

    /// For the data source's final release. A failure is only logged, or left as error information.
    void closeSessions() noexcept;

private:
    HRESULT runAttempts(const AttemptTexts& texts, const std::function<HRESULT()>& attempt) noexcept;
    void close(ServantSession& session, const AttemptTexts& texts) const noexcept;

    std::shared_ptr<ServantSession> m_session;
    /// Earlier sessions that were kept open for a cursor.
    std::vector<std::shared_ptr<ServantSession>> m_replaced;
    /// The server last asked for a session: the one to blame for a communication failure.
    ServerId m_server = ServerId::None;
};

}  // namespace hxlov
