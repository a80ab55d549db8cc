// server --create-set killed (SIGKILL) at moments spread over its run, on
// each engine: after each kill the set is listed and opens, or it is not
// listed and another --create-set of its code succeeds, with whatever the
// kill left under the code moved into the backup folder (PostgreSQL: renamed
// "<code>_<time>"), never destroyed.

#include "platform/db/database_admin.h"
#include "server/accountset/account_sets.h"
#include "server/settings/server_settings.h"
#include "tests/server/moved_aside.h"
#include "tests/support/server_process.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace create_set_kill_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

constexpr int kKills = 12;
const QByteArray kPasswordLine = "create-kill\n";

class CreateSetKillTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        if (GetParam() == db::Engine::PostgreSQL) {
            ASSERT_TRUE(server_.usePostgres());
        }
    }
    void TearDown() override
    {
        if (GetParam() == db::Engine::PostgreSQL && test::PostgresServer())
            for (const db::ConnectionSettings &database : test::PostgresDatabasesStartingWith(settings(), prefix_))
                db::DropDatabase(database);
    }

    QString data() const { return folder_.filePath("data"); }
    QString code(int kill) const { return prefix_ + QString::number(kill); }
    server::ServerSettings settings() const { return server::ServerSettings(data()); }
    db::ConnectionSettings database(const QString &name) const { return settings().accountSetConnection(name); }

    // Runs --create-set of `setCode`, killed after `ms` unless negative.
    test::ServerProcess::Run create(const QString &setCode, qint64 ms = -1)
    {
        return server_.run({"--create-set", setCode, "帐套" + setCode}, kPasswordLine,
                           ms >= 0 ? std::optional<qint64>(ms) : std::nullopt);
    }

    // Whether `setCode` is listed; then its database must be a whole set whose 超级用户 can log in.
    bool listedWhole(const QString &setCode)
    {
        server::ServerSettings current = settings();
        if (!current.findAccountSet(setCode))
            return false;
        server::AccountSets sets(current);
        EXPECT_EQ(sets.accountSetRefusal(setCode), "") << setCode.toStdString();
        EXPECT_TRUE(sets.superUserHasPassword(setCode)) << setCode.toStdString();
        return true;
    }

    QTemporaryDir folder_;
    test::ServerProcess server_{data()};
    const QString prefix_ = u"kalvo_create_%1_"_s.arg(QCoreApplication::applicationPid());
};

TEST_P(CreateSetKillTest, AKilledCreationLeavesAWholeSetOrNoneAndTheCodeFree)
{
    // Runs differ in length on a loaded machine: the longest of two unkilled
    // ones, and kills spread over it and a little past it.
    qint64 duration = 0;
    for (const int unkilled : {0, 1}) {
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(create(code(unkilled)).code, 0);
        duration = std::max(duration, clock.elapsed());
        ASSERT_TRUE(listedWhole(code(unkilled)));
    }
    int kills = 0, listed = 0, movedLeftovers = 0;
    // Kills the creation of the next code after `moment` ms; whatever the kill
    // left, a new creation of that code succeeds.
    const auto killAt = [&](qint64 moment) {
        const QString setCode = code(2 + kills++);
        create(setCode, moment);
        if (listedWhole(setCode)) {
            ++listed;
            return;
        }
        const bool leftover = db::DatabaseOrItsFilesExist(database(setCode));
        const test::ServerProcess::Run again = create(setCode);
        EXPECT_EQ(again.code, 0) << "after a kill at " << moment << " ms: " << again.err.toStdString();
        EXPECT_TRUE(listedWhole(setCode)) << "after a kill at " << moment << " ms";
        EXPECT_EQ(test::MovedAside(settings(), setCode).size(), leftover ? 1 : 0)
            << "after a kill at " << moment << " ms";
        EXPECT_FALSE(db::DatabaseOrItsFilesExist(database(setCode + ".new"))) << "after a kill at " << moment << " ms";
        movedLeftovers += leftover;
    };
    for (int kill = 0; kill < kKills; ++kill)
        killAt(duration * 6 * (2 * kill + 1) / (10 * kKills));
    // A busy machine may have made the measured runs far slower than the
    // killed ones: then earlier kills, down to one as the program starts.
    for (qint64 moment = duration * 6 / (20 * kKills); listed == kills; moment /= 2) {
        killAt(moment);
        if (moment == 0)
            break;
    }
    std::printf("create-set of %d ms: of %d kills %d left the set listed, %d an unlisted database moved aside\n",
                int(duration), kills, listed, movedLeftovers);
    EXPECT_LT(listed, kills) << "no kill came before the set was listed";
}

INSTANTIATE_TEST_SUITE_P(Engines, CreateSetKillTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace create_set_kill_test
