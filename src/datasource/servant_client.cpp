/*
 * Runs a data source's calls to the servant, repeats those that lose the server, and looks after
 * the sessions they use. A communication failure marks the server last asked as invalid and drops
 * the session, so that the next attempt has to open a new one. A replaced session that someone
 * else still holds waits in a list, until a later opening finds it unused or the final release
 * closes it. Exceptions are logged by kind, with the texts that the calling method supplies.
 */
#include "datasource/servant_client.h"

#include "com/error.h"
#include "diagnostics/log_source.h"
#include "orb/failure.h"
#include "orb/threads.h"
#include "state/module_state.h"
#include "tavlib/assertion.h"

namespace hxlov {
namespace {

constexpr LogSource kLog{"VELOVDataSource"};

constexpr int kAttempts = 3;

constexpr AttemptTexts kFinalRelease{
    .everyCommFailure = u"CVELOVDataSource::FinalRelease() caught CORBA_COMM_FAILURE exception",
    .systemException = u"CVELOVDataSource::FinalRelease() caught CORBA_SystemException exception",
    .corbaException = u"CVELOVDataSource::FinalRelease() caught CORBA_Exception exception",
    .anythingElse = u"CVELOVDataSource::FinalRelease() caught ... exception",
};

constexpr std::u16string_view kNotClosed = u"terminationEx@CreateDocumentWithInfo:Fail to close the replaced session";
constexpr AttemptTexts kCloseReplaced{
    .everyCommFailure = kNotClosed,
    .systemException = kNotClosed,
    .corbaException = kNotClosed,
    .anythingElse = kNotClosed,
};

void logIfAny(std::u16string_view text) noexcept {
    if (!text.empty()) kLog.error(text);
}

/// Inside a catch clause: logs the exception.
void logException(const AttemptTexts& texts) noexcept {
    switch (orb::currentFailure()) {
        case orb::Failure::CORBA_COMM_FAILURE: return logIfAny(texts.everyCommFailure);
        case orb::Failure::CORBA_SystemException: return logIfAny(texts.systemException);
        case orb::Failure::CORBA_Exception: return logIfAny(texts.corbaException);
        case orb::Failure::Other: break;
    }
    // Throws the exception in hand again to sort it by type, which works only while a catch clause
    // is handling it. Refusal derives from _com_error, so its clause has to come first, or a
    // refusal would be logged again.
    try {
        throw;
    } catch (const Refusal&) {
        // Whatever there is to log has been logged where it arose.
    } catch (const _com_error&) {
        logIfAny(texts.comError);
    } catch (const std::bad_alloc&) {
        logIfAny(texts.comError);
    } catch (...) {
        logIfAny(texts.anythingElse);
        if (texts.assertsOnAnythingElse && Tavlib301::ShouldAssert("VELOVDataSource")) {
            Tavlib301::SAssert("VELOVDataSource", __LINE__, "0");
        }
    }
}

}  // namespace

// An HRESULT that `attempt` returns, even a failure, ends the loop; only a thrown communication
// failure leads to another run. So `attempt` must be fit to start again from its beginning.
HRESULT ServantClient::runAttempts(const AttemptTexts& texts, const std::function<HRESULT()>& attempt) noexcept {
    for (int attempts = 1;; ++attempts) {
        try {
            // Inside the try, so that an exception from adopting the thread is turned into a
            // result as well.
            const JTCAdoptCurrentThread thread;
            return attempt();
        } catch (...) {
            logException(texts);
            const orb::Failure failure = orb::currentFailure();
            if (failure == orb::Failure::CORBA_SystemException) return reportSystemException();
            if (failure != orb::Failure::CORBA_COMM_FAILURE) return caughtToHResult();
        }
        markServantInvalid(m_server);
        // Dropped without being closed, since its server counts as gone. A cursor that shares the
        // session keeps its own reference.
        m_session.reset();
        // By the third failure the server has been marked and the session dropped too, so a later
        // method starts afresh.
        if (attempts == kAttempts) {
            logIfAny(texts.lastCommFailure);
            return undescribed(E_UNEXPECTED);
        }
    }
}

std::shared_ptr<ServantSession> ServantClient::openSession(std::u16string_view token,
                                                           std::u16string_view reportInstanceCuid,
                                                           const OpeningTexts& texts) {
    throwIfFailed(startJavaServer());
    const ServantReference servant = currentServant();
    if (!servant) kLog.fail(E_POINTER, texts.noServant);

    // Set before the session is opened, so that a communication failure during the opening is
    // blamed on this server and not on the one used before.
    m_server = servant.server();
    m_replaced.reserve(m_replaced.size() + 1);  // Once the new session is open, nothing may fail.
    auto opened = std::make_shared<ServantSession>(servant, token, reportInstanceCuid, texts.refused);
    if (m_session) m_replaced.push_back(std::move(m_session));
    m_session = std::move(opened);

    // Each may hold a connection to its database, which would otherwise stay for as long as the server runs.
    std::erase_if(m_replaced, [&](const auto& replaced) {
        // A count of 1 means that only this list holds the session. While a cursor shares it the
        // count is at least 2, and the session stays for a later opening to look at. The lambda
        // takes its element by reference, because a copy would raise the count.
        const bool unused = replaced.use_count() == 1;
        // The predicate may close a session, and relies on std::erase_if applying it exactly once
        // to each element.
        if (unused) close(*replaced, kCloseReplaced);
        return unused;
    });
    return m_session;
}

std::shared_ptr<ServantSession> ServantClient::session(std::u16string_view token,
                                                       std::u16string_view reportInstanceCuid,
                                                       const OpeningTexts& texts) {
    // A session on a server that has been replaced is not reused; openSession retires it once the
    // new one is open.
    if (m_session && m_session->isOnPresentServer()) return m_session;
    return openSession(token, reportInstanceCuid, texts);
}

void ServantClient::closeSessions() noexcept {
    // Here a cursor's share does not keep a session open: after `terminate` its next fetch fails
    // with E_UNEXPECTED.
    for (const auto& replaced : m_replaced) close(*replaced, kFinalRelease);
    if (m_session) close(*m_session, kFinalRelease);
}

void ServantClient::close(ServantSession& session, const AttemptTexts& texts) const noexcept {
    try {
        // Held from the check of the present server inside `terminate` to the end of its call, so
        // that no other holder of this lock can act in between.
        const std::lock_guard lock(g_moduleLock);
        session.terminate();
    } catch (const _com_error& error) {
        // The servant's refusal to terminate arrives here too, since Refusal is a _com_error, and
        // so does not reach logException.
        comErrorToHResult(error);
    } catch (...) {
        if (orb::currentFailure() == orb::Failure::CORBA_COMM_FAILURE) markServantInvalid(m_server);
        logException(texts);
    }
}

}  // namespace hxlov
