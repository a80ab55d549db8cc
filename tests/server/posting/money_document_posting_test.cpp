// Money documents without goods and the receivable and payable adjustments:
// the header column a partner's movement is written in (the document's own
// amount, also when negative), money amounts that move their accounts both
// ways whatever their sign, totals of 0, and the refusals.

#include "tests/server/posting/posting_fixture.h"

namespace money_document_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::kReverse;
using test::Values;

using test::MoneyLine;

class MoneyDocumentPostingTest : public test::PostingTest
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
        other = f().insert(u"customer"_s, {{"name", u"街道办"_s}, {"class", u"/其它"_s}});
    }

    qint64 add(const QString &kind, const Values &header, const QList<Values> &lines)
    {
        return f().addDocument(Values{{"djtype", kind}} + header, lines);
    }

    qint64 office = 0;
    qint64 interest = 0;
    qint64 equipment = 0;
    qint64 other = 0; // a partner of neither class
};

TEST_P(MoneyDocumentPostingTest, ThePartnersMovementIsWrittenAsTheDocumentsAmount)
{
    struct Case {
        QString kind;
        Values header;
        QList<Values> lines;
        qint64 partner;
        QString balances; // the partner's yfmoney/ysmoney afterwards
        QString movement; // the header's increase/decrease
        QStringList journal;
    };
    const QList<Case> cases = {
        // A negative total is booked with its sign, in the column of the kind and class.
        {u"应付款增加单"_s,
         {{"customerid", f().supplier}},
         {MoneyLine(office, -10)},
         f().supplier,
         "-10/0",
         "-10/",
         {"办公费 -10 ", "应付款 -10 "}},
        {u"应收款减少单"_s,
         {{"customerid", f().retailCustomer}},
         {MoneyLine(office, -10)},
         f().retailCustomer,
         "0/10",
         "/-10",
         {"办公费 -10 ", "应收款  -10"}},
        // Paid beyond the total: what is owed is negative and written as it is; 应付款's journal
        // row takes the amount in the column of the kind.
        {u"一般费用单"_s,
         {{"customerid", f().supplier}, {"sfmoney", 50}, {"subjectid", f().cash}},
         {MoneyLine(office, 40)},
         f().supplier,
         "-10/0",
         "-10/",
         {"办公费 40 ", "应付款 -10 ", "现金  50"}},
        {u"固定资产购置单"_s,
         {{"customerid", f().supplier}, {"sfmoney", 50}, {"subjectid", f().cash}},
         {MoneyLine(equipment, 40)},
         f().supplier,
         "-10/0",
         "-10/",
         {"设备 40 ", "应付款  10", "现金  50"}},
        {u"其它收入单"_s,
         {{"customerid", f().retailCustomer}, {"sfmoney", 10}, {"subjectid", f().cash}},
         {MoneyLine(interest, 30)},
         f().retailCustomer,
         "0/20",
         "20/",
         {"利息收入 30 ", "应收款 20 ", "现金 10 "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QStringList before = f().books();
        const qint64 id = add(c.kind, c.header, c.lines);
        ASSERT_EQ(f().post(c.kind, id), "true");
        EXPECT_EQ(f().values(u"SELECT yfmoney, ysmoney FROM customer WHERE id = ?"_s, {c.partner}), c.balances);
        EXPECT_EQ(f().values(u"SELECT increase, decrease FROM maincheck WHERE id = ?"_s, {id}), c.movement);
        EXPECT_EQ(f().journal(id), c.journal);
        EXPECT_EQ(f().invariantViolations(), QStringList());
        ASSERT_EQ(f().post(c.kind, id, kReverse), "true");
        EXPECT_EQ(f().books(), before);
    }
}

TEST_P(MoneyDocumentPostingTest, MoneyAmountsMoveTheirAccountsWhateverTheirSign)
{
    struct Case {
        QString kind;
        Values header;
        QList<Values> lines;
        QStringList journal;
    };
    const QList<Case> cases = {
        // Money given back on other income: the account moves on audit and on reversal.
        {u"其它收入单"_s,
         {{"customerid", f().retailCustomer}, {"sfmoney", -5}, {"subjectid", f().cash}},
         {MoneyLine(interest, 30)},
         {"利息收入 30 ", "应收款 35 ", "现金 -5 "}},
        {u"固定资产变卖单"_s,
         {{"customerid", f().wholesaleCustomer}, {"sfmoney", -5}, {"subjectid", f().cash}},
         {MoneyLine(equipment, 30)},
         {"设备  30", "应收款 35 ", "现金 -5 "}},
        {u"固定资产购置单"_s,
         {{"customerid", f().supplier}, {"sfmoney", -5}, {"subjectid", f().bank}},
         {MoneyLine(equipment, 30)},
         {"设备 30 ", "应付款 35 ", "银行存款  -5"}},
        // A transfer back between accounts moves the paying account too.
        {u"提现/存现/转帐单"_s,
         {{"subjectid", f().bank}},
         {MoneyLine(f().cash, -100)},
         {"现金 -100 ", "银行存款  -100"}},
        {u"资金减少单"_s, {{"subjectid", f().cash}}, {MoneyLine(office, -15)}, {"办公费 -15 ", "现金  -15"}},
        // 现金 takes a cash expense's total even when it is 0.
        {u"现金费用单"_s,
         {},
         {MoneyLine(office, 10), MoneyLine(office, -10)},
         {"办公费 10 ", "办公费 -10 ", "现金  0"}},
        // Totals of 0 need neither partner nor account and move only the lines.
        {u"资金增加单"_s, {}, {MoneyLine(interest, 10), MoneyLine(interest, -10)}, {"利息收入 10 ", "利息收入 -10 "}},
        {u"应收款减少单"_s,
         {{"customerid", 99999}},
         {MoneyLine(office, 10), MoneyLine(office, -10)},
         {"办公费 10 ", "办公费 -10 "}},
        {u"固定资产折旧单"_s, {}, {MoneyLine(equipment, 0)}, {"设备  0"}},
        // Paid in full: no partner.
        {u"一般费用单"_s,
         {{"sfmoney", 40}, {"subjectid", f().cash}},
         {MoneyLine(office, 40)},
         {"办公费 40 ", "现金  40"}},
        {u"一般费用单"_s,
         {{"customerid", f().supplier}, {"sfmoney", 0}},
         {MoneyLine(office, 40)},
         {"办公费 40 ", "应付款 40 "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const QStringList before = f().books();
        const qint64 id = add(c.kind, c.header, c.lines);
        ASSERT_EQ(f().post(c.kind, id), "true");
        EXPECT_EQ(f().journal(id), c.journal);
        EXPECT_EQ(f().invariantViolations(), QStringList());
        ASSERT_EQ(f().post(c.kind, id, kReverse), "true");
        EXPECT_EQ(f().books(), before);
    }
}

TEST_P(MoneyDocumentPostingTest, Refusals)
{
    const QString enterPartner = u"请录入往来客商。"_s;
    const QString unitMissing = u"此往来单位尚未录入，请先录入再审核。"_s;
    const QString partnerMissing = u"此往来客商尚未录入，请先录入再审核。"_s;
    const QString paymentAccount = u"请录入付款帐户。"_s;
    const QString receivingAccount = u"请录入收款帐户。"_s;
    test::ExpectRefusals(
        f(),
        {
            {u"应收款减少单"_s, {{"customerid", f().retailCustomer}}, {}, u"请录入费用项目。"_s},
            {u"应收款增加单"_s, {{"customerid", f().retailCustomer}}, {}, u"请录入收入项目。"_s},
            // A partner of neither class has no balance to move: refused before the lines are.
            {u"一般费用单"_s,
             {{"customerid", other}},
             {},
             u"往来单位【街道办】不是供货商，一般费用单只能选择供货商。"_s},
            {u"应收款增加单"_s,
             {{"customerid", other}},
             {MoneyLine(interest, 5)},
             u"往来单位【街道办】不是客户，应收款增加单只能选择客户。"_s},
            {u"应付款增加单"_s, {}, {MoneyLine(office, 5)}, enterPartner},
            {u"应收款减少单"_s, {{"customerid", 99999}}, {MoneyLine(office, 5)}, unitMissing},
            {u"应收款增加单"_s, {{"customerid", 99999}}, {MoneyLine(interest, 5)}, unitMissing},
            {u"应付款增加单"_s, {{"customerid", 99999}}, {MoneyLine(office, 5)}, unitMissing},
            {u"应付款减少单"_s, {{"customerid", 99999}}, {MoneyLine(interest, 5)}, partnerMissing},
            {u"现金费用单"_s, {}, {}, u"请录入费用项目。"_s},
            {u"其它收入单"_s, {}, {}, u"请录入其它收入项目。"_s},
            {u"提现/存现/转帐单"_s, {{"subjectid", f().bank}}, {}, receivingAccount},
            {u"固定资产折旧单"_s, {}, {}, u"请录入固定资产项目。"_s},
            {u"待摊费用发生单"_s, {}, {}, paymentAccount},
            {u"收入转期初单"_s, {}, {}, u"请录入收入项目。"_s},
            {u"一般费用单"_s, {{"sfmoney", 10}, {"subjectid", f().cash}}, {MoneyLine(office, 40)}, enterPartner},
            {u"一般费用单"_s,
             {{"customerid", 99999}, {"sfmoney", 10}, {"subjectid", f().cash}},
             {MoneyLine(office, 40)},
             partnerMissing},
            {u"一般费用单"_s, {{"customerid", f().supplier}, {"sfmoney", 10}}, {MoneyLine(office, 40)}, paymentAccount},
            {u"其它收入单"_s,
             {{"customerid", f().retailCustomer}, {"sfmoney", -10}},
             {MoneyLine(interest, 40)},
             receivingAccount},
            {u"固定资产变卖单"_s,
             {{"customerid", f().wholesaleCustomer}, {"sfmoney", 10}},
             {MoneyLine(equipment, 40)},
             receivingAccount},
            // A transfer back without its paying account is refused as a transfer is.
            {u"提现/存现/转帐单"_s, {}, {MoneyLine(f().cash, -100)}, paymentAccount},
            {u"资金减少单"_s, {}, {MoneyLine(office, 5)}, paymentAccount},
            {u"资金增加单"_s, {}, {MoneyLine(interest, 5)}, receivingAccount},
        });

    // A reversal finds the partner gone with the kind's own text.
    struct Reversal {
        QString kind;
        qint64 partner;
        QList<Values> lines;
        QString reply;
    };
    for (const Reversal &c : {Reversal{u"应收款增加单"_s, f().retailCustomer, {MoneyLine(interest, 5)}, unitMissing},
                              Reversal{u"应付款减少单"_s, f().supplier, {MoneyLine(interest, 5)}, partnerMissing},
                              Reversal{u"固定资产购置单"_s, f().supplier, {MoneyLine(equipment, 5)}, partnerMissing}}) {
        const qint64 id = add(c.kind, {{"customerid", c.partner}}, c.lines);
        ASSERT_EQ(f().post(c.kind, id), "true");
        f().db().execute(u"UPDATE maincheck SET customerid = NULL WHERE id = ?"_s, {id});
        EXPECT_EQ(f().post(c.kind, id, kReverse), c.reply) << c.kind.toStdString();
        f().db().execute(u"UPDATE maincheck SET customerid = ? WHERE id = ?"_s, {c.partner, id});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, MoneyDocumentPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace money_document_posting_test
