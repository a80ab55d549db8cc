// Sixteen clerks save master data and documents at the same moment, through
// the real protocol: every save is stored, none is answered with a failure
// (on PostgreSQL the writes that lose a race run again inside the server).

#include "tests/support/server_method_test.h"

#include <thread>
#include <vector>

namespace clerks_at_once_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Fields;

constexpr int kClerks = 16;
// 16 clerks with 30 saves make 480 goods, 480 partners and 480 documents, the totals checked at
// the end.
constexpr int kSavesEach = 30;

class ClerksAtOnceTest : public test::ServerMethodTest
{};

TEST_P(ClerksAtOnceTest, EverySaveOfSixteenClerksAtOnceIsStored)
{
    // The store is saved before the threads start because all their documents name its id. A save
    // answers the new id as text, and any text that is not a number converts to 0, so "greater
    // than 0" tells success from a refusal.
    const QString store = Call("writeBaseinfo", {"分店仓库录入", "添加", "0", Fields({{"name", "总店"}}), "false"});
    ASSERT_GT(store.toLongLong(), 0) << store.toStdString();
    // Counted beforehand, so rows that the set already holds do not enter the totals.
    const qint64 goodsBefore = Count("goods"), partnersBefore = Count("customer");

    // Sized before the threads start, and each clerk appends to his own list alone. So the threads
    // need no lock, and the vector does not move under them.
    std::vector<QStringList> replies(kClerks);
    {
        // A jthread joins when it is destroyed, so the end of this block waits for all the clerks
        // before the replies are read.
        std::vector<std::jthread> clerks;
        // `clerk` is captured by value because the loop goes on changing it while the threads run.
        for (int clerk = 0; clerk < kClerks; ++clerk)
            clerks.emplace_back([&, clerk] {
                const auto client = server_->logIn();
                for (int i = 0; i < kSavesEach; ++i) {
                    // Clerk 3's fifth save is named "3-4", so no two saves share a name.
                    const QString name = u"%1-%2"_s.arg(clerk).arg(i);
                    const QString goods = client->call(
                        "writeBaseinfo", {"商品录入", "添加", "0", Fields({{"name", u"商品"_s + name}}), "false"});
                    const QString partner = client->call(
                        "writeBaseinfo", {"供货商录入", "添加", "0",
                                          Fields({{"name", u"供货商"_s + name}, {"class", "/供货商"}}), "false"});
                    // The line uses the id just answered for the goods: 1 piece at 2 makes 2, the
                    // same amount as the header's `cjmoney`.
                    const QString lines = WriteDetailLineList(
                        {FieldValueList{{"goodsid", goods}, {"number", "1"}, {"price", "2"}, {"je", "2"}}});
                    const QString header =
                        Fields({{"djtype", "进货单"}, {"customerid", partner}, {"jhstoreid", store}, {"cjmoney", "2"}});
                    replies[clerk] << goods << partner
                                   << client->call("writecheckinfo",
                                                   {"进货单录入", "添加", "0", header, lines, "false", "false"});
                }
            });
    }
    for (const QStringList &clerk : replies)
        for (const QString &reply : clerk)
            EXPECT_GT(reply.toLongLong(), 0) << reply.toStdString();
    EXPECT_EQ(Count("goods") - goodsBefore, kClerks * kSavesEach);
    EXPECT_EQ(Count("customer") - partnersBefore, kClerks * kSavesEach);
    EXPECT_EQ(Count("maincheck", "djtype = '进货单'"), kClerks * kSavesEach);
    EXPECT_EQ(Count("detailcheck"), kClerks * kSavesEach);
    // The new store must hold one stock row for each article that is not a service. NULL is asked
    // for separately because NOT LIKE on a NULL class is not true, which would drop such goods
    // from the count.
    EXPECT_EQ(Count("storegoods", "storeid = ?", {store}),
              Count("goods", "class IS NULL OR class NOT LIKE '/服务项目%'"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ClerksAtOnceTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace clerks_at_once_test
