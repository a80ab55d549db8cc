// 零售单, 批发单 and 销售退货单: cost of the goods sold, the customer's
// points and member level, the receivable limit, the odd-amount right, the
// price memory, the stock refusals, and reversals.

#include "server/posting/sales_customer.h"
#include "tests/server/posting/posting_fixture.h"
#include "tests/support/setting_refusal.h"

#include <functional>

namespace sales_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
namespace posting = kalvo::server::posting;
using test::kAudit;
using test::kReverse;
using test::Values;

// Builds the header row of a sale. The agreed total goes to cjmoney and the money received to
// sfmoney; whatever is agreed but not received falls on the customer's receivable. With agreed 30
// and paid 0, for example, the audit records an increase of 30. An account of 0 counts as no
// account, which is accepted only when nothing is received.
Values Sale(const QString &kind, qint64 store, qint64 customer, double agreed, double paid, qint64 account)
{
    return {{"djtype", kind},    {"chstoreid", store}, {"customerid", customer},
            {"cjmoney", agreed}, {"sfmoney", paid},    {"subjectid", account}};
}

// The amount je is always quantity times price, so a test that wants the agreed total to differ
// from the lines changes the header, not the line. The rate zk starts at 1; a test sets another
// one by appending a second zk value to the result.
Values Line(qint64 goods, double quantity, double price, double points = 0)
{
    return {{"goodsid", goods},       {"number", quantity}, {"price", price},
            {"je", quantity * price}, {"jf", points},       {"zk", 1}};
}

// A threshold is stored as the name of a 打折配置 row, not as its value, so the f_value of 0.9 plays
// no part in the level. Rows are added to those already there: calling this twice in one test
// gives the sum of both lists.
void AddLevels(test::PostingFixture &f, const QStringList &thresholds)
{
    for (const QString &threshold : thresholds)
        f.insert(u"systemset"_s, {{"mkey", u"打折配置"_s}, {"name", threshold}, {"f_value", "0.9"}});
}

using SalesPostingTest = test::PostingTest;

// Follows one sale through every place it is written to: line costs, stock rows, the customer, the
// document and the journal. The stock to start with is 8 镜架 worth 60 and 4 镜片 worth 10, so the
// cost is 2 * 7.5 = 15 plus the whole 10.
TEST_P(SalesPostingTest, RetailSaleAtCostWithPointsAndMemberLevel)
{
    AddLevels(f(), {"100", "500", "1000"});
    f().db().execute(u"UPDATE systemset SET f_value = '1' WHERE name = '购买次数积分率'"_s);
    // The start of 479 is chosen to land exactly on a threshold: 20 points from the 镜架 line and 1
    // for the purchase itself make 500, which already counts as reached and lifts the customer
    // from the first level to the second.
    f().db().execute(u"UPDATE customer SET jf = 479, hyjb = '一级会员' WHERE id = ?"_s, {f().retailCustomer});
    const qint64 sale = f().addDocument(Sale(u"零售单"_s, f().mainStore, f().retailCustomer, 50, 50, f().cash),
                                        {Line(f().frames, 2, 15, 20), Line(f().lenses, 4, 5)});
    // Taken after the document is added and before it is audited, so that it can be compared again
    // once the reversal is done.
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"零售单"_s, sale), "true");

    // The expected text holds the first line only: 2 镜架 cost 15 and sold for 30 leave a profit of
    // 15.
    EXPECT_EQ(f().values(u"SELECT cknumber, ckmoney, ml FROM detailcheck WHERE checkid = ? ORDER BY id"_s, {sale}),
              "2/15/15");
    // All 4 镜片 are sold, so the row must end with no value as well as no quantity.
    const test::Stock emptied = f().stock(f().mainStore, f().lenses);
    EXPECT_EQ(emptied.number, 0);
    EXPECT_EQ(emptied.money, 0);
    EXPECT_EQ(f().stock(f().mainStore, f().frames).money, 45);
    EXPECT_EQ(f().values(u"SELECT xfmoney, jf, gmcs, hyjb, pjrq FROM customer WHERE id = ?"_s, {f().retailCustomer}),
              "50/500/1/二级会员/2026-12-14");
    EXPECT_EQ(f().values(u"SELECT jfchange, skje FROM maincheck WHERE id = ?"_s, {sale}), "21/50");
    // Each entry reads as the account, the amount of an increase, then the amount of a decrease,
    // and the side not used is empty. That is why a decrease shows two spaces before its figure.
    // The 25 is the cost of both lines, 15 + 10.
    EXPECT_EQ(f().journal(sale), (QStringList{"现金 50 ", "库存商品  25", "销售收入 50 ", "销售成本 25 "}));

    ASSERT_EQ(f().post(u"零售单"_s, sale, kReverse), "true");
    EXPECT_EQ(f().books(), before);
    // The reversal keeps the original and adds a second document, so leaving out the sale's own id
    // finds the red copy alone.
    EXPECT_EQ(f().values(u"SELECT djtype, description FROM maincheck WHERE id <> ? ORDER BY id"_s, {sale}),
              "零售单/红字反冲【2026-12-14】的【零售单】");
}

// The level is the count of thresholds that are not above the points. 999.5 reaches 100 and 500
// but not 1000, which gives the second level.
TEST_P(SalesPostingTest, MemberLevelIsTheNumberOfThresholdsReached)
{
    // Deliberately out of order: the result must not depend on the order in which the rows were
    // entered.
    AddLevels(f(), {"1000", "100", "500"});
    struct Case {
        double points;
        QString level; // "" when the level stays
    };
    // No value means that the level stays as it is; value_or turns that into the empty string the
    // cases use.
    for (const Case &c :
         {Case{99, ""}, Case{100, "一级会员"}, Case{500, "二级会员"}, Case{999.5, "二级会员"}, Case{1000, "三级会员"}})
        EXPECT_EQ(posting::MemberLevel(f().db(), c.points).value_or(QString()), c.level) << c.points;
    AddLevels(f(), {"2000", "3000", "4000", "5000", "6000"});
    // With the three thresholds from above there are now eight, and 5000 reaches seven of them:
    // 100, 500, 1000, 2000, 3000, 4000 and 5000.
    EXPECT_EQ(posting::MemberLevel(f().db(), 5000).value_or(QString()), "七级会员");
    EXPECT_FALSE(posting::MemberLevel(f().db(), 6000).has_value()); // eight thresholds reached
    AddLevels(f(), {"金卡"});
    // One point reaches no threshold, yet the word is still refused, so a bad row cannot stay
    // hidden until some customer has enough points.
    EXPECT_EQ(test::SettingRefusal([this] { posting::MemberLevel(f().db(), 1); }),
              "系统配置中“客户消费积分大于等于”的值“金卡”不是数字，请在系统配置中改正。");
}

// Each numeric setting that the audit of a sale reads: empty it is 0 and the sale goes
// through; a word is refused naming the setting, for 零售单 and 批发单 alike.
TEST_P(SalesPostingTest, ANumericSettingEmptyIsZeroAndAWordIsRefusedNamed)
{
    struct Setting {
        QString name; // as the refusal names it
        // Writes a value where this setting keeps it. The points rate is an f_value that gets
        // overwritten, while a threshold is a row name, so storing one adds a row.
        std::function<void(const QString &)> store;
    };
    const QList<Setting> settings = {
        {u"购买次数积分率"_s,
         [this](const QString &value) {
             f().db().execute(u"UPDATE systemset SET f_value = ? WHERE mkey = '打折配置' AND name = '购买次数积分率'"_s,
                              {value});
         }},
        {u"客户消费积分大于等于"_s, [this](const QString &value) { AddLevels(f(), {value}); }}, // a level's threshold
    };
    const QList<std::pair<QString, qint64>> sales = {{u"零售单"_s, f().retailCustomer},
                                                     {u"批发单"_s, f().wholesaleCustomer}};
    for (const Setting &setting : settings) {
        for (const auto &[kind, customer] : sales) {
            SCOPED_TRACE(setting.name.toStdString() + " " + kind.toStdString());
            // Each round must start without thresholds. Those of an earlier round stay in the
            // table, and a leftover “abc” would refuse the sale that is expected to pass with an
            // empty value.
            f().db().execute(u"DELETE FROM systemset WHERE mkey = '打折配置' AND name <> '购买次数积分率'"_s);
            f().db().execute(u"UPDATE systemset SET f_value = '0' WHERE name = '购买次数积分率'"_s);
            const Values sale = Sale(kind, f().mainStore, customer, 15, 15, f().cash);
            const QList<Values> lines = {Line(f().frames, 1, 15, 5)};

            setting.store(u""_s);
            const qint64 id = f().addDocument(sale, lines);
            ASSERT_EQ(f().post(kind, id), "true");
            // The 5 points are those of the line; the empty rate adds nothing for the purchase.
            EXPECT_EQ(f().number(u"SELECT jfchange FROM maincheck WHERE id = ?"_s, {id}), 5);

            // For the threshold this row joins the empty one stored just before, and the refusal
            // has to name the word, not the empty value.
            setting.store(u"abc"_s);
            test::ExpectRefusals(f(), {{kind, sale, lines,
                                        u"系统配置中“%1”的值“abc”不是数字，请在系统配置中改正。"_s.arg(setting.name)}});
        }
    }
}

// The limit is a question, not a refusal: without an answer the reply is the question and nothing
// is written, and the same document posts when the call is repeated with “yes”.
TEST_P(SalesPostingTest, ReceivableLimitAsksAndYesPosts)
{
    f().openMonth();
    // The customer owes 80 of an allowed 100, so a sale of 30 on credit would bring the debt to
    // 110. The subject 应收款 is given the same 80 below, so that the account and the customer agree.
    f().db().execute(u"UPDATE customer SET ysuplimit = 100, ysmoney = 80, qcysmoney = 80 WHERE id = ?"_s,
                     {f().wholesaleCustomer});
    f().db().execute(u"UPDATE subject SET qcmoney = 80, ljmoney = 80 WHERE name = '应收款'"_s);
    const qint64 sale =
        f().addDocument(Sale(u"批发单"_s, f().mainStore, f().wholesaleCustomer, 30, 0, 0), {Line(f().frames, 1, 30)});
    const QStringList before = f().books();
    EXPECT_EQ(f().post(u"批发单"_s, sale, kAudit, QString()), "明远眼镜的应收款已经超过其应收上限，是否继续发货。");
    EXPECT_EQ(f().books(), before);
    ASSERT_EQ(f().post(u"批发单"_s, sale, kAudit, u"yes"_s), "true");
    EXPECT_EQ(f().values(u"SELECT ysmoney FROM customer WHERE id = ?"_s, {f().wholesaleCustomer}), "110");
    EXPECT_EQ(f().values(u"SELECT increase, skje FROM maincheck WHERE id = ?"_s, {sale}), "30/0");
    EXPECT_EQ(f().journal(sale).first(), "应收款 30 ");

    // Up to the limit no question is asked.
    f().db().execute(u"UPDATE customer SET ysuplimit = 120 WHERE id = ?"_s, {f().wholesaleCustomer});
    // 110 already owed plus 10 makes exactly 120, and a debt equal to the limit is still within
    // it.
    EXPECT_EQ(f().post(u"批发单"_s,
                       f().addDocument(Sale(u"批发单"_s, f().mainStore, f().wholesaleCustomer, 10, 0, 0),
                                       {Line(f().lenses, 1, 10)}),
                       kAudit, QString()),
              "true");

    // One block serves both kinds; the red copy names the document's own kind.
    ASSERT_EQ(f().post(u"零售单"_s, sale, kReverse), "true");
    // Only the sale of 30 is taken back, 120 - 30 = 90; the later one of 10 stays.
    EXPECT_EQ(f().values(u"SELECT ysmoney FROM customer WHERE id = ?"_s, {f().wholesaleCustomer}), "90");
    EXPECT_EQ(f().values(u"SELECT djtype, description FROM maincheck WHERE description LIKE '红字%'"_s),
              "批发单/红字反冲【2026-12-14】的【批发单】");
}

// The agreed total may differ from the sum of the lines only for an operator who holds 收款去零头权限.
// The line is worth 3 throughout and only the agreed total changes.
TEST_P(SalesPostingTest, AnAgreedTotalOffTheLinesNeedsTheOddAmountRight)
{
    f().openMonth();
    const auto clerk = f().operatorWithRights(u"王五"_s, {u"销售单审核权限"_s});
    const auto cashier = f().operatorWithRights(u"赵六"_s, {u"销售单审核权限"_s, u"收款去零头权限"_s});
    // The sale has no customer, which is accepted because it is paid in full whatever the agreed
    // total is.
    const auto sale = [&](double agreed) {
        return QString::number(
            f().addDocument(Sale(u"零售单"_s, f().mainStore, 0, agreed, agreed, f().cash), {Line(f().lenses, 1, 3)}));
    };
    // Calls the server as the given operator, because the rights under test belong to the client
    // that makes the call. The empty last argument means that no question has been answered.
    const auto post = [](remote::Client &client, const QString &id) {
        return client.call("shcheck", {u"零售单"_s, id, kAudit, QString()});
    };
    const QString odd = sale(2.5);
    EXPECT_EQ(post(*clerk, odd), "对不起，您没有收款去零头的权限。");
    EXPECT_EQ(post(*clerk, sale(3)), "true");
    // The refusal left the document unaudited, so the second operator can audit the very same one.
    EXPECT_EQ(post(*cashier, odd), "true");
    // The 0.5 by which the agreed 2.5 falls short of the line's 3 is booked as a discount loss.
    EXPECT_EQ(f().journal(odd.toLongLong()).at(1), "销售打折亏损 0.5 ");
    EXPECT_EQ(f().post(u"零售单"_s, sale(2).toLongLong()), "true");
}

// With the tracking switch on, an audited 批发单 leaves the price and rate of each goods for its
// customer, one row per pair of customer and goods.
TEST_P(SalesPostingTest, WholesalePricesAreRememberedPerCustomer)
{
    f().openMonth();
    f().db().execute(u"UPDATE systemset SET f_value = 'true' WHERE name = '启用客户价格跟踪'"_s);
    // Ordered by id, so a price that is updated in place keeps its position, while one that was
    // deleted and entered again would move to the end.
    const auto prices = [&] {
        QStringList rows;
        for (const db::Row &row :
             f().db().query(u"SELECT customerid, goodsid, price, zk FROM customergoods ORDER BY id"_s))
            rows << row.text(0) + " " + row.text(1) + " " + row.text(2) + " " + row.text(3);
        return rows;
    };
    const QString customer = QString::number(f().wholesaleCustomer);
    const QString frames = QString::number(f().frames);
    const QString lenses = QString::number(f().lenses);
    const auto wholesale = [&](double paid, const QList<Values> &lines) {
        return f().post(
            u"批发单"_s,
            f().addDocument(Sale(u"批发单"_s, f().mainStore, f().wholesaleCustomer, paid, paid, f().cash), lines));
    };
    ASSERT_EQ(wholesale(20, {Line(f().frames, 1, 15) + Values{{"zk", 0.9}}, Line(f().lenses, 1, 5)}), "true");
    EXPECT_EQ(prices(), (QStringList{customer + " " + frames + " 15 0.9", customer + " " + lenses + " 5 1"}));

    // The same goods stands on two lines and the later one wins: 14 at 0.8 replaces the 15 at 0.9
    // from before, and 13 leaves no trace. The price of the 镜片, which are not in this sale, stays.
    ASSERT_EQ(wholesale(27, {Line(f().frames, 1, 13), Line(f().frames, 1, 14) + Values{{"zk", 0.8}}}), "true");
    const QStringList remembered = {customer + " " + frames + " 14 0.8", customer + " " + lenses + " 5 1"};
    EXPECT_EQ(prices(), remembered);

    // Neither sale may touch the memory: the first has the right customer but is a 零售单, the second
    // is a 批发单 without a customer. A price of 9 in the result would show which rule broke.
    for (const Values &header : {Sale(u"零售单"_s, f().mainStore, f().wholesaleCustomer, 9, 9, f().cash),
                                 Sale(u"批发单"_s, f().mainStore, 0, 9, 9, f().cash)})
        ASSERT_EQ(f().post(header.first().second.toString(), f().addDocument(header, {Line(f().frames, 1, 9)})),
                  "true");
    EXPECT_EQ(prices(), remembered);
    // No thresholds are set in this test, so the sales give no level and pjrq stays empty, even
    // after the retail sale to this customer.
    EXPECT_EQ(f().text(u"SELECT pjrq FROM customer WHERE id = ?"_s, {f().wholesaleCustomer}), "");
}

// Goods leave at the average cost of their row. When that gives no usable cost, or the row would
// turn negative while that is not allowed, the audit refuses and the row keeps its figures.
TEST_P(SalesPostingTest, IssuesAtAverageCostOrRefuses)
{
    f().openMonth();
    // Needed by the last part of the test, which sells goods that have no stock row in the store.
    f().db().execute(u"DELETE FROM storegoods WHERE storeid = ? AND goodsid = ?"_s, {f().branchStore, f().solution});
    struct Case {
        qint64 store;
        qint64 goods;
        test::Stock stock; // the row before
        double quantity;
        bool negativeAllowed;
        QString reply;
        test::Stock after;
    };
    // An average cost of 0 is refused even where negative stock is allowed. An empty row takes the
    // latest purchase price instead, 2 * 3 = 6, and refuses without one. Going below zero keeps
    // the average: 3 * 7.5 = 22.5 taken from 7.5 leaves -15. In the last case the quantity would
    // end at 0, but a row with a negative value is refused too.
    const QList<Case> cases = {
        {f().mainStore, f().lenses, {4, 10}, 2, false, "true", {2, 5}},
        {f().mainStore, f().lenses, {3, 10}, 3, false, "true", {0, 0}}, // the remainder goes with the goods
        {f().mainStore, f().frames, {5, 0}, 1, true, "请先用商品调价单调整【镜架】的成本单价。", {5, 0}},
        {f().mainStore, f().solution, {0, 0}, 1, true, "请先在物价管理中录入【护理液】的最近进价。", {0, 0}},
        {f().mainStore, f().lenses, {0, 0}, 2, false, "此操作后【镜片】将会出现负库存，请先审核别的单据。", {0, 0}},
        {f().mainStore, f().lenses, {0, 0}, 2, true, "true", {-2, -6}}, // valued at the latest purchase price 3
        {f().mainStore, f().frames, {1, 7.5}, 3, true, "true", {-2, -15}},
        {f().mainStore, f().frames, {1, -1}, 1, false, "此操作后【镜架】将会出现负库存，请先审核别的单据。", {1, -1}},
    };
    for (const Case &c : cases) {
        f().setStock(c.store, c.goods, c.stock.number, c.stock.money);
        f().db().execute(u"UPDATE systemset SET f_value = ? WHERE name = '允许负库存'"_s,
                         {c.negativeAllowed ? "true" : "false"});
        // The price is derived from the quantity so that the line comes to the agreed 10 in each
        // case and the odd amount plays no part.
        const qint64 sale = f().addDocument(Sale(u"零售单"_s, c.store, 0, 10, 10, f().cash),
                                            {Line(c.goods, c.quantity, 10 / c.quantity)});
        EXPECT_EQ(f().post(u"零售单"_s, sale), c.reply) << c.reply.toStdString();
        const test::Stock after = f().stock(c.store, c.goods);
        EXPECT_DOUBLE_EQ(after.number, c.after.number) << c.reply.toStdString();
        EXPECT_DOUBLE_EQ(after.money, c.after.money) << c.reply.toStdString();
        if (c.reply == "true") {
            // Taken back while the switch still has the value the sale was audited under.
            ASSERT_EQ(f().post(u"零售单"_s, sale, kReverse), "true");
        }
    }
    // A line whose goods has no stock row in the store sells without cost.
    const qint64 uncounted =
        f().addDocument(Sale(u"零售单"_s, f().branchStore, 0, 8, 8, f().cash), {Line(f().solution, 1, 8)});
    ASSERT_EQ(f().post(u"零售单"_s, uncounted), "true");
    // Without a cost the whole 8 is profit and cknumber stays null, which reads as empty. The
    // journal likewise has no entry for stock or for cost.
    EXPECT_EQ(f().values(u"SELECT ml, cknumber FROM detailcheck WHERE checkid = ?"_s, {uncounted}), "8/");
    EXPECT_EQ(f().journal(uncounted), (QStringList{"现金 8 ", "销售收入 8 "}));
    ASSERT_EQ(f().post(u"零售单"_s, uncounted, kReverse), "true");
}

TEST_P(SalesPostingTest, SaleRefusals)
{
    f().openMonth();
    // Of the agreed 10 only 4 are received, so this sale needs both a customer, for the open 6,
    // and an account, for the 4. Each case below takes away one thing.
    const Values header = Sale(u"零售单"_s, f().mainStore, f().retailCustomer, 10, 4, f().cash);
    struct Case {
        Values header;
        QList<Values> lines;
        QString reply;
    };
    // Values appended to the header replace the earlier ones of the same name. The last case is
    // paid in full, so the missing customer is no longer an obstacle and the account is what is
    // asked for.
    const QList<Case> cases = {
        {header + Values{{"chstoreid", QVariant()}}, {Line(f().frames, 1, 10)}, u"请录入发货仓库。"_s},
        {header, {}, u"请录入销售的商品。"_s},
        {header + Values{{"customerid", QVariant()}}, {Line(f().frames, 1, 10)}, u"请录入往来客商。"_s},
        {header + Values{{"customerid", 99999}}, {Line(f().frames, 1, 10)}, u"此往来客商尚未录入，请先录入再审核。"_s},
        {header + Values{{"subjectid", 0}}, {Line(f().frames, 1, 10)}, u"请录入收款帐户。"_s},
        {header + Values{{"sfmoney", 10}, {"customerid", QVariant()}, {"subjectid", 0}},
         {Line(f().frames, 1, 10)},
         u"请录入收款帐户。"_s},
    };
    for (const Case &c : cases) {
        const QStringList before = f().books();
        EXPECT_EQ(f().post(u"零售单"_s, f().addDocument(c.header, c.lines)), c.reply);
        EXPECT_EQ(f().books(), before) << c.reply.toStdString();
    }
    // Without a customer and paid in full, no partner is needed.
    EXPECT_EQ(f().post(u"零售单"_s, f().addDocument(header + Values{{"customerid", QVariant()}, {"sfmoney", 10}},
                                                    {Line(f().frames, 1, 10)})),
              "true");
}

// The goods come back at the average cost of the store that receives them, 10 / 4 = 2.5 each, and
// not at what they cost when they were sold.
TEST_P(SalesPostingTest, SalesReturnEntersAtTheReceivingStoresCost)
{
    const Values header = {{"djtype", u"销售退货单"_s},
                           {"jhstoreid", f().mainStore},
                           {"customerid", f().retailCustomer},
                           {"subjectid", f().cash}};
    // Quantity and amount are negative on the line, while the header's totals are positive.
    const Values line = {{"goodsid", f().lenses}, {"number", -2}, {"price", 6}, {"je", -12}};
    const qint64 refunded = f().addDocument(header + Values{{"cjmoney", 12}, {"sfmoney", 12}}, {line});
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"销售退货单"_s, refunded), "true");
    // The 2 pieces enter at 5. The profit is the refund of 12 less that returned cost: -12 + 5 =
    // -7.
    EXPECT_EQ(f().values(u"SELECT rknumber, rkmoney, ml FROM detailcheck WHERE checkid = ?"_s, {refunded}), "2/5/-7");
    EXPECT_EQ(f().stock(f().mainStore, f().lenses).money, 15);
    EXPECT_EQ(f().number(u"SELECT xfmoney FROM customer WHERE id = ?"_s, {f().retailCustomer}), -12);
    EXPECT_EQ(f().journal(refunded), (QStringList{"现金  12", "库存商品 5 ", "销售收入  12", "销售成本  5"}));
    ASSERT_EQ(f().post(u"销售退货单"_s, refunded, kReverse), "true");
    EXPECT_EQ(f().books(), before);
    EXPECT_EQ(f().text(u"SELECT description FROM maincheck WHERE description LIKE '红字%'"_s),
              "红字反冲【2026-12-14】的【销售退货单】");

    // Not refunded: the customer's receivable falls, at a discount.
    const qint64 credited = f().addDocument(header + Values{{"cjmoney", 10}, {"sfmoney", 0}}, {line});
    ASSERT_EQ(f().post(u"销售退货单"_s, credited), "true");
    EXPECT_EQ(f().values(u"SELECT ysmoney FROM customer WHERE id = ?"_s, {f().retailCustomer}), "-10");
    EXPECT_EQ(f().values(u"SELECT decrease FROM maincheck WHERE id = ?"_s, {credited}), "10");
    EXPECT_EQ(f().journal(credited).mid(0, 2), (QStringList{"应收款  10", "销售退货打折收入 2 "}));

    // Store 99 has no stock row for the goods, and a return is refused there, whereas a sale from
    // a store without a row goes through without cost.
    for (const auto &[values, reply] : QList<std::pair<Values, QString>>{
             {{{"jhstoreid", 0}}, u"请录入收货仓库。"_s},
             {{{"customerid", 0}}, u"请录入往来客商。"_s},
             {{{"subjectid", 0}, {"cjmoney", 12}, {"sfmoney", 12}}, u"请录入付款帐户。"_s},
             {{{"jhstoreid", 99}}, u"有些商品尚未在商品信息中录入，请先在商品信息里录入再审核。"_s}}) {
        const QStringList unchanged = f().books();
        EXPECT_EQ(f().post(u"销售退货单"_s, f().addDocument(header + values, {line})), reply);
        EXPECT_EQ(f().books(), unchanged) << reply.toStdString();
    }
    EXPECT_EQ(f().post(u"销售退货单"_s, f().addDocument(header, {})), "请录入销售退货的商品。");
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace sales_posting_test
