// The real server and database are taken away at random moments from threads that read lists.
//
// HXLOV_STORM_KILLS sets how often. The default suits every run of the tests; the long form is
//
//     HXLOV_STORM_KILLS=50 scripts/test tsan -L storm --verbose

#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <future>
#include <iostream>
#include <random>

#include "databases/postgres_database.h"
#include "databases/sqlite_database.h"
#include "hxlov/results.h"
#include "readers.h"
#include "repository_support/scoped_repository.h"
#include "server_support/fast_clock.h"
#include "support/com.h"
#include "support/log.h"

namespace hxlov::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlowsInABurst = 3;

int blowCount() {
    const char* const setting = std::getenv("HXLOV_STORM_KILLS");
    return setting ? std::stoi(setting) : 2 * kBlowsInABurst;
}

/// Blows come in bursts, so that they also hit the recovery from the one before. After a burst every thread must
/// read a whole list again. The pauses scale with the time that this takes, which differs much from build to build.
void weather(Readers& readers, const std::function<void()>& blow) {
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> share;
    Clock::duration recovery{};
    const auto recover = [&] {
        const auto start = Clock::now();
        const bool recovered = readers.allReadAList();
        recovery = Clock::now() - start;
        return recovered;
    };

    int blows = 0;
    while (recover() && blows < blowCount()) {
        for (const int last = std::min(blows + kBlowsInABurst, blowCount()); blows < last; ++blows) {
            std::this_thread::sleep_for(recovery * share(random) * share(random));
            blow();
        }
    }
    EXPECT_TRUE(blows == blowCount() && readers.allReadAList()) << "a thread is stuck after " << blows << " blows";
    std::cout << blows << " blows\n" << readers.finish();
}

class Storm : public testing::Test {
protected:
    /// The servers become this process's children, so that it learns how they ended.
    void SetUp() override { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }

    /// A server that crashed looks to the readers just like one that was killed.
    void TearDown() override {
        EXPECT_OK(control->Stop());
        EXPECT_TRUE(eventually([&] { return world.servers().empty(); })) << "a server was left running";
        for (int status = 0; waitpid(-1, &status, WNOHANG) > 0;) {
            EXPECT_TRUE(status == 0 || WTERMSIG(status) == SIGKILL) << "a server ended with status " << status;
        }
    }

    Readers::Open stored(const Database& database) const {
        repository.store("numbers", Readers::definition(database), Readers::levels());
        return [this](int) { return repository.list("numbers"); };
    }

    const LogCapture log;
    const ScopedRepository repository;
    const ScopedRegistryValue noLimit{HKEY_CURRENT_USER, concat(kProductKey, u"\\DatabaseOptions\\LOV"),
                                      u"MaxRowsetRecords", u"0"};
    /// A host waits that long for a server which was killed before it wrote its file.
    const ServerWorld world{{{"JavaServerStartupTimeout", "5"}}};
    const FastClock clock{world};
    const CComPtr<IJavaServerControl> control = create<IJavaServerControl>(CLSID_VELOVDataSource);
};

TEST_F(Storm, TheServerIsKilled) {
    const SqliteDatabase database(Readers::kSql);
    Readers readers(stored(database), {E_FAIL, E_UNEXPECTED});
    weather(readers, [&] {
        ASSERT_TRUE(eventually([&] { return !world.servers().empty(); })) << "no server was started";
        world.killServers();
    });
}

TEST_F(Storm, TheServerIsToldToStop) {
    const SqliteDatabase database(Readers::kSql);
    Readers readers(stored(database), {E_FAIL, E_UNEXPECTED, E_POINTER});
    weather(readers, [&] { EXPECT_OK(control->Stop()); });
}

TEST_F(Storm, TheDatabaseIsStoppedUnderBothRoads) {
    PostgresDatabase database(Readers::kSql);
    const auto onEitherRoad = [&, fromRepository = stored(database)](int number) {
        return number % 2 ? fromRepository(number) : reportList(Readers::definition(database), Readers::levels());
    };
    Readers readers(onEitherRoad, {kDatabaseError, E_FAIL, E_UNEXPECTED});
    weather(readers, [&] {
        database.stop();
        database.start();
    });
}

// The moment at which a list is most easily cut short, and which a storm may miss. Unsorted, the rows come as the
// index gives them.
TEST_F(Storm, TheDatabaseIsStoppedWhenAReportHasFetchedMostOfItsRows) {
    PostgresDatabase database(Readers::kSql + R"(;
        ALTER DATABASE postgres SET enable_sort = off;
        CREATE VIEW slow AS SELECT id FROM number WHERE id <> 9000 OR pg_sleep(100) IS NOT NULL)");
    const auto list =
        reportList(queryDefinition({table(database.connection(), "slow")}), schema({{{"id", "slow.id"}}}));

    CComPtr<IOHXCursor> cursor;
    auto result = std::async(std::launch::async, [&] { return list->GetValues(nullptr, names({"id"}), cursor.put()); });
    EXPECT_TRUE(eventually(
        [&] { return !database.run("SELECT 1 FROM pg_stat_activity WHERE wait_event = 'PgSleep'").empty(); }));
    database.stop();
    EXPECT_HR(result.get(), kDatabaseError);
    EXPECT_FALSE(cursor);

    database.start();
    database.run("CREATE OR REPLACE VIEW slow AS SELECT id FROM number");
    EXPECT_TRUE(valuesOf(list, nullptr, {"id"}) == database.run("SELECT id FROM number ORDER BY id"));
}

}  // namespace
}  // namespace hxlov::test
