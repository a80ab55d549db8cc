// writebegininfo through the real protocol: opening amounts move the current
// balances and their subjects by the change and rebalance the opening
// capital; opening lending records take their current values from the server;
// each opening entry needs its right.

#include "platform/remote/remote_error.h"
#include "tests/support/server_method_test.h"

namespace opening_balances_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::Fields;

// Sends opening entries to the server's writebegininfo and reads the tables back to see what was
// stored. A test seeds rows straight into the database, sends entries through Set or Record, then
// compares the reply and the stored rows with amounts worked out by hand. Set changes an existing
// row and carries its amounts, split by pipes, in the last argument; Record carries named fields
// in the argument before it and can also add a row. Replies are compared as text: "true" or a
// record id for a write, "false", an empty string or a message otherwise.
class OpeningBalancesTest : public test::ServerMethodTest
{
protected:
    QString Set(const QString &entry, qint64 key, const QString &pstring)
    {
        return Call("writebegininfo", {entry, "修改", QString::number(key), "", pstring});
    }
    QString Record(const QString &entry, const QString &dotype, const QString &key, const QString &data1)
    {
        return Call("writebegininfo", {entry, dotype, key, data1, ""});
    }
    // Checks the stored capital against OpeningAssetsLessLiabilities, so a subject that moved
    // without its counterpart shows up here. The second check holds only while no document has
    // been posted, because posting may move the current balance away from the opening.
    void ExpectCapitalBalanced()
    {
        const auto [opening, current] = Subject("期初资本");
        EXPECT_DOUBLE_EQ(opening, OpeningAssetsLessLiabilities());
        EXPECT_DOUBLE_EQ(current, opening); // nothing posted in these tests
    }
};

TEST_P(OpeningBalancesTest, OpeningStockMovesTheStockAndItsSubject)
{
    // The current stock (7 pieces, 15) differs from the opening stock (4 pieces, 8) on purpose: a
    // writer that copied the opening over the current values would then give 10 and 25 instead of
    // 13 and 32.
    const qint64 row =
        AddRow("storegoods",
               {{"storeid", 1}, {"goodsid", 1}, {"qckcnumber", 4}, {"qckcmoney", 8}, {"kcnumber", 7}, {"kcmoney", 15}});
    // The two subjects must start at the stock's opening money of 8. They are moved by a
    // difference, so another start would shift the expected 25 as well.
    Execute("UPDATE subject SET qcmoney = 8, ljmoney = 8 WHERE name = '库存商品'");
    Execute("UPDATE subject SET qcmoney = 8, ljmoney = 8 WHERE name = '期初资本'");

    // The pair is quantity and price, so the new opening money is 10 * 2.5 = 25. The change is 10
    // - 4 = 6 pieces and 25 - 8 = 17 in money, which takes the current stock to 7 + 6 = 13 and 15
    // + 17 = 32.
    EXPECT_EQ(Set("期初库存商品录入", row, "10|2.5"), "true");
    const db::RowSet stock =
        Rows("SELECT kcnumber, kcmoney, qckcnumber, qckcmoney FROM storegoods WHERE id = ?", {row});
    EXPECT_EQ(stock[0].number(0), 13);
    EXPECT_EQ(stock[0].number(1), 32);
    EXPECT_EQ(stock[0].number(2), 10);
    EXPECT_EQ(stock[0].number(3), 25);
    EXPECT_EQ(Subject("库存商品"), std::make_pair(25.0, 25.0)); // moved by 17
    EXPECT_EQ(Subject("期初资本"), std::make_pair(25.0, 25.0));

    // A missing price and an unknown row are answered with "false", while a quantity that is not a
    // number raises a server error further down. The two kinds of failure reach the client by
    // different ways.
    EXPECT_EQ(Set("期初库存商品录入", row, "10"), "false");
    EXPECT_EQ(Set("期初库存商品录入", 999, "1|1"), "false");
    EXPECT_EQ(Set("期初库存商品录入", row, "10|2.5"), "true"); // the same opening again changes nothing
    EXPECT_EQ(Number("SELECT kcmoney FROM storegoods WHERE id = ?", {row}), 32);
    try {
        Set("期初库存商品录入", row, "十|2");
        ADD_FAILURE() << "a quantity that is no number was taken";
    } catch (const remote::RemoteError &e) {
        EXPECT_EQ(e.kind(), remote::ErrorKind::ServerError);
    }
    // The opening quantity is read again after the error to show that the failed call left the row
    // as it was.
    EXPECT_EQ(Number("SELECT qckcnumber FROM storegoods WHERE id = ?", {row}), 10);
}

TEST_P(OpeningBalancesTest, OpeningDebtsFollowThePartnersClass)
{
    // The supplier owes its expected result to a change of 300 - 100 = 200, which takes the
    // current 160 to 360. The payables subject is seeded with the same 100, so it ends at 300 and
    // not at 200.
    const qint64 supplier =
        AddRow("customer", {{"name", "供应商甲"}, {"class", "/供货商"}, {"qcyfmoney", 100}, {"yfmoney", 160}});
    const qint64 retail = AddRow("customer", {{"name", "客户乙"}, {"class", "/零售客户"}, {"ysmoney", 5}});
    const qint64 other = AddRow("customer", {{"name", "其它丙"}, {"class", "/其它"}});
    Execute("UPDATE subject SET qcmoney = 100, ljmoney = 100 WHERE name = '应付款'");

    EXPECT_EQ(Set("期初应收应付款录入", supplier, "0|300"), "true");
    EXPECT_EQ(Set("期初应收应付款录入", retail, "300|0"), "true");
    // A partner of a class that takes neither debt gets an empty reply, which differs from the
    // "false" for a partner that does not exist.
    EXPECT_EQ(Set("期初应收应付款录入", other, "1|2"), "");
    EXPECT_EQ(Set("期初应收应付款录入", 999, "1|2"), "false");
    EXPECT_EQ(Rows("SELECT qcyfmoney, yfmoney FROM customer WHERE id = ?", {supplier})[0].number(1), 360);
    // The retail customer has no opening receivable in the seed, so the whole 300 is the change
    // and is added to the current 5.
    EXPECT_EQ(Rows("SELECT qcysmoney, ysmoney FROM customer WHERE id = ?", {retail})[0].number(1), 305);
    EXPECT_EQ(Subject("应付款"), std::make_pair(300.0, 300.0));
    EXPECT_EQ(Subject("应收款"), std::make_pair(300.0, 300.0));
    ExpectCapitalBalanced();

    // Spending and points move no subject; a missing customer is refused.
    EXPECT_EQ(Set("期初客户消费金额录入", retail, "50|7"), "true");
    // One number covers both columns: 50 spent plus 7 points.
    EXPECT_EQ(Number("SELECT xfmoney + jf FROM customer WHERE id = ?", {retail}), 57);
    EXPECT_EQ(Set("期初客户消费金额录入", 999, "50|7"), "false");

    // Cash and bank openings.
    const qint64 cash = Number("SELECT id FROM subject WHERE name = '现金'");
    EXPECT_EQ(Set("现金银行期初录入", cash, "1000"), "true");
    EXPECT_EQ(Subject("现金"), std::make_pair(1000.0, 1000.0));
    ExpectCapitalBalanced();
}

TEST_P(OpeningBalancesTest, LendingRecordsTakeTheirCurrentValuesFromTheServer)
{
    // The client's own current values are ignored: current := opening.
    const QString data = Fields({{"id", "0"},
                                 {"customerid", "3"},
                                 {"goodsid", "4"},
                                 {"qcjjnumber", "4"},
                                 {"qcjjmoney", "10"},
                                 {"jjnumber", "99"},
                                 {"jjmoney", "99"},
                                 {"qcjcnumber", "0"},
                                 {"qcjcmoney", "0"},
                                 {"jcnumber", "0"},
                                 {"jcmoney", "0"}});
    // For an added record the reply is its new id, which the later steps use as the key; the
    // ASSERT stops the test here because they would mean nothing without it.
    const QString id = Record("期初借进商品录入", "添加", "0", data);
    ASSERT_GT(id.toLongLong(), 0) << id.toStdString();
    // Quantity and money are packed into one number: 4 * 100 + 10 = 410. Had the client's 99 and
    // 99 been stored, it would be 9999.
    EXPECT_EQ(Number("SELECT jjnumber * 100 + jjmoney FROM goodsinout WHERE id = ?", {id}), 410);
    EXPECT_EQ(Subject("借进商品"), std::make_pair(10.0, 10.0));
    ExpectCapitalBalanced();

    // Posting moved the current values; a change moves them by the opening's change.
    Execute("UPDATE goodsinout SET jjnumber = 1, jjmoney = 2.5 WHERE id = ?", {id});
    // The opening goes from 4 and 10 to 6 and 15, a change of 2 and 5. Added to the posted 1 and
    // 2.5 this gives 3 and 7.5, packed as 307.5; the jjnumber of 0 sent along has no effect.
    EXPECT_EQ(
        Record("期初借进商品录入", "修改", id, Fields({{"qcjjnumber", "6"}, {"qcjjmoney", "15"}, {"jjnumber", "0"}})),
        id);
    EXPECT_EQ(Number("SELECT jjnumber * 100 + jjmoney FROM goodsinout WHERE id = ?", {id}), 307.5);
    EXPECT_EQ(Subject("借进商品"), std::make_pair(15.0, 15.0));

    struct Refused {
        const char *entry;
        const char *dotype;
        QString key;
        QString data1;
        const char *expected;
    };
    // The third case names customer 3 and goods 4, the pair that already has the record added
    // above, and gets "false" although it comes through the other lending entry. Negative
    // quantities get a message naming the direction.
    const QList<Refused> cases = {
        {"期初借进商品录入", "修改", id, Fields({{"qcjjnumber", "-1"}}), "借进数量不能小于零。"},
        {"期初借出商品录入", "添加", "0", Fields({{"customerid", "5"}, {"goodsid", "4"}, {"qcjcnumber", "-1"}}),
         "借出数量不能小于零。"},
        {"期初借出商品录入", "添加", "0", Fields({{"customerid", "3"}, {"goodsid", "4"}, {"qcjcnumber", "1"}}),
         "false"},
        {"期初借出商品录入", "修改", "999", Fields({{"qcjcnumber", "1"}}), "false"},
    };
    for (const Refused &c : cases)
        EXPECT_EQ(Record(c.entry, c.dotype, c.key, c.data1), c.expected) << c.entry << c.dotype;
    // After the refusals there must still be one record with the opening quantity 6, and the
    // subject must not have moved.
    EXPECT_EQ(Count("goodsinout"), 1);
    EXPECT_EQ(Number("SELECT qcjjnumber FROM goodsinout"), 6);
    EXPECT_EQ(Subject("借进商品"), std::make_pair(15.0, 15.0));
}

// Only the lending entries add records; every opening entry needs its own right.
TEST_P(OpeningBalancesTest, OnlyOpeningEntriesAreWrittenEachWithItsRight)
{
    const qint64 stock = AddRow("storegoods", {{"storeid", 1}, {"goodsid", 1}, {"qckcnumber", 0}, {"kcnumber", 0}});
    for (const char *entry : {"用户信息录入", "进货单录入", "期初库存商品录入", "零售客户录入"})
        EXPECT_EQ(Record(entry, "添加", "0", Fields({{"name", "老板"}, {"djtype", "进货单"}})), "false") << entry;
    EXPECT_EQ(Record("用户信息录入", "修改", "1", Fields({{"name", "老板"}})), "");
    // The sum is 1 because one operator row exists before any entry is sent; an added operator,
    // bill or customer would raise it.
    EXPECT_EQ(Count("userinfo") + Count("maincheck") + Count("customer"), 1);
    EXPECT_EQ(Count("storegoods"), 1);

    auto clerk = Operator("店员", "期初借进商品录入权限=true");
    const QString borrowed = Fields({{"customerid", "3"}, {"goodsid", "4"}, {"qcjjnumber", "1"}, {"qcjcnumber", "0"}});
    const QString lent = Fields({{"customerid", "3"}, {"goodsid", "5"}, {"qcjjnumber", "0"}, {"qcjcnumber", "1"}});
    const QString noRight = "对不起，您没有此项操作的权限。";
    // Both refusals are checked before the permitted entry, so the zero counts below them are not
    // disturbed by its record. The accepted entry then shows that the same clerk can write where
    // he has the right.
    EXPECT_EQ(clerk->call("writebegininfo", {"期初借出商品录入", "添加", "0", lent, ""}), noRight);
    EXPECT_EQ(clerk->call("writebegininfo", {"期初库存商品录入", "修改", QString::number(stock), "", "5|2"}), noRight);
    EXPECT_EQ(Count("goodsinout"), 0);
    EXPECT_EQ(Number("SELECT qckcnumber FROM storegoods"), 0);
    EXPECT_GT(clerk->call("writebegininfo", {"期初借进商品录入", "添加", "0", borrowed, ""}).toLongLong(), 0);
}

// Each opening kind is changed and added only with the right of its menu item;
// the right of another kind is refused and writes nothing.
TEST_P(OpeningBalancesTest, EachOpeningKindNeedsTheRightOfItsMenuItem)
{
    const QString stock = QString::number(
        AddRow("storegoods", {{"storeid", 1}, {"goodsid", 1}, {"qckcnumber", 0}, {"qckcmoney", 0}, {"kcnumber", 0}}));
    // The amounts start at 0 and not at NULL, because a single NULL would make the sum taken in
    // written NULL too.
    const QString partner = QString::number(
        AddRow("customer", {{"name", "甲"}, {"class", "/批发客户"}, {"qcysmoney", 0}, {"qcxfmoney", 0}, {"qcjf", 0}}));
    const QString cash = Text("SELECT id FROM subject WHERE name = '现金'");
    const QString assets =
        QString::number(AddRow("subject", {{"name", "设备"}, {"class", "/资产类/固定资产"}, {"qcmoney", 0}}));
    const QString prepaid = Text("SELECT id FROM subject WHERE name = '待摊费用'");
    struct Kind {
        const char *entry;
        const char *right;
        const char *dotype;
        QString key;
        QString data1;
        QString pstring;
    };
    const QList<Kind> kinds = {
        {"期初库存商品录入", "期初库存商品录入权限", "修改", stock, "", "5|2"},
        {"期初应收应付款录入", "期初应收应付录入权限", "修改", partner, "", "7|0"},
        {"期初客户消费金额录入", "期初客户消费金额消费积分录入权限", "修改", partner, "", "9|3"},
        {"现金银行期初录入", "期初现金银行录入权限", "修改", cash, "", "11"},
        {"固定资产期初录入", "期初固定资产录入权限", "修改", assets, "", "13"},
        {"待摊费用期初录入", "期初待摊费用录入权限", "修改", prepaid, "", "17"},
        {"期初借进商品录入", "期初借进商品录入权限", "添加", "0",
         Fields({{"customerid", "3"}, {"goodsid", "4"}, {"qcjjnumber", "1"}, {"qcjjmoney", "19"}}), ""},
        {"期初借出商品录入", "期初借出商品录入权限", "添加", "0",
         Fields({{"customerid", "3"}, {"goodsid", "5"}, {"qcjcnumber", "1"}, {"qcjcmoney", "23"}}), ""},
    };
    const QString noRight = "对不起，您没有此项操作的权限。";
    const auto send = [](remote::Client &client, const Kind &kind) {
        return client.call("writebegininfo", {kind.entry, kind.dotype, kind.key, kind.data1, kind.pstring});
    };
    // Adds up what the entries can change, so one number shows whether a write happened. The
    // opening capital is left out since it is rebalanced along with the other subjects and could
    // offset their movement. Stock money counts twice, in its subject and in its row, which does
    // no harm as only growth is checked.
    const auto written = [&] {
        return Number("SELECT SUM(qcmoney) FROM subject WHERE name <> '期初资本'") +
               Number("SELECT qcysmoney + qcxfmoney + qcjf FROM customer WHERE id = ?", {partner}) +
               Number("SELECT qckcmoney FROM storegoods WHERE id = ?", {stock});
    };
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        // The kinds form a ring: clerk i holds the right of kind i and first tries kind i + 1, and
        // the last one wraps round to the first. Each kind is thus refused once and written once.
        const Kind &own = kinds[i], &other = kinds[(i + 1) % kinds.size()];
        auto clerk = Operator(u"店员%1"_s.arg(i), QString::fromUtf8(own.right) + "=true");
        const double before = written();
        EXPECT_EQ(send(*clerk, other), noRight) << own.right << " wrote " << other.entry;
        EXPECT_EQ(written(), before) << other.entry;
        // A reply other than the refusal could still be another failure, so the growth of the sum
        // is what proves the write.
        EXPECT_NE(send(*clerk, own), noRight) << own.entry;
        EXPECT_GT(written(), before) << own.entry;
    }
    // Two lending kinds were each added once by their own clerk; a refused attempt that wrote
    // would make it more.
    EXPECT_EQ(Count("goodsinout"), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, OpeningBalancesTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace opening_balances_test
