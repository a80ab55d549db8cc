// 进货单 and 进货退货单: the worked figures, the refusals, the partner by
// its class, and reversals that restore the books and leave a red copy.

#include "tests/server/posting/posting_fixture.h"

namespace purchase_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::kAudit;
using test::kReverse;
using test::Values;

using PurchasePostingTest = test::PostingTest;

TEST_P(PurchasePostingTest, PurchaseOfTenAtFiveAndItsReversal)
{
    const qint64 purchase = f().addPurchase(10, 5, 48, 20);
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"进货单"_s, purchase), "true");

    const test::Stock stock = f().stock(f().mainStore, f().frames);
    EXPECT_EQ(stock.number, 18);
    EXPECT_DOUBLE_EQ(stock.money, 110);
    EXPECT_EQ(f().number(u"SELECT yfmoney FROM customer WHERE id = ?"_s, {f().supplier}), 28);
    EXPECT_EQ(f().text(u"SELECT increase FROM maincheck WHERE id = ?"_s, {purchase}), "28");
    EXPECT_EQ(f().text(u"SELECT decrease FROM maincheck WHERE id = ?"_s, {purchase}), "");
    EXPECT_EQ(f().subject(u"应付款"_s), 28);
    EXPECT_EQ(f().subject(u"现金"_s), 980);
    EXPECT_EQ(f().subject(u"进货打折收入"_s), 2);
    EXPECT_EQ(f().subject(u"库存商品"_s), 50);
    EXPECT_EQ(f().journal(purchase), (QStringList{"应付款 28 ", "现金  20", "进货打折收入 2 ", "库存商品 50 "}));
    EXPECT_EQ(f().number(u"SELECT jhprice FROM goods WHERE id = ?"_s, {f().frames}), 5);
    EXPECT_EQ(f().values(u"SELECT rknumber, rkmoney FROM detailcheck WHERE checkid = ?"_s, {purchase}), "10/50");

    ASSERT_EQ(f().post(u"进货单"_s, purchase, kReverse), "true");
    EXPECT_EQ(f().books(), before);
    EXPECT_TRUE(f().journal(purchase).isEmpty());
    const db::RowSet copies = f().db().query(
        u"SELECT id, djtype, description, ifrollback, ifcheck, cjmoney, sfmoney, increase, rq FROM maincheck "
        "WHERE id <> ? ORDER BY id"_s,
        {purchase});
    ASSERT_EQ(copies.size(), 1);
    const db::Row copy = copies.first();
    EXPECT_EQ(copy.text(u"description"), "红字反冲【2026-12-14】的【进货单】");
    EXPECT_EQ(copy.text(u"djtype") + copy.text(u"ifrollback") + copy.text(u"ifcheck"), "进货单truetrue");
    EXPECT_EQ(copy.text(u"cjmoney") + "|" + copy.text(u"sfmoney") + "|" + copy.text(u"increase"), "48|20|28");
    EXPECT_EQ(f().text(u"SELECT ifrollback FROM maincheck WHERE id = ?"_s, {purchase}), "true");
    EXPECT_EQ(f().values(u"SELECT number, je, goodsid FROM detailcheck WHERE checkid = ?"_s, {copy.integer(u"id")}),
              u"10/50/%1"_s.arg(f().frames));
    // The reversal keeps the latest purchase price.
    EXPECT_EQ(f().number(u"SELECT jhprice FROM goods WHERE id = ?"_s, {f().frames}), 5);
}

TEST_P(PurchasePostingTest, SettlementByAgreedAndPaidAmounts)
{
    struct Case {
        double agreed;
        double paid;
        double payable; // the supplier's yfmoney and 应付款 afterwards
        double cash;
        QStringList journal;
    };
    // 10 units at 5: goods worth 50.
    const QList<Case> cases = {
        {50, 50, 0, 950, {"现金  50", "库存商品 50 "}},
        {55, 0, 55, 1000, {"应付款 55 ", "进货打折收入 -5 ", "库存商品 50 "}},
        {50, 60, -10, 940, {"应付款  10", "现金  60", "库存商品 50 "}},
        // A negative payment (money back from the supplier) still moves its account.
        {50, -5, 55, 1005, {"应付款 55 ", "现金  -5", "库存商品 50 "}},
    };
    for (const Case &c : cases) {
        const double payableBefore = f().subject(u"应付款"_s);
        const double cashBefore = f().subject(u"现金"_s);
        const qint64 purchase = f().addPurchase(10, 5, c.agreed, c.paid);
        ASSERT_EQ(f().post(u"进货单"_s, purchase), "true") << c.agreed << " " << c.paid;
        EXPECT_EQ(f().subject(u"应付款"_s) - payableBefore, c.payable) << c.agreed << " " << c.paid;
        EXPECT_EQ(f().subject(u"现金"_s) - cashBefore, c.cash - 1000) << c.agreed << " " << c.paid;
        EXPECT_EQ(f().journal(purchase), c.journal) << c.agreed << " " << c.paid;
        ASSERT_EQ(f().post(u"进货单"_s, purchase, kReverse), "true");
    }
}

TEST_P(PurchasePostingTest, RefusalsLeaveNothingBehind)
{
    f().openMonth();
    f().db().execute(u"DELETE FROM storegoods WHERE storeid = ? AND goodsid = ?"_s, {f().branchStore, f().solution});
    const Values header = {{"djtype", u"进货单"_s},
                           {"jhstoreid", f().mainStore},
                           {"customerid", f().supplier},
                           {"subjectid", f().cash},
                           {"cjmoney", 10},
                           {"sfmoney", 4}};
    const Values line = {{"goodsid", f().frames}, {"number", 2}, {"price", 5}, {"je", 10}};
    struct Case {
        Values header;
        QList<Values> lines;
        QString reply;
    };
    const QList<Case> cases = {
        {header + Values{{"jhstoreid", QVariant()}}, {line}, u"请录入收货仓库。"_s},
        {header + Values{{"customerid", 0}}, {line}, u"请录入往来客商。"_s},
        {header, {}, u"请录入进货的商品。"_s},
        {header + Values{{"jhstoreid", f().branchStore}},
         {line, {{"goodsid", f().solution}, {"number", 1}, {"price", 1}, {"je", 1}}},
         u"有些商品尚未在商品信息中录入，请先在商品信息里录入再审核。"_s},
        {header + Values{{"customerid", 99999}}, {line}, u"此往来客商尚未录入，请先录入再审核。"_s},
        {header + Values{{"subjectid", QVariant()}}, {line}, u"请录入付款帐户。"_s},
        {header, {line, {{"goodsid", f().lenses}, {"number", 1}, {"je", 3}}}, u"操作失败。"_s},
        {header,
         {{{"goodsid", f().frames}, {"number", -9}, {"price", 5}, {"je", -45}}},
         u"此操作后【镜架】将会出现负库存，请先审核别的单据。"_s},
    };
    for (const Case &c : cases) {
        const QStringList before = f().books();
        const qint64 id = f().addDocument(c.header, c.lines);
        EXPECT_EQ(f().post(u"进货单"_s, id), c.reply);
        EXPECT_EQ(f().books(), before) << c.reply.toStdString();
        EXPECT_TRUE(f().journal(id).isEmpty()) << c.reply.toStdString();
        EXPECT_EQ(f().number(u"SELECT jhprice FROM goods WHERE id = ?"_s, {f().frames}), 4);
    }
    // The reversal names the supplier list when the partner is gone.
    const qint64 audited = f().addPurchase(1, 5, 5, 0);
    ASSERT_EQ(f().post(u"进货单"_s, audited), "true");
    f().db().execute(u"UPDATE maincheck SET customerid = 99999 WHERE id = ?"_s, {audited});
    EXPECT_EQ(f().post(u"进货单"_s, audited, kReverse), "此往来客商尚未录入，请先在供货商信息里录入再审核。");
    f().db().execute(u"UPDATE maincheck SET customerid = ? WHERE id = ?"_s, {f().supplier, audited});
}

// The beginning of the class path makes a supplier; a purchase from any other partner is refused.
TEST_P(PurchasePostingTest, PartnerBalanceByTheBeginningOfItsClass)
{
    struct Case {
        QString classPath;
        QString reply;
    };
    for (const Case &c :
         {Case{u"/供货商/华东"_s, u"true"_s},
          Case{u"/批发客户/华南"_s, u"往来单位【/批发客户/华南】是批发客户，进货单只能选择供货商。"_s},
          Case{u"/零售客户"_s, u"往来单位【/零售客户】是零售客户，进货单只能选择供货商。"_s},
          Case{u"/其它单位/供货商"_s, u"往来单位【/其它单位/供货商】不是供货商，进货单只能选择供货商。"_s}}) {
        const qint64 partner =
            f().insert(u"customer"_s, {{"name", c.classPath}, {"class", c.classPath}, {"yfmoney", 0}, {"ysmoney", 0}});
        const qint64 purchase = f().addDocument({{"djtype", u"进货单"_s},
                                                 {"jhstoreid", f().mainStore},
                                                 {"customerid", partner},
                                                 {"cjmoney", 7},
                                                 {"sfmoney", 0}},
                                                {{{"goodsid", f().lenses}, {"number", 1}, {"price", 7}, {"je", 7}}});
        EXPECT_EQ(f().post(u"进货单"_s, purchase), c.reply);
        const bool audited = c.reply == u"true";
        EXPECT_EQ(f().number(u"SELECT yfmoney FROM customer WHERE id = ?"_s, {partner}), audited ? 7 : 0)
            << c.classPath.toStdString();
        EXPECT_EQ(f().number(u"SELECT ysmoney FROM customer WHERE id = ?"_s, {partner}), 0)
            << c.classPath.toStdString();
        EXPECT_EQ(f().journal(purchase), (audited ? QStringList{"应付款 7 ", "库存商品 7 "} : QStringList()))
            << c.classPath.toStdString();
    }
}

TEST_P(PurchasePostingTest, PurchaseReturnsAtAverageCostWithTheRemainderSwept)
{
    // 4 of the 8 镜架 worth 60 go back for 40: cost 30, price difference 10.
    const qint64 first = f().addDocument({{"djtype", u"进货退货单"_s},
                                          {"chstoreid", f().mainStore},
                                          {"customerid", f().supplier},
                                          {"cjmoney", 40},
                                          {"sfmoney", 0}},
                                         {{{"goodsid", f().frames}, {"number", -4}, {"price", 10}, {"je", -40}}});
    ASSERT_EQ(f().post(u"进货退货单"_s, first), "true");
    EXPECT_EQ(f().values(u"SELECT cknumber, ckmoney FROM detailcheck WHERE checkid = ?"_s, {first}), "4/30");
    EXPECT_EQ(f().stock(f().mainStore, f().frames).money, 30);
    EXPECT_EQ(f().journal(first), (QStringList{"应付款  40", "库存商品  30", "进货退货差价 10 "}));
    EXPECT_EQ(f().number(u"SELECT yfmoney FROM customer WHERE id = ?"_s, {f().supplier}), -40);
    EXPECT_EQ(f().text(u"SELECT decrease FROM maincheck WHERE id = ?"_s, {first}), "40");

    // The last 3 镜片 of the branch, worth 10.5, go back for 9, paid back in cash.
    const qint64 last = f().addDocument({{"djtype", u"进货退货单"_s},
                                         {"chstoreid", f().branchStore},
                                         {"customerid", f().supplier},
                                         {"subjectid", f().cash},
                                         {"cjmoney", 9},
                                         {"sfmoney", 9}},
                                        {{{"goodsid", f().lenses}, {"number", -3}, {"price", 3}, {"je", -9}}});
    ASSERT_EQ(f().post(u"进货退货单"_s, last), "true");
    const test::Stock emptied = f().stock(f().branchStore, f().lenses);
    EXPECT_EQ(emptied.number, 0);
    EXPECT_EQ(emptied.money, 0);
    EXPECT_EQ(f().journal(last), (QStringList{"现金 9 ", "库存商品  10.5", "进货退货差价  1.5"}));

    // A purchase at another price changes the average; the reversal puts back what the return took.
    ASSERT_EQ(f().post(u"进货单"_s, f().addPurchase(4, 9, 36, 36)), "true");
    ASSERT_EQ(f().post(u"进货退货单"_s, first, kReverse), "true");
    const test::Stock restored = f().stock(f().mainStore, f().frames);
    EXPECT_EQ(restored.number, 12);
    EXPECT_EQ(restored.money, 96);
    EXPECT_EQ(f().number(u"SELECT yfmoney FROM customer WHERE id = ?"_s, {f().supplier}), 0);
    EXPECT_EQ(f().text(u"SELECT description FROM maincheck WHERE description LIKE '红字%'"_s),
              "红字反冲【2026-12-14】的【进货退货单】");
}

TEST_P(PurchasePostingTest, PurchaseReturnRefusals)
{
    f().openMonth();
    f().setStock(f().branchStore, f().frames, 5, 0);
    const Values header = {{"djtype", u"进货退货单"_s},
                           {"chstoreid", f().mainStore},
                           {"customerid", f().supplier},
                           {"cjmoney", 10},
                           {"sfmoney", 10},
                           {"subjectid", f().cash}};
    const Values line = {{"goodsid", f().lenses}, {"number", -1}, {"je", -10}};
    struct Case {
        Values header;
        QList<Values> lines;
        QString reply;
    };
    const QList<Case> cases = {
        {header + Values{{"chstoreid", 0}}, {line}, u"请录入发货仓库。"_s},
        {header + Values{{"customerid", QVariant()}}, {line}, u"请录入往来客商。"_s},
        {header, {}, u"请录入退货的商品。"_s},
        {header + Values{{"chstoreid", f().branchStore}},
         {{{"goodsid", f().frames}, {"number", -1}, {"je", -10}}},
         u"请先用商品调价单调整【镜架】的成本单价。"_s},
        {header,
         {{{"goodsid", f().solution}, {"number", -1}, {"je", -10}}},
         u"请先在物价管理中录入【护理液】的最近进价。"_s},
        {header,
         {{{"goodsid", f().lenses}, {"number", -5}, {"je", -10}}},
         u"此操作后【镜片】将会出现负库存，请先审核别的单据。"_s},
        {header + Values{{"customerid", 99999}, {"sfmoney", 0}}, {line}, u"此往来客商尚未录入，请先录入再审核。"_s},
        {header + Values{{"subjectid", 0}}, {line}, u"请录入收款帐户。"_s},
    };
    for (const Case &c : cases) {
        const QStringList before = f().books();
        EXPECT_EQ(f().post(u"进货退货单"_s, f().addDocument(c.header, c.lines)), c.reply);
        EXPECT_EQ(f().books(), before) << c.reply.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchasePostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace purchase_posting_test
