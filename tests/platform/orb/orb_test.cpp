/*
 * Calls a scripted server through CORBA references and checks what the client makes of its
 * replies, failures, delays and traces. Most tests give ScriptedServer a reply or a handler for an
 * operation, connect to its ior and make the call. They then compare the data that arrived, or the
 * Failure that failureOf reports.
 */
#include "orb/orb.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <optional>
#include <thread>

#include "orb/failure.h"
#include "orb/threads.h"
#include "orb/wide_string.h"
#include "server_support/scripted_server.h"
#include "server_support/server_world.h"
#include "support/registry.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

using namespace std::chrono_literals;
using orb::Failure;

// Gives the kind of failure that action ended with, or nullopt if it returned. currentFailure
// looks at the exception being handled, so it has to be called inside the catch block.
std::optional<Failure> failureOf(const std::function<void()>& action) {
    try {
        action();
        return std::nullopt;
    } catch (...) {
        return orb::currentFailure();
    }
}

TEST(Orb, TextCrossesTheWireUnchanged) {
    // The last character takes two UTF-16 units, and both have to arrive in both directions.
    const std::u16string text = u"Gr\u00fc\u00dfe \u4e16\U0001F600";
    ScriptedServer server;
    server.on("initializationEx", {.errmsg = text});

    CORBA::Long session = 0;
    VRAhxlov::ErrorInfo_var error;
    // textOf turns the null pointer into empty text, which the server sees as its second argument.
    connectTo(server.ior())
        ->initializationEx(orb::toWide(text).c_str(), orb::toWide(textOf(nullptr)).c_str(), L"x", session, error);

    EXPECT_EQ(server.calls("initializationEx").at(0).texts, (std::vector<std::u16string>{text, u"", u"x"}));
    EXPECT_EQ(orb::fromWide(error->errmsg), text);
}

TEST(Orb, CarriesAReplyOfManyMegabytes) {
    ScriptedServer server;
    // 20 << 20 is 20,971,520 bytes; a lower limit on message size at either end would make the
    // call fail.
    server.on("getDbSchema", {.payload = std::string(20 << 20, 'x')});

    VRAhxlov::SeqOctet_var payload;
    VRAhxlov::ErrorInfo_var error;
    connectTo(server.ior())->getDbSchema(1, payload, error);
    EXPECT_EQ(payload->length(), 20U << 20);
}

TEST(Orb, EveryWayOfBeingGoneIsACommunicationFailure) {
    const auto refusing = [] {
        // The reference names no type, so _narrow has to ask the server, and that question is what
        // fails.
        const CORBA::Object_var object = orb::initialize()->string_to_object("corbaloc::127.0.0.1:1/nobody");
        const VRAjavaserver::JavaServer_var server = VRAjavaserver::JavaServer::_narrow(object);
    };
    // The temporary server ends with this statement, which leaves a valid reference to a server
    // that is gone.
    const auto withdrawn = connectTo(ScriptedServer().ior());

    EXPECT_EQ(failureOf(refusing), Failure::CORBA_COMM_FAILURE);
    EXPECT_EQ(failureOf([&] { withdrawn->ping(); }), Failure::CORBA_COMM_FAILURE);
    EXPECT_EQ(failureOf([] { throw CORBA::COMM_FAILURE(); }), Failure::CORBA_COMM_FAILURE);
    EXPECT_EQ(failureOf([] { throw CORBA::ORB::InvalidName(); }), Failure::CORBA_Exception);
    EXPECT_EQ(failureOf([] { throw std::bad_alloc(); }), Failure::Other);
}

TEST(Orb, AServerThatHasAlreadyEndedItsAdapterIsGone) {
    ScriptedServer server;
    // OBJ_ADAPTER is a system exception too, but has to be reported as a lost connection and not
    // as CORBA_SystemException.
    server.on("ping", [](const Call&) -> Reply { throw CORBA::OBJ_ADAPTER(); });
    EXPECT_EQ(failureOf([&] { connectTo(server.ior())->ping(); }), Failure::CORBA_COMM_FAILURE);
}

TEST(Orb, ASystemExceptionOfTheServerComesWithAReason) {
    ScriptedServer server;
    server.on("ping", [](const Call&) -> Reply { throw CORBA::NO_PERMISSION(); });
    try {
        connectTo(server.ior())->ping();
        ADD_FAILURE();
    } catch (...) {
        EXPECT_EQ(orb::currentFailure(), Failure::CORBA_SystemException);
        EXPECT_EQ(orb::currentFailureReason(), u"NO_PERMISSION");
    }
}

TEST(Orb, ATimeOutBindsOnlyItsThreadAndItsScope) {
    ScriptedServer server;
    server.on("ping", [](const Call&) {
        // At 300 ms the answer is too late for the outer limit of 50 ms and well in time for the
        // inner one of 20 s.
        std::this_thread::sleep_for(300ms);
        return Reply();
    });
    const auto reference = connectTo(server.ior());
    const auto ping = [&] { return failureOf([&] { reference->ping(); }); };

    const JTCAdoptCurrentThread adopted;
    {
        const orb::CallTimeout outer(50ms);
        {
            const orb::CallTimeout inner(20s);
            EXPECT_EQ(ping(), std::nullopt);
        }
        // The end of the inner scope has to bring back the outer limit, not remove it.
        EXPECT_EQ(ping(), Failure::CORBA_SystemException);
        // The same call from another thread succeeds, since the limit set here does not reach it.
        EXPECT_EQ(std::async(std::launch::async, ping).get(), std::nullopt);
    }
    EXPECT_EQ(ping(), std::nullopt);
}

TEST(Orb, TracesAsTheRegistrySaysButNeverShowsWhatACallCarries) {
    ScriptedServer server;
    const auto traceOfACall = [&] {
        const auto reference = connectTo(server.ior());
        // Capturing starts after the connection is made, so only the output of the call itself
        // counts.
        testing::internal::CaptureStderr();
        VRAjavaserver::JavaServerErrorInfo_var error;
        reference->initSession(L"secret", L"", error);
        return testing::internal::GetCapturedStderr();
    };
    {
        // The value exists only within this block. The empty trace expected after it shows that
        // the level is not kept from the first call.
        const ScopedRegistryValue level(HKEY_LOCAL_MACHINE, u"Software\\Morvane\\Suite 11.5\\HNR", u"TraceLevel",
                                        u"40");
        const std::string trace = traceOfACall();
        EXPECT_THAT(trace, testing::HasSubstr("omniORB"));
        EXPECT_THAT(trace, testing::Not(testing::HasSubstr("4749 4f50")));  // "GIOP", the start of a message.
    }
    EXPECT_EQ(traceOfACall(), "");
}

TEST(Orb, APingDoesNotQueueBehindQueries) {
    constexpr int kQueries = 12;
    std::latch answered(1);
    ScriptedServer server;
    server.on("terminationEx", [&](const Call&) {
        answered.wait();
        return Reply();
    });
    const auto reference = connectTo(server.ior());

    // Declared after the latch and the server, so the threads are joined while both still exist.
    std::vector<std::jthread> queries(kQueries);
    for (auto& query : queries) {
        query = std::jthread([&] {
            VRAhxlov::ErrorInfo_var error;
            reference->terminationEx(1, error);
        });
    }
    // This must not be an ASSERT: returning early would join threads that still wait for the
    // latch, and the test would hang.
    EXPECT_TRUE(eventually([&] { return server.calls("terminationEx").size() == kQueries; }));

    // Makes a ping that is stuck behind the queries fail instead of waiting forever. It binds only
    // this thread, so the queries are not cut short.
    const orb::CallTimeout timeout(5s);
    EXPECT_EQ(failureOf([&] { reference->ping(); }), std::nullopt);
    answered.count_down();
}

}  // namespace
}  // namespace hxlov::test
