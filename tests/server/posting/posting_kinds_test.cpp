// Every kind beyond purchases, sales, receipts, payments and vouchers, one
// document each: its audit moves stock, lending, partners and subjects as
// the kind's tables say, with the books' invariants holding, and its
// reversal puts the books back and leaves the red copy.

#include "common/document_kinds.h"
#include "common/system_subjects.h"
#include "server/posting/kind_catalogue.h"
#include "tests/server/posting/posting_fixture.h"

#include <QMap>
#include <cmath>

namespace posting_kinds_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
namespace posting = kalvo::server::posting;
using test::kReverse;
using test::Values;

using Balances = QMap<QString, QList<double>>;

// The numbers of the rows a posting moves, by a readable key: stock by store and goods, lending
// by partner and goods (lent out, then borrowed in), partners' yfmoney, ysmoney, xfmoney and jf.
Balances ReadBalances(test::PostingFixture &f)
{
    Balances balances;
    for (const QString &sql :
         {u"SELECT 'stock ' || t.name || ' ' || g.name, s.kcnumber, s.kcmoney FROM storegoods s "
          "JOIN store t ON t.id = s.storeid JOIN goods g ON g.id = s.goodsid"_s,
          u"SELECT 'lending ' || c.name || ' ' || g.name, l.jcnumber, l.jcmoney, l.jjnumber, l.jjmoney "
          "FROM goodsinout l JOIN customer c ON c.id = l.customerid JOIN goods g ON g.id = l.goodsid"_s,
          u"SELECT 'partner ' || name, yfmoney, ysmoney, xfmoney, jf FROM customer"_s}) {
        const db::RowSet rows = f.db().query(sql);
        for (const db::Row &row : rows) {
            QList<double> numbers;
            for (qsizetype i = 1; i < rows.columnCount(); ++i)
                numbers << row.number(i);
            balances.insert(row.text(0), numbers);
        }
    }
    return balances;
}

// "key: change change …" for each row whose numbers moved (a new row moved from zeros), sorted.
QStringList BalanceChanges(const Balances &before, const Balances &after)
{
    QStringList changes;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QList<double> old = before.value(it.key(), QList<double>(it->size(), 0.0));
        QStringList deltas;
        bool moved = false;
        for (qsizetype i = 0; i < it->size(); ++i) {
            double delta = it->at(i) - old.at(i);
            if (std::abs(delta) < 1e-9)
                delta = 0;
            moved = moved || delta != 0;
            deltas << QString::number(delta, 'g', 12);
        }
        if (moved)
            changes << it.key() + u": "_s + deltas.join(u' ');
    }
    changes.sort();
    return changes;
}

QStringList SortedList(QStringList list)
{
    list.sort();
    return list;
}

struct Case {
    QString kind;
    Values header;
    QList<Values> lines;
    QStringList journal;       // the audit's journal rows, "subject zjmoney jsmoney", in order
    QStringList changes;       // as BalanceChanges() writes them
    QString movement = u"/"_s; // the header's increase/decrease after the audit
};

using test::GoodsLine;

using test::MoneyLine;

using PostingKindsTest = test::PostingTest;

TEST_P(PostingKindsTest, EveryKindAuditsAndReversesByItsTables)
{
    f().openMonth();
    const qint64 office = f().addSubject(u"办公费"_s, u"/费用成本类/办公费"_s);
    const qint64 interest = f().addSubject(u"利息收入"_s, u"/收入成果类/利息收入"_s);
    const qint64 equipment = f().addSubject(u"设备"_s, u"/资产类/固定资产/设备"_s, 500);
    // 明远眼镜 has 4 镜架 worth 30 on loan; the shop has 3 镜架 worth 12 of 华光供货商's.
    f().insert(u"goodsinout"_s, {{"customerid", f().wholesaleCustomer},
                                 {"goodsid", f().frames},
                                 {"jcnumber", 4},
                                 {"jcmoney", 30},
                                 {"qcjcnumber", 4},
                                 {"qcjcmoney", 30}});
    f().insert(u"goodsinout"_s, {{"customerid", f().supplier},
                                 {"goodsid", f().frames},
                                 {"jjnumber", 3},
                                 {"jjmoney", 12},
                                 {"qcjjnumber", 3},
                                 {"qcjjmoney", 12}});
    const auto header = [](const QString &kind, const Values &values) { return Values{{"djtype", kind}} + values; };
    const qint64 main = f().mainStore;
    const qint64 branch = f().branchStore;
    const QList<Case> cases = {
        // The partner is owed or owes the lines' total; the header column follows the kind and the class.
        {u"应收款减少单"_s,
         {{"customerid", f().wholesaleCustomer}},
         {MoneyLine(office, 20), MoneyLine(office, 10)},
         {"办公费 20 ", "办公费 10 ", "应收款  30"},
         {"partner 明远眼镜: 0 -30 0 0"},
         "/30"},
        {u"应收款增加单"_s,
         {{"customerid", f().retailCustomer}},
         {MoneyLine(interest, 25)},
         {"利息收入 25 ", "应收款 25 "},
         {"partner 张三: 0 25 0 0"},
         "25/"},
        {u"应付款增加单"_s,
         {{"customerid", f().supplier}},
         {MoneyLine(office, 12)},
         {"办公费 12 ", "应付款 12 "},
         {"partner 华光供货商: 12 0 0 0"},
         "12/"},
        {u"应付款减少单"_s,
         {{"customerid", f().supplier}},
         {MoneyLine(interest, 8)},
         {"利息收入 8 ", "应付款  8"},
         {"partner 华光供货商: -8 0 0 0"},
         "/8"},
        // Transfers at (kcmoney * q) / kcnumber.
        {u"同价调拨单"_s,
         {{"chstoreid", main}, {"jhstoreid", branch}},
         {GoodsLine(f().lenses, 2), GoodsLine(f().frames, 3)},
         {},
         {"stock 总店 镜片: -2 -5", "stock 分店 镜片: 2 5", "stock 总店 镜架: -3 -22.5", "stock 分店 镜架: 3 22.5"}},
        {u"变价调拨单"_s,
         {{"chstoreid", main}, {"jhstoreid", branch}},
         {GoodsLine(f().frames, 2, 18, 9)},
         {"库存商品 3 ", "变价调拨差价 3 "},
         {"stock 总店 镜架: -2 -15", "stock 分店 镜架: 2 18"}},
        // Losses and gifts at the store's average cost.
        {u"报损单"_s,
         {{"chstoreid", main}},
         {GoodsLine(f().lenses, 1)},
         {"库存商品  2.5", "商品报损 2.5 "},
         {"stock 总店 镜片: -1 -2.5"}},
        {u"赠送单"_s,
         {{"chstoreid", main}, {"customerid", f().retailCustomer}, {"jfchange", 5}},
         {GoodsLine(f().frames, 1)},
         {"库存商品  7.5", "商品赠出 7.5 "},
         {"stock 总店 镜架: -1 -7.5", "partner 张三: 0 0 0 5"}},
        {u"获赠单"_s,
         {{"jhstoreid", branch}, {"customerid", f().supplier}},
         {GoodsLine(f().lenses, 3)},
         {"库存商品 10.5 ", "商品获赠收入 10.5 "},
         {"stock 分店 镜片: 3 10.5"}},
        // A store without the goods values them at the latest purchase price (4).
        {u"报溢单"_s,
         {{"jhstoreid", branch}},
         {GoodsLine(f().frames, 2)},
         {"库存商品 8 ", "商品报溢收入 8 "},
         {"stock 分店 镜架: 2 8"}},
        // 4 of the 8 镜架 worth 60 from 7.5 to 9 each.
        {u"商品调价单"_s,
         {{"jhstoreid", main}},
         {GoodsLine(f().frames, 4, 0, 9)},
         {"库存商品 6 ", "成本调价收入 6 "},
         {"stock 总店 镜架: 0 6"}},
        {u"拆装/生产单"_s,
         {{"chstoreid", main}, {"jhstoreid", branch}},
         {GoodsLine(f().lenses, 2) + Values{{"sptype", u"原材料"_s}},
          GoodsLine(f().frames, 1, 12) + Values{{"sptype", u"成品"_s}}},
         {"库存商品 7 ", "商品拆装/生产差价 7 "},
         {"stock 总店 镜片: -2 -5", "stock 分店 镜架: 1 12"}},
        // Lending: the first 镜片 lent to 明远眼镜 makes its lending row.
        {u"借出单"_s,
         {{"chstoreid", main}, {"customerid", f().wholesaleCustomer}},
         {GoodsLine(f().frames, 2), GoodsLine(f().lenses, 1)},
         {"借出商品 17.5 ", "库存商品  17.5"},
         {"stock 总店 镜架: -2 -15", "stock 总店 镜片: -1 -2.5", "lending 明远眼镜 镜架: 2 15 0 0",
          "lending 明远眼镜 镜片: 1 2.5 0 0"}},
        {u"借出还回单"_s,
         {{"jhstoreid", main}, {"customerid", f().wholesaleCustomer}},
         {GoodsLine(f().frames, 2)},
         {"借出商品  15", "库存商品 15 "},
         {"stock 总店 镜架: 2 15", "lending 明远眼镜 镜架: -2 -15 0 0"}},
        {u"借转销售单"_s,
         {{"customerid", f().wholesaleCustomer}, {"cjmoney", 50}, {"sfmoney", 20}, {"subjectid", f().cash}},
         {GoodsLine(f().frames, 2, 50)},
         {"应收款 30 ", "现金 20 ", "借出商品  15", "销售收入 50 ", "销售成本 15 "},
         {"lending 明远眼镜 镜架: -2 -15 0 0", "partner 明远眼镜: 0 30 0 0"},
         "30/"},
        {u"借进单"_s,
         {{"jhstoreid", main}, {"customerid", f().supplier}},
         {GoodsLine(f().lenses, 2)},
         {"借进商品 5 ", "库存商品 5 "},
         {"stock 总店 镜片: 2 5", "lending 华光供货商 镜片: 0 0 2 5"}},
        {u"借进还出单"_s,
         {{"chstoreid", main}, {"customerid", f().supplier}},
         {GoodsLine(f().frames, 1)},
         {"借进商品  4", "库存商品  4"},
         {"stock 总店 镜架: -1 -4", "lending 华光供货商 镜架: 0 0 -1 -4"}},
        {u"借进转进货单"_s,
         {{"customerid", f().supplier}, {"cjmoney", 10}, {"sfmoney", 0}},
         {GoodsLine(f().frames, 2, 10)},
         {"应付款 10 ", "借进商品  8", "借转进货结算与成本差  2"},
         {"lending 华光供货商 镜架: 0 0 -2 -8", "partner 华光供货商: 10 0 0 0"},
         "10/"},
        // Money documents: the lines, then the counterpart of the kind.
        {u"现金费用单"_s, {}, {MoneyLine(office, 40)}, {"办公费 40 ", "现金  40"}, {}},
        {u"一般费用单"_s,
         {{"customerid", f().supplier}, {"sfmoney", 15}, {"subjectid", f().bank}},
         {MoneyLine(office, 40)},
         {"办公费 40 ", "应付款 25 ", "银行存款  15"},
         {"partner 华光供货商: 25 0 0 0"},
         "25/"},
        {u"其它收入单"_s,
         {{"customerid", f().retailCustomer}, {"sfmoney", 10}, {"subjectid", f().cash}},
         {MoneyLine(interest, 30)},
         {"利息收入 30 ", "应收款 20 ", "现金 10 "},
         {"partner 张三: 0 20 0 0"},
         "20/"},
        {u"提现/存现/转帐单"_s,
         {{"subjectid", f().bank}},
         {MoneyLine(f().cash, 100)},
         {"现金 100 ", "银行存款  100"},
         {}},
        {u"固定资产购置单"_s,
         {{"customerid", f().supplier}, {"sfmoney", 100}, {"subjectid", f().bank}},
         {MoneyLine(equipment, 300)},
         {"设备 300 ", "应付款 200 ", "银行存款  100"},
         {"partner 华光供货商: 200 0 0 0"},
         "200/"},
        {u"固定资产变卖单"_s,
         {{"customerid", f().wholesaleCustomer}, {"sfmoney", 50}, {"subjectid", f().cash}},
         {MoneyLine(equipment, 80)},
         {"设备  80", "应收款 30 ", "现金 50 "},
         {"partner 明远眼镜: 0 30 0 0"},
         "30/"},
        {u"固定资产折旧单"_s, {}, {MoneyLine(equipment, 10)}, {"设备  10", "固定资产折旧 10 "}, {}},
        {u"待摊费用发生单"_s, {}, {MoneyLine(f().bank, 60)}, {"银行存款  60", "待摊费用 60 "}, {}},
        {u"待摊费用摊销单"_s, {}, {MoneyLine(office, 20)}, {"办公费 20 ", "待摊费用  20"}, {}},
        {u"资金减少单"_s, {{"subjectid", f().cash}}, {MoneyLine(office, 15)}, {"办公费 15 ", "现金  15"}, {}},
        {u"资金增加单"_s, {{"subjectid", f().bank}}, {MoneyLine(interest, 35)}, {"利息收入 35 ", "银行存款 35 "}, {}},
        {u"收入转期初单"_s, {}, {MoneyLine(interest, 45)}, {"利息收入  45", "期初资本 45 "}, {}},
        {u"费用转期初单"_s, {}, {MoneyLine(office, 25)}, {"办公费  25", "期初资本  25"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QStringList before = f().books();
        const Balances balances = ReadBalances(f());
        const qint64 id = f().addDocument(header(c.kind, c.header), c.lines);
        ASSERT_EQ(f().post(c.kind, id), "true");
        EXPECT_EQ(f().journal(id), c.journal);
        EXPECT_EQ(BalanceChanges(balances, ReadBalances(f())), SortedList(c.changes));
        EXPECT_EQ(f().values(u"SELECT increase, decrease FROM maincheck WHERE id = ?"_s, {id}), c.movement);
        EXPECT_EQ(f().invariantViolations(), QStringList());

        ASSERT_EQ(f().post(c.kind, id, kReverse), "true");
        EXPECT_EQ(f().books(), before);
        EXPECT_TRUE(f().journal(id).isEmpty());
        EXPECT_EQ(f().values(u"SELECT djtype, description, ifrollback FROM maincheck WHERE id = "
                             "(SELECT MAX(id) FROM maincheck)"_s),
                  u"%1/红字反冲【2026-12-14】的【%2】/true"_s.arg(c.kind, c.kind));
        EXPECT_EQ(f().invariantViolations(), QStringList());
    }
}

TEST(PostingCatalogue, EveryPostedKindHasItsBlocks)
{
    const QStringList kinds = {
        "进货单",       "进货退货单",     "零售单",         "批发单",         "销售退货单",       "同价调拨单",
        "变价调拨单",   "报损单",         "赠送单",         "获赠单",         "报溢单",           "商品调价单",
        "拆装/生产单",  "现金费用单",     "一般费用单",     "其它收入单",     "提现/存现/转帐单", "收款单",
        "付款单",       "固定资产购置单", "固定资产变卖单", "固定资产折旧单", "待摊费用发生单",   "待摊费用摊销单",
        "应收款减少单", "应收款增加单",   "应付款增加单",   "应付款减少单",   "资金减少单",       "资金增加单",
        "收入转期初单", "费用转期初单",   "借出单",         "借出还回单",     "借转销售单",       "借进单",
        "借进还出单",   "借进转进货单",   "会计凭证"};
    QStringList served;
    for (const posting::KindBlocks &blocks : posting::PostingCatalogue())
        served += blocks.kinds;
    EXPECT_EQ(SortedList(served), SortedList(kinds));
    // Beyond purchases and sales, a failed commit answers "操作失败。" both ways.
    for (const QString &kind : kinds.mid(5)) {
        const posting::KindBlocks *blocks = posting::FindKind(kind);
        ASSERT_NE(blocks, nullptr) << kind.toStdString();
        EXPECT_EQ(blocks->failure(posting::Operation::Audit), "操作失败。") << kind.toStdString();
        EXPECT_EQ(blocks->failure(posting::Operation::Reversal), "操作失败。") << kind.toStdString();
    }
}

// The catalogue posts what the table of kinds calls posted, under the table's audit right.
TEST(PostingCatalogue, ServesThePostedKindsOfTheTable)
{
    QStringList posted;
    for (const DocumentKind &kind : DocumentKinds()) {
        if (!kind.posted())
            continue;
        posted << kind.name;
        const posting::KindBlocks *blocks = posting::FindKind(kind.name);
        ASSERT_NE(blocks, nullptr) << kind.name.toStdString();
        EXPECT_EQ(blocks->rightName, kind.auditRight()) << kind.name.toStdString();
    }
    QStringList served;
    for (const posting::KindBlocks &blocks : posting::PostingCatalogue())
        served += blocks.kinds;
    EXPECT_EQ(SortedList(served), SortedList(posted));
}

// A kind's partner side in the table is the settlement subject its blocks move: 应收款 for
// customers, 应付款 for suppliers, neither for a kind that takes any partner.
TEST(PostingCatalogue, APartnerSideIsTheSettlementSubjectOfTheBlocks)
{
    for (const DocumentKind &kind : DocumentKinds()) {
        const posting::KindBlocks *blocks = kind.posted() ? posting::FindKind(kind.name) : nullptr;
        if (!blocks)
            continue;
        const bool receivable = blocks->subjects.contains(subject::kReceivable);
        const bool payable = blocks->subjects.contains(subject::kPayable);
        const PartnerSide side =
            receivable ? PartnerSide::Customer : (payable ? PartnerSide::Supplier : PartnerSide::Any);
        EXPECT_FALSE(receivable && payable) << kind.name.toStdString();
        EXPECT_EQ(kind.partner, side) << kind.name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PostingKindsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace posting_kinds_test
