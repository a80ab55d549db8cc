// Quantities counted in decimals: what sums to zero in decimals is zero for
// the remainder sweep, the average cost, the negative-stock check and the
// books' check; the whole of a row leaves with its whole value;
// rows an older version left with a binary remainder are mended when the
// set opens.

#include "common/quantity.h"
#include "tests/server/posting/decimal_shop.h"
#include "tests/server/posting/posting_fixture.h"

namespace decimal_quantity_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::kAudit;
using test::Values;

using DecimalQuantityTest = test::PostingTest;

// Goods of their own, with empty stock rows in both stores.
qint64 AddGoods(test::PostingFixture &f)
{
    // Each call adds a new row under the same name, so the returned id is what tells the goods
    // apart.
    const qint64 goods = f.insert(u"goods"_s, {{"name", u"商品04"_s}, {"class", u"/其它"_s}, {"jhprice", 10}});
    // The stock rows must exist beforehand, because the UPDATE statements further down would match
    // nothing without them.
    for (const qint64 store : {f.mainStore, f.branchStore})
        f.insert(u"storegoods"_s, {{"storeid", store},
                                   {"goodsid", goods},
                                   {"kcnumber", 0},
                                   {"kcmoney", 0},
                                   {"qckcnumber", 0},
                                   {"qckcmoney", 0}});
    return goods;
}

// The bill is paid in full: 0.7 at 10 gives an amount of 7, written as total and as payment.
// Answers the server's reply, "true" when the audit went through.
QString Buy(test::PostingFixture &f, qint64 goods, double quantity, double price)
{
    const double amount = quantity * price;
    return f.post(u"进货单"_s, f.addDocument({{"djtype", u"进货单"_s},
                                              {"jhstoreid", f.mainStore},
                                              {"customerid", f.supplier},
                                              {"subjectid", f.cash},
                                              {"cjmoney", amount},
                                              {"sfmoney", amount}},
                                             {test::GoodsLine(goods, quantity, amount, price)}));
}

// The selling price is fixed at 20, apart from any cost. The stock should lose its cost and not
// the sale amount: 0.8 bought for 8 and sold for 16 must leave a value of 0.
QString Sell(test::PostingFixture &f, qint64 goods, double quantity)
{
    const double amount = quantity * 20;
    return f.post(u"批发单"_s, f.addDocument({{"djtype", u"批发单"_s},
                                              {"chstoreid", f.mainStore},
                                              {"customerid", f.wholesaleCustomer},
                                              {"subjectid", f.cash},
                                              {"cjmoney", amount},
                                              {"sfmoney", amount}},
                                             {test::GoodsLine(goods, quantity, amount, 20)}));
}

// No price is passed, so the value of the goods that come in has to be found by the server.
QString Surplus(test::PostingFixture &f, qint64 goods, double quantity)
{
    return f.post(u"报溢单"_s, f.addDocument({{"djtype", u"报溢单"_s}, {"jhstoreid", f.mainStore}},
                                             {test::GoodsLine(goods, quantity)}));
}

// The stock count of the goods set to `counted`, settled into a draft 报溢单 that is audited.
QString CountIn(test::PostingFixture &f, qint64 goods, double counted)
{
    // The counted quantity goes straight into the stock row, where the query below reads it.
    f.db().execute(u"UPDATE storegoods SET reallynumber = ? WHERE storeid = ? AND goodsid = ?"_s,
                   {counted, f.mainStore, goods});
    // The query names one store and one goods, which keeps the rows of earlier cases out of the
    // count.
    const QString count = u"SELECT goodsid, storeid, kcnumber, kcmoney, reallynumber FROM storegoods "
                          "WHERE storeid = %1 AND goodsid = %2"_s.arg(f.mainStore)
                              .arg(goods);
    const QString settled = f.client().call(u"pypk_qdetail"_s, {count});
    // Any other reply is handed back as it is, so the caller's comparison with "true" fails and
    // shows it.
    if (!settled.startsWith(u"自动盘盈盘亏已完成"_s))
        return settled;
    // The reply carries no id, so the newest 报溢单 is taken as the draft. This holds only for a
    // count above the stock, such as 5 against 0.
    return f.post(u"报溢单"_s, qint64(f.number(u"SELECT MAX(id) FROM maincheck WHERE djtype = '报溢单'"_s)));
}

TEST_P(DecimalQuantityTest, WhatSumsToZeroInDecimalsIsZero)
{
    struct Case {
        const char *what;
        // The lambdas call the helpers inside a braced list, which C++ evaluates from left to
        // right; the purchases are therefore posted before the sale that needs them.
        std::function<QStringList(test::PostingFixture &, qint64)> documents;
        test::Stock after;
    };
    const QList<Case> cases = {
        {"0.7 and 0.1 bought, the 0.8 the stock shows sold",
         [](test::PostingFixture &f, qint64 g) {
             // In doubles 0.7 + 0.1 is 0.7999999999999999, so a plain comparison would find the
             // stock too small for a sale of 0.8.
             return QStringList{Buy(f, g, 0.7, 10), Buy(f, g, 0.1, 10), Sell(f, g, 0.8)};
         },
         {0, 0}},
        {"1.1 and 2.2 bought, 3.3 sold, a surplus of 1 at the last purchase price",
         [](test::PostingFixture &f, qint64 g) {
             // 1.1 + 2.2 - 3.3 leaves about 4.4e-16 in doubles. The average cost was 37.4 / 3.3,
             // about 11.33, so a value of 12 shows that the emptied row fell back on the last
             // purchase price.
             return QStringList{Buy(f, g, 1.1, 10), Buy(f, g, 2.2, 12), Sell(f, g, 3.3), Surplus(f, g, 1)};
         },
         {1, 12}},
        {"0.1 and 0.2 bought at 10, 0.3 sold, 5 counted in",
         [](test::PostingFixture &f, qint64 g) {
             // 0.1 + 0.2 - 0.3 leaves about 5.6e-17. The count must start from an empty row: 5 at
             // 10 gives 50.
             return QStringList{Buy(f, g, 0.1, 10), Buy(f, g, 0.2, 10), Sell(f, g, 0.3), CountIn(f, g, 5)};
         },
         {5, 50}},
        {"1 bought at 4.05 and 2 at 10, all 3 sold: three times their average cost is a trace more than 24.05",
         [](test::PostingFixture &f, qint64 g) {
             // The quantities are whole here, so the trace can arise only in the money.
             return QStringList{Buy(f, g, 1, 4.05), Buy(f, g, 2, 10), Sell(f, g, 3)};
         },
         {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // New goods for each case, so that no stock or purchase price carries over from the one
        // before.
        const qint64 goods = AddGoods(f());
        for (const QString &reply : c.documents(f(), goods))
            EXPECT_EQ(reply, "true");
        const test::Stock stock = f().stock(f().mainStore, goods);
        // The quantity is compared exactly, since a binary remainder is what the test looks for;
        // the money may differ by a rounding trace.
        EXPECT_EQ(stock.number, c.after.number);
        EXPECT_NEAR(stock.money, c.after.money, 1e-9);
    }
}

TEST_P(DecimalQuantityTest, HundredsOfDecimalDocumentsKeepTheBooks)
{
    f().openMonth();
    test::DecimalShop shop(
        f().db(), [this](const QString &kind, qint64 id, const QString &operation) { return f().post(kind, id, operation); },
        20261217);
    // An empty list means that every audit and reversal was answered with "true".
    EXPECT_EQ(shop.run(400), QStringList());
    for (const db::Row &row : f().db().query(u"SELECT kcnumber FROM storegoods"_s)) {
        // Compared without tolerance: a quantity that differs from its value at the kept
        // precision, even in its last binary digits, fails.
        EXPECT_EQ(row.number(0), QuantityAtPrecision(row.number(0)));
        EXPECT_GE(row.number(0), 0);
    }
    // The books' check runs as the test ends.
}

TEST_P(DecimalQuantityTest, RowsWithABinaryRemainderAreMendedWhenTheSetOpens)
{
    const qint64 remainder = AddGoods(f()), sum = AddGoods(f()), valueLeft = AddGoods(f());
    // Writes the row directly, past the posting code, which is how it can hold a state that
    // posting should not produce. Current and opening columns get the same figures.
    const auto setRow = [this](qint64 goods, double number, double money) {
        f().db().execute(u"UPDATE storegoods SET kcnumber = ?, kcmoney = ?, qckcnumber = ?, qckcmoney = ? "
                         "WHERE storeid = ? AND goodsid = ?"_s,
                         {number, money, number, money, f().mainStore, goods});
    };
    setRow(remainder, 1.1 + 2.2 - 3.3, 7.1e-15);
    // Stored as 0.7999999999999999, to be mended to 0.8 and not to zero.
    setRow(sum, 0.7 + 0.1, 8);
    setRow(valueLeft, 0, 5); // a return left value without quantity: a state of the books, kept
    // Guards the premise: if the sum came out as exactly zero, the first row would have nothing to
    // mend.
    ASSERT_NE(1.1 + 2.2 - 3.3, 0);

    // Has to come after the rows are written, because the mending is expected at the opening.
    f().server().logIn(); // a session opens the set

    EXPECT_EQ(f().values(u"SELECT kcnumber, kcmoney, qckcnumber FROM storegoods WHERE storeid = ? AND goodsid = ?"_s,
                         {f().mainStore, remainder}),
              "0/0/0");
    // Exact on purpose: the mended number must be the double that the literal 0.8 gives.
    EXPECT_EQ(f().stock(f().mainStore, sum).number, 0.8);
    EXPECT_EQ(f().stock(f().mainStore, valueLeft).money, 5);
    // Selling all of the mended stock shows that it suffices for the 0.8 it displays, and that the
    // row then ends at exactly zero.
    EXPECT_EQ(Sell(f(), sum, 0.8), "true");
    EXPECT_EQ(f().stock(f().mainStore, sum).number, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DecimalQuantityTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace decimal_quantity_test
