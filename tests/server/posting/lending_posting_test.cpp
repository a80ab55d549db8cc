// Goods lent out and borrowed in: the lending rows a posting makes, the
// average value of a balance, what a return or a settlement leaves in it, the
// refusals (the balance check names partner and goods, each on a line of its
// own), and the settlements booked as a sale or a purchase.

#include "tests/server/posting/posting_fixture.h"

using namespace kalvo;
using test::kReverse;
using test::Values;

namespace {

Values Line(qint64 goods, double quantity, double amount = 0)
{
    return {{"goodsid", goods}, {"number", quantity}, {"je", amount}};
}

// An opening lending row: `side` "jc" lent out, "jj" borrowed in.
void Lend(test::PostingFixture &f, qint64 partner, qint64 goods, const QString &side, double number, double money)
{
    f.insert(QStringLiteral("goodsinout"), {{"customerid", partner}, {"goodsid", goods}, {side + "number", number},
                                            {side + "money", money}, {"qc" + side + "number", number},
                                            {"qc" + side + "money", money}});
}

QString Lending(test::PostingFixture &f, qint64 partner, qint64 goods)
{
    return f.values(QStringLiteral("SELECT jcnumber, jcmoney, jjnumber, jjmoney FROM goodsinout "
                                   "WHERE customerid = ? AND goodsid = ?"),
                    {partner, goods});
}

double LendingMoney(test::PostingFixture &f, qint64 partner, qint64 goods, const QString &side)
{
    return f.number(QStringLiteral("SELECT %1money FROM goodsinout WHERE customerid = ? AND goodsid = ?").arg(side),
                    {partner, goods});
}

} // namespace

using LendingPostingTest = test::PostingTest;

TEST_P(LendingPostingTest, TheFirstLendingMakesTheRowAndLaterLinesAddToIt)
{
    f().openMonth();
    const qint64 lending = f().addDocument(
        {{"djtype", QStringLiteral("借出单")}, {"chstoreid", f().mainStore}, {"customerid", f().retailCustomer}},
        {Line(f().lenses, 1), Line(f().lenses, 2)});
    ASSERT_EQ(f().post(QStringLiteral("借出单"), lending), "true");
    EXPECT_EQ(f().values(QStringLiteral("SELECT COUNT(*), MIN(jcnumber), MIN(jcmoney), MIN(jjnumber), MIN(qcjcnumber) "
                                        "FROM goodsinout WHERE customerid = ?"),
                         {f().retailCustomer}),
              "1/3/7.5//");
    EXPECT_EQ(f().values(QStringLiteral("SELECT SUM(zjnumber), SUM(zjmoney), SUM(cknumber), SUM(ckmoney) FROM detailcheck "
                                        "WHERE checkid = ?"),
                         {lending}),
              "3/7.5/3/7.5");
    ASSERT_EQ(f().post(QStringLiteral("借出单"), lending, kReverse), "true");
    EXPECT_EQ(Lending(f(), f().retailCustomer, f().lenses), "0/0//");
}

TEST_P(LendingPostingTest, ReturnsAtTheBalancesAverageValueKeepWhatTheDivisionLeaves)
{
    f().openMonth();
    Lend(f(), f().wholesaleCustomer, f().frames, QStringLiteral("jc"), 9, 10);
    Lend(f(), f().wholesaleCustomer, f().lenses, QStringLiteral("jc"), 9, 5.55);
    // The quotient first: 7 * (10 / 9), not (10 * 7) / 9.
    ASSERT_NE(7 * (10.0 / 9), 10.0 * 7 / 9);
    const qint64 back = f().addDocument(
        {{"djtype", QStringLiteral("借出还回单")}, {"jhstoreid", f().mainStore}, {"customerid", f().wholesaleCustomer}},
        {Line(f().frames, 7), Line(f().lenses, 9)});
    ASSERT_EQ(f().post(QStringLiteral("借出还回单"), back), "true");
    EXPECT_EQ(f().number(QStringLiteral("SELECT rkmoney FROM detailcheck WHERE checkid = ? AND goodsid = ?"),
                         {back, f().frames}),
              7 * (10.0 / 9));
    EXPECT_EQ(LendingMoney(f(), f().wholesaleCustomer, f().frames, QStringLiteral("jc")), 10 - 7 * (10.0 / 9));
    // All 9 back: the balance keeps what 9 * (5.55 / 9) leaves of 5.55.
    ASSERT_NE(9 * (5.55 / 9), 5.55);
    EXPECT_EQ(f().number(QStringLiteral("SELECT jcnumber FROM goodsinout WHERE customerid = ? AND goodsid = ?"),
                         {f().wholesaleCustomer, f().lenses}),
              0);
    EXPECT_EQ(LendingMoney(f(), f().wholesaleCustomer, f().lenses, QStringLiteral("jc")), 5.55 - 9 * (5.55 / 9));
    EXPECT_EQ(f().values(QStringLiteral("SELECT SUM(jsnumber), SUM(rknumber) FROM detailcheck WHERE checkid = ?"), {back}),
              "16/16");

    // Nothing is left to settle.
    EXPECT_EQ(f().post(QStringLiteral("借转销售单"),
                       f().addDocument({{"djtype", QStringLiteral("借转销售单")}, {"customerid", f().wholesaleCustomer}},
                                       {Line(f().lenses, 1, 2)})),
              QStringLiteral("往来客商：【明远眼镜】。\r商品全名：【镜片】。\r结算数量大于借出数量。"));
}

TEST_P(LendingPostingTest, SettlingTheWholeBalanceTakesItsLastValueAndBooksTheCost)
{
    f().openMonth();
    Lend(f(), f().wholesaleCustomer, f().lenses, QStringLiteral("jc"), 9, 5.55);
    // Given away at no price: the cost of sales is booked without revenue.
    const qint64 sale = f().addDocument({{"djtype", QStringLiteral("借转销售单")}, {"customerid", f().wholesaleCustomer},
                                         {"cjmoney", 0}, {"sfmoney", 0}},
                                        {Line(f().lenses, 9, 0)});
    const QStringList before = f().books();
    ASSERT_EQ(f().post(QStringLiteral("借转销售单"), sale), "true");
    EXPECT_EQ(Lending(f(), f().wholesaleCustomer, f().lenses), "0/0//");
    EXPECT_EQ(f().number(QStringLiteral("SELECT jsmoney FROM detailcheck WHERE checkid = ?"), {sale}), 5.55);
    EXPECT_EQ(f().number(QStringLiteral("SELECT ml FROM detailcheck WHERE checkid = ?"), {sale}), -5.55);
    EXPECT_EQ(f().journal(sale), (QStringList{"借出商品  5.55", "销售成本 5.55 "}));
    ASSERT_EQ(f().post(QStringLiteral("借转销售单"), sale, kReverse), "true");
    EXPECT_EQ(f().books(), before);
}

TEST_P(LendingPostingTest, BorrowedGoodsBoughtBookTheDifference)
{
    f().openMonth();
    Lend(f(), f().supplier, f().frames, QStringLiteral("jj"), 3, 12);
    // 3 镜架 borrowed at 12 are bought for 15, 1 off, 5 paid from the bank.
    const qint64 purchase = f().addDocument({{"djtype", QStringLiteral("借进转进货单")}, {"customerid", f().supplier},
                                             {"cjmoney", 14}, {"sfmoney", 5}, {"subjectid", f().bank}},
                                            {Line(f().frames, 3, 15)});
    const QStringList before = f().books();
    ASSERT_EQ(f().post(QStringLiteral("借进转进货单"), purchase), "true");
    EXPECT_EQ(Lending(f(), f().supplier, f().frames), "//0/0");
    EXPECT_EQ(f().journal(purchase), (QStringList{"应付款 9 ", "银行存款  5", "进货打折收入 1 ", "借进商品  12",
                                                  "借转进货结算与成本差  3"}));
    EXPECT_EQ(f().values(QStringLiteral("SELECT yfmoney FROM customer WHERE id = ?"), {f().supplier}), "9");
    EXPECT_EQ(f().values(QStringLiteral("SELECT increase, decrease FROM maincheck WHERE id = ?"), {purchase}), "9/");

    // The reversal asks for the partner with its own text; a settled sale's reversal with the audit's.
    f().db().execute(QStringLiteral("UPDATE maincheck SET customerid = 99999 WHERE id = ?"), {purchase});
    EXPECT_EQ(f().post(QStringLiteral("借进转进货单"), purchase, kReverse),
              "此往来客商尚未录入，请先录入再反冲。");
    f().db().execute(QStringLiteral("UPDATE maincheck SET customerid = ? WHERE id = ?"), {f().supplier, purchase});
    ASSERT_EQ(f().post(QStringLiteral("借进转进货单"), purchase, kReverse), "true");
    EXPECT_EQ(f().books(), before);

    Lend(f(), f().wholesaleCustomer, f().frames, QStringLiteral("jc"), 2, 15);
    const qint64 sale = f().addDocument({{"djtype", QStringLiteral("借转销售单")}, {"customerid", f().wholesaleCustomer},
                                         {"cjmoney", 20}, {"sfmoney", 0}},
                                        {Line(f().frames, 2, 20)});
    ASSERT_EQ(f().post(QStringLiteral("借转销售单"), sale), "true");
    f().db().execute(QStringLiteral("UPDATE maincheck SET customerid = 99999 WHERE id = ?"), {sale});
    EXPECT_EQ(f().post(QStringLiteral("借转销售单"), sale, kReverse), "此往来客商尚未录入，请先录入再审核。");
    f().db().execute(QStringLiteral("UPDATE maincheck SET customerid = ? WHERE id = ?"), {f().wholesaleCustomer, sale});
}

TEST_P(LendingPostingTest, ReturningBorrowedGoodsEmptiesStoreAndBalanceTogether)
{
    f().openMonth();
    Lend(f(), f().supplier, f().lenses, QStringLiteral("jj"), 4, 8);
    // The 4 镜片 of the main store are worth 10; the borrowed ones 8: the store's last 2 go with them.
    const qint64 back = f().addDocument(
        {{"djtype", QStringLiteral("借进还出单")}, {"chstoreid", f().mainStore}, {"customerid", f().supplier}},
        {Line(f().lenses, 4)});
    ASSERT_EQ(f().post(QStringLiteral("借进还出单"), back), "true");
    EXPECT_EQ(f().values(QStringLiteral("SELECT kcnumber, kcmoney FROM storegoods WHERE storeid = ? AND goodsid = ?"),
                         {f().mainStore, f().lenses}),
              "0/0");
    EXPECT_EQ(f().values(QStringLiteral("SELECT cknumber, ckmoney, jsnumber, jsmoney FROM detailcheck WHERE checkid = ?"),
                         {back}),
              "4/10/4/10");
    EXPECT_EQ(Lending(f(), f().supplier, f().lenses), "//0/-2");
    EXPECT_EQ(f().journal(back), (QStringList{"借进商品  10", "库存商品  10"}));
}

TEST_P(LendingPostingTest, Refusals)
{
    f().openMonth();
    Lend(f(), f().wholesaleCustomer, f().frames, QStringLiteral("jc"), 4, 30);
    Lend(f(), f().retailCustomer, f().frames, QStringLiteral("jc"), 0, 0);
    Lend(f(), f().supplier, f().frames, QStringLiteral("jj"), 3, 12);
    Lend(f(), 99999, f().frames, QStringLiteral("jc"), 3, 12);
    const QChar cr(13);
    const auto balance = [cr](const QString &partner, const QString &goods, const QString &text) {
        return QStringLiteral("往来客商：【%1】。").arg(partner) + cr + QStringLiteral("商品全名：【%1】。").arg(goods) + cr
               + text;
    };
    const QString returned = QStringLiteral("还回数量大于借出数量。");
    const Values toMain = {{"jhstoreid", f().mainStore}, {"customerid", f().wholesaleCustomer}};
    const Values fromMain = {{"chstoreid", f().mainStore}, {"customerid", f().supplier}};
    test::ExpectRefusals(f(), {
        {QStringLiteral("借出单"), {{"customerid", f().wholesaleCustomer}}, {Line(f().frames, 1)},
         QStringLiteral("请录入发货仓库。")},
        {QStringLiteral("借出单"), {{"chstoreid", f().mainStore}}, {Line(f().frames, 1)}, QStringLiteral("请录入往来客商。")},
        {QStringLiteral("借出单"), {{"chstoreid", f().mainStore}, {"customerid", f().wholesaleCustomer}}, {},
         QStringLiteral("请录入借出的商品。")},
        {QStringLiteral("借出还回单"), {{"customerid", f().wholesaleCustomer}}, {Line(f().frames, 1)},
         QStringLiteral("请录入收货仓库。")},
        {QStringLiteral("借出还回单"), toMain, {}, QStringLiteral("请录入借出还回的商品。")},
        // The balance check: never lent, nothing lent, less lent than returned.
        {QStringLiteral("借出还回单"), toMain, {Line(f().frames, 1), Line(f().lenses, 1)},
         balance(QStringLiteral("明远眼镜"), QStringLiteral("镜片"), returned)},
        {QStringLiteral("借出还回单"), {{"jhstoreid", f().mainStore}, {"customerid", f().retailCustomer}},
         {Line(f().frames, 1)}, balance(QStringLiteral("张三"), QStringLiteral("镜架"), returned)},
        {QStringLiteral("借出还回单"), toMain, {Line(f().frames, 5)},
         balance(QStringLiteral("明远眼镜"), QStringLiteral("镜架"), returned)},
        {QStringLiteral("借转销售单"), {}, {Line(f().frames, 1)}, QStringLiteral("请录入往来客商。")},
        {QStringLiteral("借转销售单"), {{"customerid", f().wholesaleCustomer}}, {}, QStringLiteral("请录入借转销售的商品。")},
        {QStringLiteral("借转销售单"), {{"customerid", f().wholesaleCustomer}}, {Line(f().frames, 5, 50)},
         balance(QStringLiteral("明远眼镜"), QStringLiteral("镜架"), QStringLiteral("结算数量大于借出数量。"))},
        {QStringLiteral("借转销售单"), {{"customerid", 99999}, {"cjmoney", 10}, {"sfmoney", 0}}, {Line(f().frames, 1, 10)},
         QStringLiteral("此往来客商尚未录入，请先录入再审核。")},
        {QStringLiteral("借转销售单"), {{"customerid", f().wholesaleCustomer}, {"cjmoney", 10}, {"sfmoney", 10}},
         {Line(f().frames, 1, 10)}, QStringLiteral("请录入收款帐户。")},
        {QStringLiteral("借进单"), {{"customerid", f().supplier}}, {Line(f().frames, 1)}, QStringLiteral("请录入收货仓库。")},
        {QStringLiteral("借进单"), {{"jhstoreid", f().mainStore}}, {Line(f().frames, 1)}, QStringLiteral("请录入往来客商。")},
        {QStringLiteral("借进单"), {{"jhstoreid", f().mainStore}, {"customerid", f().supplier}}, {},
         QStringLiteral("请录入借进商品。")},
        {QStringLiteral("借进单"), {{"jhstoreid", f().branchStore}, {"customerid", f().supplier}}, {Line(f().solution, 1)},
         QStringLiteral("请先在物价管理中录入【护理液】的最近进价。")},
        {QStringLiteral("借进还出单"), {{"customerid", f().supplier}}, {Line(f().frames, 1)},
         QStringLiteral("请录入发货仓库。")},
        {QStringLiteral("借进还出单"), fromMain, {}, QStringLiteral("请录入借进还出的商品。")},
        {QStringLiteral("借进还出单"), fromMain, {Line(f().frames, 4)},
         balance(QStringLiteral("华光供货商"), QStringLiteral("镜架"), QStringLiteral("还出数量大于借进数量。"))},
        {QStringLiteral("借进转进货单"), {{"customerid", f().supplier}}, {}, QStringLiteral("请录入借进转进货的商品。")},
        {QStringLiteral("借进转进货单"), {{"customerid", f().supplier}}, {Line(f().lenses, 1, 3)},
         balance(QStringLiteral("华光供货商"), QStringLiteral("镜片"), QStringLiteral("结算数量大于借进数量。"))},
        {QStringLiteral("借进转进货单"), {{"customerid", f().supplier}, {"cjmoney", 4}, {"sfmoney", 4}},
         {Line(f().frames, 1, 4)}, QStringLiteral("请录入付款帐户。")},
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, LendingPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);
