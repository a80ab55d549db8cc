// Transfers, revaluations and assemblies: their worked figures, the order in
// which a transfer values its goods, one store on both sides of an assembly,
// their refusals, and the negative-stock switch across the stock kinds.

#include "tests/server/posting/posting_fixture.h"

namespace stock_kinds_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::ExpectRefusals;
using test::kReverse;
using test::Values;

using test::GoodsLine;

// The kind decides which way the line moves: 原材料 leaves the issuing store at its average cost, 成品
// enters the receiving store at the given amount, and a line of no kind does both. A material
// therefore needs no amount.
Values Part(qint64 goods, double quantity, const QString &kind, double amount = 0)
{
    return GoodsLine(goods, quantity, amount) + Values{{"sptype", kind}};
}

// Gives each line as quantity out, value out, quantity in, value in, with a space between lines. A
// column that was not written reads as empty, which keeps it apart from a written 0: “//0/12” is a
// value that came in without any quantity.
QString LineColumns(test::PostingFixture &f, qint64 document)
{
    QStringList lines;
    for (const db::Row &row :
         f.db().query(u"SELECT cknumber, ckmoney, rknumber, rkmoney FROM detailcheck WHERE checkid = ? ORDER BY id"_s,
                      {document}))
        lines << QStringList{row.text(0), row.text(1), row.text(2), row.text(3)}.join(u'/');
    return lines.join(u' ');
}

// Tries the update first and inserts the setting only when no row was changed, so a test need not
// know whether the row exists.
void AllowNegativeStock(test::PostingFixture &f, bool allowed)
{
    const QString value = allowed ? u"true"_s : u"false"_s;
    if (f.db().execute(u"UPDATE systemset SET f_value = ? WHERE mkey = '其它配置' AND name = '允许负库存'"_s,
                       {value}) == 0)
        f.insert(u"systemset"_s, {{"mkey", u"其它配置"_s}, {"name", u"允许负库存"_s}, {"f_value", value}});
}

using StockKindsPostingTest = test::PostingTest;

// Pins the order of the arithmetic: a transfer multiplies value by quantity and then divides, a
// loss divides first. The two differ only in the last bit, so rewriting one formula like the other
// would show up here.
TEST_P(StockKindsPostingTest, TransfersValueTheProductBeforeTheQuotient)
{
    // The guard below it matters as much as the figures: if both orders gave the same number, the
    // comparisons that follow would prove nothing.
    f().openMonth();
    // 7 of 9 units worth 10: (10 * 7) / 9 and (10 / 9) * 7 differ in the last digit.
    ASSERT_NE(10.0 * 7 / 9, 10.0 / 9 * 7);
    f().setStock(f().mainStore, f().lenses, 9, 10);
    f().setStock(f().branchStore, f().frames, 9, 10);
    const qint64 transfer =
        f().addDocument({{"djtype", u"同价调拨单"_s}, {"chstoreid", f().mainStore}, {"jhstoreid", f().branchStore}},
                        {GoodsLine(f().lenses, 7)});
    ASSERT_EQ(f().post(u"同价调拨单"_s, transfer), "true");
    const QString line = u"SELECT %1 FROM detailcheck WHERE checkid = ?"_s;
    // Compared with EXPECT_EQ on purpose. EXPECT_DOUBLE_EQ accepts values a few units apart in the
    // last place and would let the wrong order pass.
    EXPECT_EQ(f().number(line.arg(u"ckmoney"_s), {transfer}), 10.0 * 7 / 9);
    EXPECT_EQ(f().number(line.arg(u"rkmoney"_s), {transfer}), 10.0 * 7 / 9);
    // The branch already holds 3 镜片 worth 10.5, and the transferred value is added to that.
    EXPECT_EQ(f().stock(f().branchStore, f().lenses).money, 10.5 + 10.0 * 7 / 9);

    // A loss from a row of the same figures divides first.
    const qint64 loss =
        f().addDocument({{"djtype", u"报损单"_s}, {"chstoreid", f().branchStore}}, {GoodsLine(f().frames, 7)});
    ASSERT_EQ(f().post(u"报损单"_s, loss), "true");
    EXPECT_EQ(f().number(line.arg(u"ckmoney"_s), {loss}), 10.0 / 9 * 7);
}

// The goods leave at cost and enter at the transfer price, and the difference is booked. The price
// is also kept in dbprice of the goods, where it outlives a reversal.
TEST_P(StockKindsPostingTest, NewPriceTransferSetsTheTransferPriceAndItsReversalKeepsIt)
{
    f().openMonth();
    // The last 3 镜片 of the branch (worth 10.5) go to the main store at 4 each: 1.5 more.
    const qint64 transfer =
        f().addDocument({{"djtype", u"变价调拨单"_s}, {"chstoreid", f().branchStore}, {"jhstoreid", f().mainStore}},
                        {GoodsLine(f().lenses, 3, 12, 4)});
    ASSERT_EQ(f().post(u"变价调拨单"_s, transfer), "true");
    EXPECT_EQ(LineColumns(f(), transfer), "3/10.5/3/12");
    // The line's ml holds the difference between the two stores' values, 12 - 10.5.
    EXPECT_EQ(f().number(u"SELECT ml FROM detailcheck WHERE checkid = ?"_s, {transfer}), 1.5);
    // The emptied row stays in the table with both figures at 0.
    EXPECT_EQ(f().values(u"SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"_s,
                         {f().branchStore, f().lenses}),
              "0/0");
    // The main store's own 10 plus the 12 at the transfer price.
    EXPECT_EQ(f().stock(f().mainStore, f().lenses).money, 22);
    EXPECT_EQ(f().journal(transfer), (QStringList{"库存商品 1.5 ", "变价调拨差价 1.5 "}));
    EXPECT_EQ(f().number(u"SELECT dbprice FROM goods WHERE id = ?"_s, {f().lenses}), 4);

    ASSERT_EQ(f().post(u"变价调拨单"_s, transfer, kReverse), "true");
    EXPECT_EQ(f().stock(f().branchStore, f().lenses).money, 10.5);
    EXPECT_EQ(f().stock(f().mainStore, f().lenses).money, 10);
    // The reversal puts both stock rows back but leaves the transfer price at 4, so a test must
    // not expect a price from before the audit.
    EXPECT_EQ(f().number(u"SELECT dbprice FROM goods WHERE id = ?"_s, {f().lenses}), 4);

    // A transfer at the cost itself books no difference.
    const qint64 atCost =
        f().addDocument({{"djtype", u"变价调拨单"_s}, {"chstoreid", f().mainStore}, {"jhstoreid", f().branchStore}},
                        {GoodsLine(f().frames, 2, 15, 7.5)});
    // 2 镜架 at 7.5 are worth exactly their cost of 15, so no journal entry is written, yet the
    // transfer price is still set.
    ASSERT_EQ(f().post(u"变价调拨单"_s, atCost), "true");
    EXPECT_TRUE(f().journal(atCost).isEmpty());
    EXPECT_EQ(f().number(u"SELECT dbprice FROM goods WHERE id = ?"_s, {f().frames}), 7.5);
}

// Each setup line serves a case below: the missing 护理液 row in the main store, the 镜架 in the branch
// that have a quantity but no value, and a transfer price of 2 that must still be there at the
// end.
TEST_P(StockKindsPostingTest, TransferRefusals)
{
    f().openMonth();
    f().db().execute(u"UPDATE goods SET dbprice = 2 WHERE id = ?"_s, {f().frames});
    f().db().execute(u"DELETE FROM storegoods WHERE storeid = ? AND goodsid = ?"_s, {f().mainStore, f().solution});
    f().setStock(f().branchStore, f().frames, 5, 0);
    const Values stores = {{"chstoreid", f().mainStore}, {"jhstoreid", f().branchStore}};
    // One store is null and the other 0; both count as not entered, so the reply tells which of
    // the two is tested first.
    const Values noStores = {{"chstoreid", QVariant()}, {"jhstoreid", 0}};
    const QString same = u"同价调拨单"_s;
    const QString changed = u"变价调拨单"_s;
    ExpectRefusals(
        f(), {
                 // The two kinds test their stores in opposite orders.
                 {same, noStores, {GoodsLine(f().frames, 1)}, u"请录入收货仓库。"_s},
                 {changed, noStores, {GoodsLine(f().frames, 1, 5, 5)}, u"请录入发货仓库。"_s},
                 {same, {{"jhstoreid", f().branchStore}}, {GoodsLine(f().frames, 1)}, u"请录入发货仓库。"_s},
                 {changed, {{"chstoreid", f().mainStore}}, {GoodsLine(f().frames, 1, 5, 5)}, u"请录入收货仓库。"_s},
                 {same,
                  {{"chstoreid", f().mainStore}, {"jhstoreid", f().mainStore}},
                  {GoodsLine(f().frames, 1)},
                  u"发货仓库和收货仓库不能相同。"_s},
                 {changed,
                  {{"chstoreid", f().branchStore}, {"jhstoreid", f().branchStore}},
                  {GoodsLine(f().lenses, 1, 5, 5)},
                  u"发货仓库和收货仓库不能相同。"_s},
                 {same, stores, {}, u"请录入同价调拨的商品。"_s},
                 {changed, stores, {}, u"请录入变价调拨的商品。"_s},
                 {same,
                  stores,
                  {GoodsLine(f().frames, 1), GoodsLine(f().solution, 1)},
                  u"有些商品尚未在商品信息中录入，请先在商品信息里录入再审核。"_s},
                 {changed,
                  {{"chstoreid", f().branchStore}, {"jhstoreid", f().mainStore}},
                  {GoodsLine(f().frames, 1, 5, 5)},
                  u"请先用商品调价单调整【镜架】的成本单价。"_s},
                 {same,
                  {{"chstoreid", f().branchStore}, {"jhstoreid", f().mainStore}},
                  {GoodsLine(f().solution, 1)},
                  u"请先在物价管理中录入【护理液】的最近进价。"_s},
                 {same, stores, {GoodsLine(f().lenses, 5)}, u"此操作后【镜片】将会出现负库存，请先审核别的单据。"_s},
                 // A line without a price fails, and no transfer price is cleared.
                 {changed,
                  stores,
                  {GoodsLine(f().lenses, 1, 5, 5), GoodsLine(f().frames, 1, 5) + Values{{"price", QVariant()}}},
                  u"操作失败。"_s},
             });
    EXPECT_EQ(f().number(u"SELECT dbprice FROM goods WHERE id = ?"_s, {f().frames}), 2);
    // The 镜片 line came first and had a valid price of 5. That it is still 0 shows that the failing
    // second line undid the first one's change as well.
    EXPECT_EQ(f().number(u"SELECT dbprice FROM goods WHERE id = ?"_s, {f().lenses}), 0);
}

// A revaluation changes the value of a row and never its quantity. The change is the quantity
// times the gap between the new price and the current average cost.
TEST_P(StockKindsPostingTest, RevaluationWorkedCases)
{
    f().openMonth();
    struct Case {
        qint64 goods;
        double quantity;
        double price;
        double value; // the row's value afterwards
        QString line; // cknumber/ckmoney/rknumber/rkmoney
        QStringList journal;
    };
    // The cases build on each other and must stay in this order. The first adds 8 * (9 - 7.5) = 12
    // and leaves 72; the second starts from that average of 9 and takes off 4 * 1.5 = 6, which
    // leaves 66.
    const QList<Case> cases = {
        // All 8 镜架 worth 60 to 9 each; then half of them back to 7.5: 36 + 30.
        {f().frames, 8, 9, 72, "//0/12", {"库存商品 12 ", "成本调价收入 12 "}},
        {f().frames, 4, 7.5, 66, "0/6//", {"库存商品  6", "成本调价收入  6"}},
        // At the average cost itself: a change of 0 counts as a fall, and nothing is booked.
        {f().lenses, 4, 2.5, 10, "0/0//", {}},
    };
    for (const Case &c : cases) {
        const qint64 id = f().addDocument({{"djtype", u"商品调价单"_s}, {"jhstoreid", f().mainStore}},
                                          {GoodsLine(c.goods, c.quantity, 0, c.price)});
        ASSERT_EQ(f().post(u"商品调价单"_s, id), "true") << c.price;
        EXPECT_DOUBLE_EQ(f().stock(f().mainStore, c.goods).money, c.value) << c.price;
        // A rise is written to the incoming columns and a fall to the outgoing ones, in both cases
        // with a quantity of 0.
        EXPECT_EQ(LineColumns(f(), id), c.line) << c.price;
        EXPECT_EQ(f().journal(id), c.journal) << c.price;
    }
    // Still 8 after two revaluations.
    EXPECT_EQ(f().stock(f().mainStore, f().frames).number, 8);

    // The quantity to revalue may not exceed the 8 in stock. At a price of -1 the quantity is
    // fine, but the row's value would fall to -8, and that is refused with the message for
    // negative stock.
    ExpectRefusals(f(), {
                            {u"商品调价单"_s, {}, {GoodsLine(f().frames, 1, 0, 9)}, u"请录入分店仓库。"_s},
                            {u"商品调价单"_s, {{"jhstoreid", f().mainStore}}, {}, u"请录入调价的商品。"_s},
                            {u"商品调价单"_s,
                             {{"jhstoreid", f().mainStore}},
                             {GoodsLine(f().solution, 1, 0, 9)},
                             u"【护理液】的库存数量为零，不能调价。"_s},
                            {u"商品调价单"_s,
                             {{"jhstoreid", f().mainStore}},
                             {GoodsLine(f().frames, 9, 0, 9)},
                             u"【镜架】的调价数量已经超过了其库存数量。"_s},
                            {u"商品调价单"_s,
                             {{"jhstoreid", f().mainStore}},
                             {GoodsLine(f().frames, 8, 0, -1)},
                             u"此操作后【镜架】将会出现负库存，请先审核别的单据。"_s},
                        });
}

// Reversals have to go backwards through the documents when a later one has used the value an
// earlier one brought in.
TEST_P(StockKindsPostingTest, RevaluationReversalNeedsStockLeft)
{
    f().openMonth();
    // Raises 2 of the 4 镜片 from 2.5 to 4, so the row goes from 10 to 13. The loss then takes out
    // all 4 together with the whole 13.
    const qint64 revaluation =
        f().addDocument({{"djtype", u"商品调价单"_s}, {"jhstoreid", f().mainStore}}, {GoodsLine(f().lenses, 2, 0, 4)});
    ASSERT_EQ(f().post(u"商品调价单"_s, revaluation), "true");
    const qint64 loss =
        f().addDocument({{"djtype", u"报损单"_s}, {"chstoreid", f().mainStore}}, {GoodsLine(f().lenses, 4)});
    ASSERT_EQ(f().post(u"报损单"_s, loss), "true");
    EXPECT_EQ(f().values(u"SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"_s,
                         {f().mainStore, f().lenses}),
              "0/0");
    // A row without quantity keeps no value: taking the revaluation back would leave it negative.
    EXPECT_EQ(f().post(u"商品调价单"_s, revaluation, kReverse), "此操作后【镜片】将会出现负库存，请先审核别的单据。");
    // Brings back 4 pieces worth 13, after which the 3 of the revaluation can be taken off and the
    // row is at its first value of 10 again.
    ASSERT_EQ(f().post(u"报损单"_s, loss, kReverse), "true");
    EXPECT_EQ(f().post(u"商品调价单"_s, revaluation, kReverse), "true");
    EXPECT_EQ(f().stock(f().mainStore, f().lenses).money, 10);
}

// With one store on both sides, each line must read the row as the line before it left it. Working
// from figures read at the start would lose one of the two movements.
TEST_P(StockKindsPostingTest, AssemblyInOneStoreWorksOnTheCurrentRows)
{
    f().openMonth();
    // In the main store: 2 镜片 (worth 5) as material, 1 镜片 back as a product worth 4, and
    // 1 镜架 of no kind, which leaves at 7.5 and comes back at 10.
    const qint64 assembly = f().addDocument(
        {{"djtype", u"拆装/生产单"_s}, {"chstoreid", f().mainStore}, {"jhstoreid", f().mainStore}},
        {Part(f().lenses, 2, u"原材料"_s), Part(f().lenses, 1, u"成品"_s, 4), Part(f().frames, 1, QString(), 10)});
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"拆装/生产单"_s, assembly), "true");
    // 4 worth 10 less 2 worth 5, then 1 worth 4 added: 3 worth 9.
    EXPECT_EQ(f().values(u"SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"_s,
                         {f().mainStore, f().lenses}),
              "3/9");
    // 8 worth 60 less 1 at 7.5, then 1 at 10 added: the quantity is the same as before, the value
    // is 62.5.
    EXPECT_EQ(f().values(u"SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"_s,
                         {f().mainStore, f().frames}),
              "8/62.5");
    EXPECT_EQ(LineColumns(f(), assembly), "2/5// //1/4 1/7.5/1/10");
    // One difference is booked for the whole document, what came in less what went out: (4 + 10) -
    // (5 + 7.5) = 1.5.
    EXPECT_EQ(f().journal(assembly), (QStringList{"库存商品 1.5 ", "商品拆装/生产差价 1.5 "}));

    ASSERT_EQ(f().post(u"拆装/生产单"_s, assembly, kReverse), "true");
    EXPECT_EQ(f().books(), before);

    // Products only book their whole value; materials only, minus their cost.
    struct Case {
        QList<Values> lines;
        QStringList journal;
    };
    // The first case leaves the 镜片 alone, so the second still finds 4 worth 10 and takes out 2 for
    // 5.
    for (const Case &c : {Case{{Part(f().frames, 2, u"成品"_s, 20)}, {"库存商品 20 ", "商品拆装/生产差价 20 "}},
                          Case{{Part(f().lenses, 2, u"原材料"_s)}, {"库存商品  5", "商品拆装/生产差价  5"}}}) {
        const qint64 id = f().addDocument(
            {{"djtype", u"拆装/生产单"_s}, {"chstoreid", f().mainStore}, {"jhstoreid", f().branchStore}}, c.lines);
        ASSERT_EQ(f().post(u"拆装/生产单"_s, id), "true");
        EXPECT_EQ(f().journal(id), c.journal);
    }
    // The first two documents have no lines either, and still the reply is about the store: the
    // stores are tested before the goods.
    ExpectRefusals(f(), {
                            {u"拆装/生产单"_s, {{"jhstoreid", f().mainStore}}, {}, u"请录入发货仓库。"_s},
                            {u"拆装/生产单"_s, {{"chstoreid", f().mainStore}}, {}, u"请录入收货仓库。"_s},
                            {u"拆装/生产单"_s,
                             {{"chstoreid", f().mainStore}, {"jhstoreid", f().mainStore}},
                             {},
                             u"请录入拆装/生产的商品。"_s},
                        });
}

// Every kind that checks its stock row refuses to go below zero while the switch is off, and
// passes when it is on; a 借进还出单 never checks.
TEST_P(StockKindsPostingTest, NegativeStockSwitchOnAndOff)
{
    f().openMonth();
    // Gives the supplier 6 镜片 worth 18, more than the 5 on the 借进还出单 below. The qc columns get the
    // same figures as the running ones.
    f().insert(u"goodsinout"_s, {{"customerid", f().supplier},
                                 {"goodsid", f().lenses},
                                 {"jjnumber", 6},
                                 {"jjmoney", 18},
                                 {"qcjjnumber", 6},
                                 {"qcjjmoney", 18}});
    const QString refusal = u"此操作后【镜片】将会出现负库存，请先审核别的单据。"_s;
    const Values fromMain = {{"chstoreid", f().mainStore}};
    const Values mainToBranch = {{"chstoreid", f().mainStore}, {"jhstoreid", f().branchStore}};
    struct Case {
        QString kind;
        Values header;
        QList<Values> lines;
        // The reply expected while the switch is off. With the switch on each kind is expected to
        // post.
        QString replyWhenOff;
    };
    // Every document takes 5 镜片 out of the main store, which holds 4, so each one would leave the
    // row at -1.
    const QList<Case> cases = {
        {u"报损单"_s, fromMain, {GoodsLine(f().lenses, 5)}, refusal},
        {u"赠送单"_s, fromMain + Values{{"customerid", f().retailCustomer}}, {GoodsLine(f().lenses, 5)}, refusal},
        {u"同价调拨单"_s, mainToBranch, {GoodsLine(f().lenses, 5)}, refusal},
        {u"变价调拨单"_s, mainToBranch, {GoodsLine(f().lenses, 5, 15, 3)}, refusal},
        {u"拆装/生产单"_s, mainToBranch, {Part(f().lenses, 5, u"原材料"_s)}, refusal},
        {u"借出单"_s, fromMain + Values{{"customerid", f().wholesaleCustomer}}, {GoodsLine(f().lenses, 5)}, refusal},
        {u"借进还出单"_s, fromMain + Values{{"customerid", f().supplier}}, {GoodsLine(f().lenses, 5)}, u"true"_s},
    };
    for (const bool allowed : {false, true}) {
        AllowNegativeStock(f(), allowed);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.kind.toStdString() + (allowed ? " allowed" : " not allowed"));
            const QStringList before = f().books();
            // The kind is put in front of the case's own header values, so a case names it only
            // once.
            const qint64 id = f().addDocument(Values{{"djtype", c.kind}} + c.header, c.lines);
            const QString reply = f().post(c.kind, id);
            EXPECT_EQ(reply, allowed ? u"true"_s : c.replyWhenOff);
            // A refused document has nothing to reverse.
            if (reply != u"true"_s)
                continue;
            // Also holds for the 借进还出单 while the switch is off: it takes the row below zero
            // without asking.
            EXPECT_EQ(f().stock(f().mainStore, f().lenses).number, -1);
            // Needed for the next case as much as for this one, because each counts on finding the
            // 4 镜片 in place again.
            ASSERT_EQ(f().post(c.kind, id, kReverse), "true");
            EXPECT_EQ(f().books(), before);
        }
    }
}

// Runs each test above once for every database engine in the list, so the expected figures and
// texts must be the same on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, StockKindsPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace stock_kinds_posting_test
