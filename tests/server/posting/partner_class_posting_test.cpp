// The partner a posted document names, by its class: every kind whose posting
// moves a partner's balance takes only the partners of its side, so that after
// each audit and each reversal the customers' balances sum to 应收款 and the
// suppliers' to 应付款; a partner of another class, or of none of the three,
// is refused with a text that names it and moves nothing. The lending kinds
// move no balance and take any partner.

#include "tests/server/posting/posting_fixture.h"

namespace partner_class_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::GoodsLine;
using test::kReverse;
using test::MoneyLine;
using test::Values;

const QString kCustomers = u"客户"_s;
const QString kSuppliers = u"供货商"_s;

struct Partner {
    qint64 id = 0;
    QString name;
    QString className; // "" for a partner under none of the three tops
};

// A kind whose document is posted for each partner: `side` the partners it takes
// ("客户", "供货商", or "" for any).
struct KindCase {
    QString kind;
    Values header; // without the partner
    QList<Values> lines;
    QString side;
};

class PartnerClassPostingTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        test::PostingTest::SetUp();
        if (IsSkipped())
            return;
        f().openMonth();
        office = f().addSubject(u"办公费"_s, u"/费用成本类/办公费"_s);
        interest = f().addSubject(u"利息收入"_s, u"/收入成果类/利息收入"_s);
        equipment = f().addSubject(u"设备"_s, u"/资产类/固定资产/设备"_s, 500);
        const qint64 other = f().insert(u"customer"_s, {{"name", u"街道办"_s},
                                                        {"class", u"/其它"_s},
                                                        {"yfmoney", 0},
                                                        {"ysmoney", 0},
                                                        {"xfmoney", 0},
                                                        {"jf", 0},
                                                        {"gmcs", 0}});
        partners = {{f().retailCustomer, u"张三"_s, u"零售客户"_s},
                    {f().wholesaleCustomer, u"明远眼镜"_s, u"批发客户"_s},
                    {f().supplier, u"华光供货商"_s, u"供货商"_s},
                    {other, u"街道办"_s, QString()}};
        // Each partner has 镜架 lent out and borrowed in, for the kinds that settle them.
        for (const Partner &partner : partners)
            f().insert(u"goodsinout"_s, {{"customerid", partner.id},
                                         {"goodsid", f().frames},
                                         {"jcnumber", 2},
                                         {"jcmoney", 15},
                                         {"qcjcnumber", 2},
                                         {"qcjcmoney", 15},
                                         {"jjnumber", 3},
                                         {"jjmoney", 12},
                                         {"qcjjnumber", 3},
                                         {"qcjjmoney", 12}});
    }

    // The balance of a side's partners summed, and the side's subject.
    void expectBalancesAgainstSubjects()
    {
        EXPECT_NEAR(f().number(u"SELECT SUM(ysmoney) FROM customer "
                               "WHERE class LIKE '/零售客户%' OR class LIKE '/批发客户%'"_s),
                    f().subject(u"应收款"_s), 1e-9);
        EXPECT_NEAR(f().number(u"SELECT SUM(yfmoney) FROM customer WHERE class LIKE '/供货商%'"_s),
                    f().subject(u"应付款"_s), 1e-9);
        EXPECT_EQ(f().invariantViolations(), QStringList());
    }

    static bool Fits(const KindCase &c, const Partner &partner)
    {
        if (c.side == kSuppliers)
            return partner.className == kSuppliers;
        if (c.side == kCustomers)
            return partner.className.endsWith(kCustomers);
        return true;
    }

    static QString RefusalOf(const KindCase &c, const Partner &partner)
    {
        const QString isWhat = partner.className.isEmpty() ? u"不是"_s + c.side : u"是"_s + partner.className;
        return u"往来单位【%1】%2，%3只能选择%4。"_s.arg(partner.name, isWhat, c.kind, c.side);
    }

    // Audits and reverses the kind's document for a partner it takes: its balance moves, and the
    // sides' sums hold after each step; the reversal leaves the books as they were.
    void expectAccepted(const KindCase &c, const Partner &partner)
    {
        const QStringList before = f().books();
        const qint64 id = f().addDocument(Values{{"djtype", c.kind}, {"customerid", partner.id}} + c.header, c.lines);
        ASSERT_EQ(f().post(c.kind, id), "true");
        if (!c.side.isEmpty()) {
            const QString balance = c.side == kSuppliers ? u"yfmoney"_s : u"ysmoney"_s;
            EXPECT_NE(f().number(u"SELECT %1 FROM customer WHERE id = ?"_s.arg(balance), {partner.id}), 0);
        }
        expectBalancesAgainstSubjects();
        ASSERT_EQ(f().post(c.kind, id, kReverse), "true");
        expectBalancesAgainstSubjects();
        EXPECT_EQ(f().books(), before);
    }

    qint64 office = 0;
    qint64 interest = 0;
    qint64 equipment = 0;
    QList<Partner> partners;
};

TEST_P(PartnerClassPostingTest, EachKindTakesThePartnersOfItsSideAndTheBalancesFollowTheSubjects)
{
    const Values unpaid = {{"cjmoney", 20}, {"sfmoney", 0}};
    const QList<KindCase> cases = {
        {u"进货单"_s, Values{{"jhstoreid", f().mainStore}} + unpaid, {GoodsLine(f().frames, 2, 20, 10)}, kSuppliers},
        {u"进货退货单"_s,
         Values{{"chstoreid", f().mainStore}} + unpaid,
         {GoodsLine(f().frames, -2, -20, 10)},
         kSuppliers},
        {u"零售单"_s, Values{{"chstoreid", f().mainStore}} + unpaid, {GoodsLine(f().frames, 1, 20, 20)}, kCustomers},
        {u"批发单"_s, Values{{"chstoreid", f().mainStore}} + unpaid, {GoodsLine(f().frames, 1, 20, 20)}, kCustomers},
        {u"销售退货单"_s,
         Values{{"jhstoreid", f().mainStore}} + unpaid,
         {GoodsLine(f().frames, -1, -20, 20)},
         kCustomers},
        {u"借转销售单"_s, unpaid, {GoodsLine(f().frames, 1, 20, 20)}, kCustomers},
        {u"借进转进货单"_s, unpaid, {GoodsLine(f().frames, 1, 20, 20)}, kSuppliers},
        {u"收款单"_s, {}, {MoneyLine(f().cash, 50)}, kCustomers},
        {u"付款单"_s, {}, {MoneyLine(f().cash, 50)}, kSuppliers},
        {u"应收款增加单"_s, {}, {MoneyLine(interest, 5)}, kCustomers},
        {u"应收款减少单"_s, {}, {MoneyLine(office, 5)}, kCustomers},
        {u"应付款增加单"_s, {}, {MoneyLine(office, 5)}, kSuppliers},
        {u"应付款减少单"_s, {}, {MoneyLine(interest, 5)}, kSuppliers},
        {u"一般费用单"_s, {{"sfmoney", 0}}, {MoneyLine(office, 40)}, kSuppliers},
        {u"其它收入单"_s, {{"sfmoney", 0}}, {MoneyLine(interest, 30)}, kCustomers},
        {u"固定资产购置单"_s, {{"sfmoney", 0}}, {MoneyLine(equipment, 40)}, kSuppliers},
        {u"固定资产变卖单"_s, {{"sfmoney", 0}}, {MoneyLine(equipment, 40)}, kCustomers},
        // Lending moves no balance: any partner.
        {u"借出单"_s, {{"chstoreid", f().mainStore}}, {GoodsLine(f().frames, 1)}, QString()},
        {u"借进单"_s, {{"jhstoreid", f().mainStore}}, {GoodsLine(f().frames, 1)}, QString()},
    };
    for (const KindCase &c : cases) {
        for (const Partner &partner : partners) {
            SCOPED_TRACE((c.kind + u' ' + partner.name).toStdString());
            if (Fits(c, partner))
                expectAccepted(c, partner);
            else
                test::ExpectRefusals(
                    f(), {{c.kind, Values{{"customerid", partner.id}} + c.header, c.lines, RefusalOf(c, partner)}});
        }
    }
}

TEST_P(PartnerClassPostingTest, ASalesReturnFromASupplierIsRefusedNamingIt)
{
    // Audited, it raised the supplier's payable and lowered 应收款: the two reports disagreed.
    const qint64 id = f().addDocument({{"djtype", u"销售退货单"_s},
                                       {"jhstoreid", f().mainStore},
                                       {"customerid", f().supplier},
                                       {"cjmoney", 19},
                                       {"sfmoney", 0}},
                                      {GoodsLine(f().frames, -1, -19, 19)});
    EXPECT_EQ(f().post(u"销售退货单"_s, id), "往来单位【华光供货商】是供货商，销售退货单只能选择客户。");
    expectBalancesAgainstSubjects();
}

TEST_P(PartnerClassPostingTest, AReversalIsNotHeldToTheClassSoADocumentPostedBeforeTheRuleCanBeUndone)
{
    // A 收款单 from a supplier, audited as it once was: the supplier's payable rose by 50, 应收款
    // fell by 50 and 现金 rose by 50 (its journal left out: the reversal removes it).
    const qint64 id = f().addDocument({{"djtype", u"收款单"_s}, {"customerid", f().supplier}, {"sfmoney", 50}},
                                      {MoneyLine(f().cash, 50)});
    f().db().execute(u"UPDATE maincheck SET ifcheck = 'true', increase = 50 WHERE id = ?"_s, {id});
    f().db().execute(u"UPDATE customer SET yfmoney = 50 WHERE id = ?"_s, {f().supplier});
    const QString move = u"UPDATE subject SET ljmoney = ljmoney + ?, bymoney = COALESCE(bymoney, 0) + ? "
                         "WHERE name = ?"_s;
    f().db().execute(move, {-50, -50, u"应收款"_s});
    f().db().execute(move, {50, 50, u"现金"_s});
    ASSERT_EQ(f().post(u"收款单"_s, id, kReverse), "true");
    EXPECT_EQ(f().number(u"SELECT yfmoney FROM customer WHERE id = ?"_s, {f().supplier}), 0);
    expectBalancesAgainstSubjects();
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerClassPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace partner_class_posting_test
