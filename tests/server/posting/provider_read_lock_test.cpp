// A provider read takes no row locks: an operator's SELECT … FOR UPDATE
// over the stock, the documents and the partners is refused (PostgreSQL
// runs provider reads read-only; SQLite does not know the clause), so an
// audit from another session goes on at once.

#include "platform/remote/remote_error.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/server/posting/posting_fixture.h"

#include <QElapsedTimer>
#include <atomic>
#include <thread>

namespace provider_read_lock_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

using ProviderReadLockTest = test::PostingTest;

TEST_P(ProviderReadLockTest, AReadForUpdateIsRefusedAndHoldsUpNoAudit)
{
    const qint64 purchase = f().addPurchase(10, 5, 48, 20);
    f().operatorWithRights(u"张三"_s, {});
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    // On PostgreSQL it would lock every stock, document and partner row first, then count on for many seconds.
    const QString lockingRead =
        pg ? u"select count(*) from generate_series(1, (select count(*) * 1000000000 from (select s.id from "
             "storegoods s, maincheck m, customer p for update) l))"_s
           : u"select id from storegoods for update"_s;
    std::atomic<bool> refused{false};
    std::jthread reader([&] {
        const auto clerk = f().server().logIn(u"张三"_s, test::kTestPassword);
        try {
            clerk->open(1, lockingRead);
        } catch (const remote::RemoteError &) {
            refused = true;
        }
    });
    const auto readHoldsItsLocks = [&] {
        return pg && f().number(u"SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                "WHERE l.mode = 'RowShareLock' AND l.granted AND a.query LIKE '%for update%' "
                                "AND a.pid <> pg_backend_pid()"_s) > 0;
    };
    ASSERT_TRUE(remote::test::WaitUntil([&] { return refused || readHoldsItsLocks(); }));
    QElapsedTimer audit;
    audit.start();
    EXPECT_EQ(f().post(u"进货单"_s, purchase), u"true"_s);
    RecordProperty("audit_ms", int(audit.elapsed()));
    // Locks the read held would hold the audit until the read's statement
    // limit (30 s) stops it; half of that leaves a busy machine room.
    EXPECT_LT(audit.elapsed(), 15000);
    reader.join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(f().stock(f().mainStore, f().frames).number, 18);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProviderReadLockTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace provider_read_lock_test
