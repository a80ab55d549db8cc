// Goods lent out and borrowed in: the lending rows a posting makes, the
// average value of a balance, what a return or a settlement leaves in it, the
// refusals (the balance check names partner and goods, each on a line of its
// own), and the settlements booked as a sale or a purchase.

#include "tests/server/posting/posting_fixture.h"

namespace lending_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::kReverse;
using test::Values;

// Runs lending documents through posting and reads back what they leave: goodsinout holds the
// balance of a partner and goods, detailcheck the value of each document's lines, and the journal
// the accounts moved. post() answers "true" or the text of a refusal, so both outcomes are
// compared as strings. Without a third argument it audits the document; with kReverse it undoes an
// audit made before. Returns and settlements need a balance to draw on, which most tests write
// straight into the table with Lend() rather than by posting a lending first.
Values LentLine(qint64 goods, double quantity, double amount = 0)
{
    return {{"goodsid", goods}, {"number", quantity}, {"je", amount}};
}

// An opening lending row: `side` "jc" lent out, "jj" borrowed in.
void Lend(test::PostingFixture &f, qint64 partner, qint64 goods, const QString &side, double number, double money)
{
    // The same figures go into the current columns and into the opening ones with the "qc" prefix,
    // so the row looks like a balance carried in from before. The columns of the other side are
    // not set and stay NULL. `money` is the value of the whole quantity, not a unit price: 9 and
    // 10 mean nine pieces worth 10 together.
    f.insert(u"goodsinout"_s, {{"customerid", partner},
                               {"goodsid", goods},
                               {side + "number", number},
                               {side + "money", money},
                               {"qc" + side + "number", number},
                               {"qc" + side + "money", money}});
}

QString Lending(test::PostingFixture &f, qint64 partner, qint64 goods)
{
    // The four columns come back joined by "/", a NULL as nothing. "0/0//" is therefore a lent
    // side emptied to zero beside a borrowed side never written, and "//0/0" the reverse.
    return f.values(u"SELECT jcnumber, jcmoney, jjnumber, jjmoney FROM goodsinout "
                    "WHERE customerid = ? AND goodsid = ?"_s,
                    {partner, goods});
}

double LendingMoney(test::PostingFixture &f, qint64 partner, qint64 goods, const QString &side)
{
    // Only the column name is put in through arg(), since a placeholder cannot stand for a column;
    // the ids are bound. The result is a number rather than text, so that a tiny remainder can be
    // compared exactly.
    return f.number(u"SELECT %1money FROM goodsinout WHERE customerid = ? AND goodsid = ?"_s.arg(side),
                    {partner, goods});
}

using LendingPostingTest = test::PostingTest;

TEST_P(LendingPostingTest, TheFirstLendingMakesTheRowAndLaterLinesAddToIt)
{
    f().openMonth();
    // The lines carry no amount, so the value has to come from the store's cost: 3 镜片 at 2.5 make
    // the 7.5 expected below. Two lines of the same goods show that the second adds to the row the
    // first made.
    const qint64 lending =
        f().addDocument({{"djtype", u"借出单"_s}, {"chstoreid", f().mainStore}, {"customerid", f().retailCustomer}},
                        {LentLine(f().lenses, 1), LentLine(f().lenses, 2)});
    ASSERT_EQ(f().post(u"借出单"_s, lending), "true");
    // MIN() lets the columns stand beside COUNT(*); with one row it is just that row's value. The
    // opening quantity must stay NULL, because a lending of this month is no part of the opening
    // balance.
    EXPECT_EQ(f().values(u"SELECT COUNT(*), MIN(jcnumber), MIN(jcmoney), MIN(jjnumber), MIN(qcjcnumber) "
                         "FROM goodsinout WHERE customerid = ?"_s,
                         {f().retailCustomer}),
              "1/3/7.5//");
    EXPECT_EQ(f().values(u"SELECT SUM(zjnumber), SUM(zjmoney), SUM(cknumber), SUM(ckmoney) FROM detailcheck "
                         "WHERE checkid = ?"_s,
                         {lending}),
              "3/7.5/3/7.5");
    ASSERT_EQ(f().post(u"借出单"_s, lending, kReverse), "true");
    // The reversal takes the quantity and value back to 0 but leaves the row in place.
    EXPECT_EQ(Lending(f(), f().retailCustomer, f().lenses), "0/0//");
}

TEST_P(LendingPostingTest, ReturnsAtTheBalancesAverageValueKeepWhatTheDivisionLeaves)
{
    f().openMonth();
    // Both balances are chosen so that the average does not come out even. 镜片 are lent at 5.55 /
    // 9, far below the store's 2.5 each, so a return valued at the store's cost could not pass.
    Lend(f(), f().wholesaleCustomer, f().frames, u"jc"_s, 9, 10);
    Lend(f(), f().wholesaleCustomer, f().lenses, u"jc"_s, 9, 5.55);
    // The quotient first: 7 * (10 / 9), not (10 * 7) / 9.
    ASSERT_NE(7 * (10.0 / 9), 10.0 * 7 / 9);
    // One line returns part of a balance, 7 of 9, and the other all of it, so both cases go
    // through the same posting.
    const qint64 back = f().addDocument(
        {{"djtype", u"借出还回单"_s}, {"jhstoreid", f().mainStore}, {"customerid", f().wholesaleCustomer}},
        {LentLine(f().frames, 7), LentLine(f().lenses, 9)});
    ASSERT_EQ(f().post(u"借出还回单"_s, back), "true");
    EXPECT_EQ(f().number(u"SELECT rkmoney FROM detailcheck WHERE checkid = ? AND goodsid = ?"_s, {back, f().frames}),
              7 * (10.0 / 9));
    // About 2.22 stays for the 2 pieces still out. The comparison has no tolerance, so the
    // expected value must be worked out in the same order as in the posting: quotient, product,
    // then subtraction.
    EXPECT_EQ(LendingMoney(f(), f().wholesaleCustomer, f().frames, u"jc"_s), 10 - 7 * (10.0 / 9));
    // All 9 back: the balance keeps what 9 * (5.55 / 9) leaves of 5.55.
    ASSERT_NE(9 * (5.55 / 9), 5.55);
    EXPECT_EQ(f().number(u"SELECT jcnumber FROM goodsinout WHERE customerid = ? AND goodsid = ?"_s,
                         {f().wholesaleCustomer, f().lenses}),
              0);
    // A return of everything is valued like a partial one, so the money may end a rounding step
    // away from 0 although the quantity is exactly 0. A settlement of everything behaves
    // differently, as the next test shows.
    EXPECT_EQ(LendingMoney(f(), f().wholesaleCustomer, f().lenses, u"jc"_s), 5.55 - 9 * (5.55 / 9));
    EXPECT_EQ(f().values(u"SELECT SUM(jsnumber), SUM(rknumber) FROM detailcheck WHERE checkid = ?"_s, {back}), "16/16");

    // Nothing is left to settle.
    EXPECT_EQ(
        f().post(u"借转销售单"_s, f().addDocument({{"djtype", u"借转销售单"_s}, {"customerid", f().wholesaleCustomer}},
                                                  {LentLine(f().lenses, 1, 2)})),
        u"往来客商：【明远眼镜】。\r商品全名：【镜片】。\r结算数量大于借出数量。"_s);
}

TEST_P(LendingPostingTest, SettlingTheWholeBalanceTakesItsLastValueAndBooksTheCost)
{
    f().openMonth();
    Lend(f(), f().wholesaleCustomer, f().lenses, u"jc"_s, 9, 5.55);
    // Given away at no price: the cost of sales is booked without revenue.
    const qint64 sale = f().addDocument(
        {{"djtype", u"借转销售单"_s}, {"customerid", f().wholesaleCustomer}, {"cjmoney", 0}, {"sfmoney", 0}},
        {LentLine(f().lenses, 9, 0)});
    // Taken after the balance and the document are in place, so that the comparison at the end
    // covers only what audit and reversal do.
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"借转销售单"_s, sale), "true");
    EXPECT_EQ(Lending(f(), f().wholesaleCustomer, f().lenses), "0/0//");
    // The whole balance goes out at its exact 5.55, not at 9 * (5.55 / 9), which is why the row
    // above reads a plain 0/0 and no remainder is left.
    EXPECT_EQ(f().number(u"SELECT jsmoney FROM detailcheck WHERE checkid = ?"_s, {sale}), 5.55);
    EXPECT_EQ(f().number(u"SELECT ml FROM detailcheck WHERE checkid = ?"_s, {sale}), -5.55);
    // A journal row is the subject, its increase and its decrease, with an empty place for the one
    // not used: two spaces before 5.55 mean a decrease. With nothing charged and nothing paid
    // there is no row for revenue, 应收款 or a money account.
    EXPECT_EQ(f().journal(sale), (QStringList{"借出商品  5.55", "销售成本 5.55 "}));
    ASSERT_EQ(f().post(u"借转销售单"_s, sale, kReverse), "true");
    EXPECT_EQ(f().books(), before);
}

TEST_P(LendingPostingTest, BorrowedGoodsBoughtBookTheDifference)
{
    f().openMonth();
    Lend(f(), f().supplier, f().frames, u"jj"_s, 3, 12);
    // 3 镜架 borrowed at 12 are bought for 15, 1 off, 5 paid from the bank.
    const qint64 purchase = f().addDocument({{"djtype", u"借进转进货单"_s},
                                             {"customerid", f().supplier},
                                             {"cjmoney", 14},
                                             {"sfmoney", 5},
                                             {"subjectid", f().bank}},
                                            {LentLine(f().frames, 3, 15)});
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"借进转进货单"_s, purchase), "true");
    EXPECT_EQ(Lending(f(), f().supplier, f().frames), "//0/0");
    // Of the 15 on the line, 1 is discount, 5 is paid and 9 stays owed. The borrowed goods leave
    // at their 12, and the 3 between that and the line's 15 goes to the settlement difference.
    EXPECT_EQ(f().journal(purchase),
              (QStringList{"应付款 9 ", "银行存款  5", "进货打折收入 1 ", "借进商品  12", "借转进货结算与成本差  3"}));
    EXPECT_EQ(f().values(u"SELECT yfmoney FROM customer WHERE id = ?"_s, {f().supplier}), "9");
    // What is owed, 14 - 5, is written in the increase column; the decrease stays NULL.
    EXPECT_EQ(f().values(u"SELECT increase, decrease FROM maincheck WHERE id = ?"_s, {purchase}), "9/");

    // The reversal asks for the partner with its own text; a settled sale's reversal with the audit's.
    f().db().execute(u"UPDATE maincheck SET customerid = 99999 WHERE id = ?"_s, {purchase});
    EXPECT_EQ(f().post(u"借进转进货单"_s, purchase, kReverse), "此往来客商尚未录入，请先录入再反冲。");
    f().db().execute(u"UPDATE maincheck SET customerid = ? WHERE id = ?"_s, {f().supplier, purchase});
    ASSERT_EQ(f().post(u"借进转进货单"_s, purchase, kReverse), "true");
    EXPECT_EQ(f().books(), before);

    Lend(f(), f().wholesaleCustomer, f().frames, u"jc"_s, 2, 15);
    // Nothing is paid, so no money account is needed, and all 20 becomes owed. This makes the
    // partner necessary when the sale is reversed.
    const qint64 sale = f().addDocument(
        {{"djtype", u"借转销售单"_s}, {"customerid", f().wholesaleCustomer}, {"cjmoney", 20}, {"sfmoney", 0}},
        {LentLine(f().frames, 2, 20)});
    ASSERT_EQ(f().post(u"借转销售单"_s, sale), "true");
    f().db().execute(u"UPDATE maincheck SET customerid = 99999 WHERE id = ?"_s, {sale});
    EXPECT_EQ(f().post(u"借转销售单"_s, sale, kReverse), "此往来客商尚未录入，请先录入再审核。");
    f().db().execute(u"UPDATE maincheck SET customerid = ? WHERE id = ?"_s, {f().wholesaleCustomer, sale});
}

TEST_P(LendingPostingTest, ReturningBorrowedGoodsEmptiesStoreAndBalanceTogether)
{
    f().openMonth();
    Lend(f(), f().supplier, f().lenses, u"jj"_s, 4, 8);
    // The 4 镜片 of the main store are worth 10; the borrowed ones 8: the store's last 2 go with them.
    const qint64 back =
        f().addDocument({{"djtype", u"借进还出单"_s}, {"chstoreid", f().mainStore}, {"customerid", f().supplier}},
                        {LentLine(f().lenses, 4)});
    ASSERT_EQ(f().post(u"借进还出单"_s, back), "true");
    EXPECT_EQ(f().values(u"SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"_s,
                         {f().mainStore, f().lenses}),
              "0/0");
    // The store's cost of 10 is used both for what leaves the store and for what leaves the
    // borrowed balance, so the two journal rows agree.
    EXPECT_EQ(f().values(u"SELECT cknumber, ckmoney, jsnumber, jsmoney FROM detailcheck WHERE checkid = ?"_s, {back}),
              "4/10/4/10");
    // The quantity is settled but the money is 8 - 10 = -2: the borrowed balance takes the
    // difference between its own value and the store's.
    EXPECT_EQ(Lending(f(), f().supplier, f().lenses), "//0/-2");
    EXPECT_EQ(f().journal(back), (QStringList{"借进商品  10", "库存商品  10"}));
}

TEST_P(LendingPostingTest, Refusals)
{
    f().openMonth();
    Lend(f(), f().wholesaleCustomer, f().frames, u"jc"_s, 4, 30);
    // A row with quantity 0 is a different case from no row at all, and both must give the same
    // refusal.
    Lend(f(), f().retailCustomer, f().frames, u"jc"_s, 0, 0);
    Lend(f(), f().supplier, f().frames, u"jj"_s, 3, 12);
    // A balance for a partner who does not exist lets the settlement of 1 out of 3 pass the
    // quantity check, so that the refusal for the missing partner is the one reached.
    Lend(f(), 99999, f().frames, u"jc"_s, 3, 12);
    const QChar cr(13);
    // Each arg() works on its own piece before the pieces are joined, so both can use %1. The
    // parts are separated by a carriage return alone, without a line feed.
    const auto balance = [cr](const QString &partner, const QString &goods, const QString &text) {
        return u"往来客商：【%1】。"_s.arg(partner) + cr + u"商品全名：【%1】。"_s.arg(goods) + cr + text;
    };
    const QString returned = u"还回数量大于借出数量。"_s;
    // These headers are complete for a return to the store and a return to the supplier, so a case
    // using them can fail only by its lines.
    const Values toMain = {{"jhstoreid", f().mainStore}, {"customerid", f().wholesaleCustomer}};
    const Values fromMain = {{"chstoreid", f().mainStore}, {"customerid", f().supplier}};
    // A case is the kind, the header, the lines and the reply expected. Each is built to break one
    // rule: 5 returned against 4 lent, 4 given back against 3 borrowed, or a payment of 10 with no
    // account. Where one line is covered and the next is not, as with 镜架 and 镜片, the reply must
    // name the goods of the failing line.
    test::ExpectRefusals(
        f(),
        {
            {u"借出单"_s, {{"customerid", f().wholesaleCustomer}}, {LentLine(f().frames, 1)}, u"请录入发货仓库。"_s},
            {u"借出单"_s, {{"chstoreid", f().mainStore}}, {LentLine(f().frames, 1)}, u"请录入往来客商。"_s},
            {u"借出单"_s,
             {{"chstoreid", f().mainStore}, {"customerid", f().wholesaleCustomer}},
             {},
             u"请录入借出的商品。"_s},
            {u"借出还回单"_s,
             {{"customerid", f().wholesaleCustomer}},
             {LentLine(f().frames, 1)},
             u"请录入收货仓库。"_s},
            {u"借出还回单"_s, toMain, {}, u"请录入借出还回的商品。"_s},
            // The balance check: never lent, nothing lent, less lent than returned.
            {u"借出还回单"_s,
             toMain,
             {LentLine(f().frames, 1), LentLine(f().lenses, 1)},
             balance(u"明远眼镜"_s, u"镜片"_s, returned)},
            {u"借出还回单"_s,
             {{"jhstoreid", f().mainStore}, {"customerid", f().retailCustomer}},
             {LentLine(f().frames, 1)},
             balance(u"张三"_s, u"镜架"_s, returned)},
            {u"借出还回单"_s, toMain, {LentLine(f().frames, 5)}, balance(u"明远眼镜"_s, u"镜架"_s, returned)},
            {u"借转销售单"_s, {}, {LentLine(f().frames, 1)}, u"请录入往来客商。"_s},
            {u"借转销售单"_s, {{"customerid", f().wholesaleCustomer}}, {}, u"请录入借转销售的商品。"_s},
            {u"借转销售单"_s,
             {{"customerid", f().wholesaleCustomer}},
             {LentLine(f().frames, 5, 50)},
             balance(u"明远眼镜"_s, u"镜架"_s, u"结算数量大于借出数量。"_s)},
            {u"借转销售单"_s,
             {{"customerid", 99999}, {"cjmoney", 10}, {"sfmoney", 0}},
             {LentLine(f().frames, 1, 10)},
             u"此往来客商尚未录入，请先录入再审核。"_s},
            {u"借转销售单"_s,
             {{"customerid", f().wholesaleCustomer}, {"cjmoney", 10}, {"sfmoney", 10}},
             {LentLine(f().frames, 1, 10)},
             u"请录入收款帐户。"_s},
            {u"借进单"_s, {{"customerid", f().supplier}}, {LentLine(f().frames, 1)}, u"请录入收货仓库。"_s},
            {u"借进单"_s, {{"jhstoreid", f().mainStore}}, {LentLine(f().frames, 1)}, u"请录入往来客商。"_s},
            {u"借进单"_s, {{"jhstoreid", f().mainStore}, {"customerid", f().supplier}}, {}, u"请录入借进商品。"_s},
            {u"借进单"_s,
             {{"jhstoreid", f().branchStore}, {"customerid", f().supplier}},
             {LentLine(f().solution, 1)},
             u"请先在物价管理中录入【护理液】的最近进价。"_s},
            {u"借进还出单"_s, {{"customerid", f().supplier}}, {LentLine(f().frames, 1)}, u"请录入发货仓库。"_s},
            {u"借进还出单"_s, fromMain, {}, u"请录入借进还出的商品。"_s},
            {u"借进还出单"_s,
             fromMain,
             {LentLine(f().frames, 4)},
             balance(u"华光供货商"_s, u"镜架"_s, u"还出数量大于借进数量。"_s)},
            {u"借进转进货单"_s, {{"customerid", f().supplier}}, {}, u"请录入借进转进货的商品。"_s},
            {u"借进转进货单"_s,
             {{"customerid", f().supplier}},
             {LentLine(f().lenses, 1, 3)},
             balance(u"华光供货商"_s, u"镜片"_s, u"结算数量大于借进数量。"_s)},
            {u"借进转进货单"_s,
             {{"customerid", f().supplier}, {"cjmoney", 4}, {"sfmoney", 4}},
             {LentLine(f().frames, 1, 4)},
             u"请录入付款帐户。"_s},
        });
}

// Runs every test above once for each database engine in the list, with the engine in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, LendingPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace lending_posting_test
