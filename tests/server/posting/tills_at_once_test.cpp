// Sixteen tills log in and work at the same moment through the real
// protocol. A few give a wrong password first, so the attempts of their
// names and of the address take turns beside the others' logins; then each
// till reads goods through the provider (a packet of several rows frames,
// made and decoded on the thread pools) while it writes a price through the
// provider, and enters and audits a purchase. Each till is answered as if
// it were alone, and the books hold every write.

#include "common/replies.h"
#include "common/right_names.h"
#include "common/wire_lists.h"
#include "server/session/login_throttle.h"
#include "tests/server/posting/posting_fixture.h"

#include <barrier>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace kalvo::test {
namespace tills_at_once_test {

constexpr int kTills = 16;
constexpr int kGoodsReadRows = 20000; // each of the fixture's three goods
const QString kPurchase = u"进货单"_s;

// The goods, each repeated: a packet of several rows frames.
const QString kGoodsRead = u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                           "SELECT n.x, g.id, g.name, g.jhprice FROM n, goods g"_s.arg(kGoodsReadRows);

QString Till(int till)
{
    return u"收银%1"_s.arg(till);
}

// What one till was answered, in the order it asked.
struct Replies {
    QStringList logins;
    qsizetype goodsRead = 0;
    qint64 priceWritten = 0;
    QString saved; // the purchase's id
    QString audited;
};

class TillsAtOnceTest : public PostingTest
{
protected:
    // No till is turned away as busy while it waits for its turn, however slow the machine.
    void SetUp() override
    {
        server::LoginLimits patient = server::DefaultLoginLimits();
        patient.longestWait = std::chrono::minutes(10);
        server::LoginThrottle::Shared().forget();
        server::LoginThrottle::Shared().setLimits(patient);
        PostingTest::SetUp();
    }
    void TearDown() override
    {
        PostingTest::TearDown();
        server::LoginThrottle::Shared().forget();
        server::LoginThrottle::Shared().setLimits(server::DefaultLoginLimits());
    }

    Replies work(int till, std::barrier<> &start)
    {
        Replies replies;
        const auto client = f().server().connect();
        start.arrive_and_wait();
        if (till % 4 == 0)
            replies.logins << client->call(u"login"_s, {Till(till), u"wrong"_s});
        replies.logins << client->call(u"login"_s, {Till(till), kTestPassword});
        client->call(u"setparam"_s, {WritePipeList({Till(till), kBusinessDate})});

        replies.goodsRead = client->open(1, kGoodsRead).size();
        replies.priceWritten =
            client->execute(1, u"UPDATE goods SET lsprice = %1 WHERE id = %2"_s.arg(till).arg(f().lenses));
        const QString header = FieldValueList({{"djtype", kPurchase},
                                               {"rq", kBusinessDate},
                                               {"customerid", QString::number(f().supplier)},
                                               {"jhstoreid", QString::number(f().mainStore)},
                                               {"cjmoney", u"2"_s}})
                                   .toWire();
        const QString lines = WriteDetailLineList({FieldValueList{
            {"goodsid", QString::number(f().frames)}, {"number", u"1"_s}, {"price", u"2"_s}, {"je", u"2"_s}}});
        replies.saved = client->call(u"writecheckinfo"_s,
                                     {kPurchase + u"录入"_s, u"添加"_s, u"0"_s, header, lines, u"false"_s, u"false"_s});
        replies.audited = client->call(u"shcheck"_s, {kPurchase, replies.saved, kAudit, u"yes"_s});
        return replies;
    }
};

TEST_P(TillsAtOnceTest, SixteenTillsLogInAndWorkAtOnce)
{
    f().openMonth();
    for (int till = 0; till < kTills; ++till)
        f().addOperator(Till(till), {EntryRightName(kPurchase), AuditRightName(kPurchase), u"物价管理权限"_s});
    const Stock before = f().stock(f().mainStore, f().frames);

    std::vector<Replies> replies(kTills);
    {
        std::barrier<> start(kTills);
        std::vector<std::jthread> tills;
        for (int till = 0; till < kTills; ++till)
            tills.emplace_back([&, till] { replies[till] = work(till, start); });
    }

    QList<qint64> purchases;
    for (int till = 0; till < kTills; ++till) {
        SCOPED_TRACE(Till(till).toStdString());
        const Replies &r = replies[till];
        const QStringList logins =
            till % 4 == 0 ? QStringList{reply::kWrongPassword, reply::kTrue} : QStringList{reply::kTrue};
        EXPECT_EQ(r.logins, logins);
        EXPECT_EQ(r.goodsRead, 3 * kGoodsReadRows);
        EXPECT_EQ(r.priceWritten, 1);
        EXPECT_GT(r.saved.toLongLong(), 0) << r.saved.toStdString();
        EXPECT_EQ(r.audited, reply::kTrue);
        purchases << r.saved.toLongLong();
    }
    EXPECT_EQ(QSet<qint64>(purchases.begin(), purchases.end()).size(), kTills);
    EXPECT_EQ(f().number(u"SELECT COUNT(*) FROM maincheck WHERE djtype = ? AND ifcheck = 'true'"_s, {kPurchase}),
              kTills);
    EXPECT_EQ(f().stock(f().mainStore, f().frames).number, before.number + kTills);
    const double price = f().number(u"SELECT lsprice FROM goods WHERE id = ?"_s, {f().lenses});
    EXPECT_TRUE(price >= 0 && price < kTills && price == int(price)) << price; // one till's, whole
}

INSTANTIATE_TEST_SUITE_P(Engines, TillsAtOnceTest, testing::ValuesIn(kAllEngines), EngineTestName);

} // namespace tills_at_once_test
} // namespace kalvo::test
