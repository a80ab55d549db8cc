// The audit killed: the server program as a child process audits a large
// 进货单 and is killed (SIGKILL) at moments spread over the audit, on each
// engine. After each kill the server starts again and serves, the set is the
// one before the audit or the one after it, and the books' invariants hold.

#include "platform/db/connection.h"
#include "server/posting/books_check.h"
#include "tests/server/posting/posting_fixture.h"
#include "tests/support/inserted_row.h"
#include "tests/support/killed_server.h"

namespace audit_kill_test {

using namespace kalvo;

constexpr int kGoods = 200;
constexpr int kLines = 12000;

class AuditKillTest : public test::KilledServerTest, public testing::WithParamInterface<db::Engine>
{
protected:
    db::Engine engine() const override { return GetParam(); }

    // A 进货单 of many lines into a store from a supplier, paid from 现金,
    // written while the server is stopped; answers its id.
    qint64 writeLargePurchase()
    {
        db::Connection set(setDatabase());
        db::Transaction transaction(set);
        const qint64 store = test::InsertRow(set, "store", {{"name", "总店"}});
        QList<qint64> goods;
        for (int i = 0; i < kGoods; ++i) {
            goods << test::InsertRow(set, "goods",
                                     {{"name", QString("镜片%1").arg(i)}, {"class", "/镜片"}, {"jhprice", 3}});
            test::InsertRow(set, "storegoods",
                            {{"storeid", store},
                             {"goodsid", goods.last()},
                             {"kcnumber", 0},
                             {"kcmoney", 0},
                             {"qckcnumber", 0},
                             {"qckcmoney", 0}});
        }
        const qint64 supplier = test::InsertRow(set, "customer",
                                                {{"name", "华光供货商"},
                                                 {"class", "/供货商"},
                                                 {"yfmoney", 0},
                                                 {"qcyfmoney", 0},
                                                 {"ysmoney", 0},
                                                 {"qcysmoney", 0},
                                                 {"ysuplimit", 0},
                                                 {"xfmoney", 0},
                                                 {"jf", 0},
                                                 {"gmcs", 0}});
        const qint64 cash = set.query("SELECT id FROM subject WHERE name = '现金'").first().integer(0);
        set.execute("UPDATE subject SET qcmoney = 100000, ljmoney = 100000 WHERE id = ?", {cash});
        const qint64 purchase = test::InsertRow(set, "maincheck",
                                                {{"rq", test::kBusinessDate},
                                                 {"ifcheck", "false"},
                                                 {"ifrollback", "false"},
                                                 {"djtype", "进货单"},
                                                 {"jhstoreid", store},
                                                 {"customerid", supplier},
                                                 {"subjectid", cash},
                                                 {"cjmoney", kLines * 5.0},
                                                 {"sfmoney", 1000}});
        for (int i = 0; i < kLines; ++i)
            test::InsertRow(
                set, "detailcheck",
                {{"checkid", purchase}, {"goodsid", goods[i % kGoods]}, {"number", 1}, {"price", 5}, {"je", 5}});
        transaction.commit();
        return purchase;
    }
};

TEST_P(AuditKillTest, AKilledAuditLeavesTheBooksAsBeforeOrAsAfter)
{
    const qint64 purchase = writeLargePurchase();
    businessDate_ = test::kBusinessDate;
    expectKillsLeaveBeforeOrAfter("shcheck", {"进货单", QString::number(purchase), test::kAudit, "yes"});
    db::Connection books(setDatabase());
    EXPECT_EQ(server::posting::BooksViolations(books), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, AuditKillTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace audit_kill_test
