// 收款单, 付款单 and 会计凭证: money accounts, partners and the settled
// document; vouchers by the side of their subjects and their balance.

#include "tests/server/posting/posting_fixture.h"

namespace money_posting_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using test::kAudit;
using test::kReverse;
using test::Values;

// Posts receipts, payments and vouchers and checks their effect on the subjects, the partner's
// balances and the document settled. Money() and MoneyLine() build the header and lines of the
// first two kinds, Voucher() a line with a debit and a credit side. A test audits a document with
// post(), reads the tables and the journal, then usually reverses it and expects the earlier state
// again. The sum of a receipt's or payment's lines decides how far the partner is involved, while
// a voucher names no partner and depends on its two totals agreeing.
Values Money(const QString &kind, qint64 customer)
{
    return {{"djtype", kind}, {"customerid", customer}};
}

using test::MoneyLine;

// One side is normally 0. The credit is stored in the column `lender`.
Values Voucher(qint64 subject, double debit, double credit)
{
    return {{"subjectid", subject}, {"debit", debit}, {"lender", credit}};
}

using MoneyPostingTest = test::PostingTest;

TEST_P(MoneyPostingTest, ReceiptSettlesAWholesaleSale)
{
    // Of the 100 sold, 40 is paid at once, so the customer owes 60 and the sale's own settled
    // amount starts at 40.
    const qint64 sale = f().addDocument({{"djtype", u"批发单"_s},
                                         {"chstoreid", f().mainStore},
                                         {"customerid", f().wholesaleCustomer},
                                         {"subjectid", f().cash},
                                         {"cjmoney", 100},
                                         {"sfmoney", 40}},
                                        {{{"goodsid", f().frames}, {"number", 4}, {"price", 25}, {"je", 100}}});
    ASSERT_EQ(f().post(u"批发单"_s, sale), "true");
    // Taken before the receipt is added. The receipt and its reversal stay in maincheck
    // afterwards, so the later comparison holds only because the snapshot does not list documents;
    // the sale's skje is therefore checked separately.
    const QStringList before = f().books();
    // `ysdjid` ties the receipt to the sale it settles. The 50 is split over two accounts to show
    // that the partner and the sale move by the total, not by a single line.
    const qint64 receipt = f().addDocument(Money(u"收款单"_s, f().wholesaleCustomer) + Values{{"ysdjid", sale}},
                                           {MoneyLine(f().cash, 30), MoneyLine(f().bank, 20)});
    ASSERT_EQ(f().post(u"收款单"_s, receipt), "true");
    // 60 - 50 leaves 10 owed, and xfmoney rises from 40 to 90.
    EXPECT_EQ(f().values(u"SELECT ysmoney, xfmoney FROM customer WHERE id = ?"_s, {f().wholesaleCustomer}), "10/90");
    // The header was added without an amount; posting writes the lines' total of 50 into it.
    EXPECT_EQ(f().values(u"SELECT sfmoney, decrease FROM maincheck WHERE id = ?"_s, {receipt}), "50/50");
    EXPECT_EQ(f().number(u"SELECT skje FROM maincheck WHERE id = ?"_s, {sale}), 90);
    EXPECT_EQ(f().journal(receipt), (QStringList{"现金 30 ", "银行存款 20 ", "应收款  50"}));

    ASSERT_EQ(f().post(u"收款单"_s, receipt, kReverse), "true");
    EXPECT_EQ(f().books(), before);
    EXPECT_EQ(f().number(u"SELECT skje FROM maincheck WHERE id = ?"_s, {sale}), 40);
    EXPECT_EQ(f().text(u"SELECT description FROM maincheck WHERE description LIKE '红字%'"_s),
              "红字反冲【2026-12-14】的【收款单】");
    // The reversal is a document of its own, the newest one, and has a line for each of the
    // receipt's two.
    EXPECT_EQ(f().number(u"SELECT COUNT(*) FROM detailcheck WHERE checkid = (SELECT MAX(id) FROM maincheck)"_s), 2);
}

// A receipt takes customers and a payment suppliers (partner_class_posting_test.cpp refuses the others).
TEST_P(MoneyPostingTest, PartnerBalanceByKindAndClass)
{
    struct Case {
        QString kind;
        qint64 partner;
        QString balances; // yfmoney/ysmoney/xfmoney of the partner
        QString movement; // increase/decrease of the document
        QString named;    // the journal row of 应收款 or 应付款
    };
    // Nothing is owed beforehand, so the 25 takes the balance below zero. A payment moves yfmoney
    // alone, while a receipt moves ysmoney down and xfmoney up by the same amount. In both kinds
    // the document records a decrease.
    const QList<Case> cases = {
        {u"付款单"_s, f().supplier, "-25/0/0", "/25", "应付款  25"},
        {u"收款单"_s, f().retailCustomer, "0/-25/25", "/25", "应收款  25"},
        {u"收款单"_s, f().wholesaleCustomer, "0/-25/25", "/25", "应收款  25"},
    };
    for (const Case &c : cases) {
        const qint64 id = f().addDocument(Money(c.kind, c.partner), {MoneyLine(f().cash, 25)});
        ASSERT_EQ(f().post(c.kind, id), "true") << c.kind.toStdString();
        EXPECT_EQ(f().values(u"SELECT yfmoney, ysmoney, xfmoney FROM customer WHERE id = ?"_s, {c.partner}), c.balances)
            << c.kind.toStdString() << c.partner;
        EXPECT_EQ(f().values(u"SELECT increase, decrease FROM maincheck WHERE id = ?"_s, {id}), c.movement)
            << c.kind.toStdString() << c.partner;
        // The partner's row comes after the rows of the money accounts, so it is the last one.
        EXPECT_EQ(f().journal(id).last(), c.named) << c.kind.toStdString();
        ASSERT_EQ(f().post(c.kind, id, kReverse), "true");
    }
}

TEST_P(MoneyPostingTest, ZeroAndNegativeTotals)
{
    f().openMonth();
    // A total of 0 moves only the accounts and needs no partner.
    const qint64 zero = f().addDocument(Money(u"收款单"_s, 0), {MoneyLine(f().cash, 10), MoneyLine(f().bank, -10)});
    ASSERT_EQ(f().post(u"收款单"_s, zero), "true");
    // 10 and -10 cancel out, but both accounts still move. There is no 应收款 row, and partner id 0
    // is accepted.
    EXPECT_EQ(f().journal(zero), (QStringList{"现金 10 ", "银行存款 -10 "}));
    EXPECT_EQ(f().text(u"SELECT sfmoney FROM maincheck WHERE id = ?"_s, {zero}), "0");

    // A negative total (money given back) moves the partner as well as the accounts.
    EXPECT_EQ(f().post(u"收款单"_s, f().addDocument(Money(u"收款单"_s, 0), {MoneyLine(f().cash, -20)})),
              "请录入往来客商。");
    const qint64 back = f().addDocument(Money(u"收款单"_s, f().retailCustomer), {MoneyLine(f().cash, -20)});
    ASSERT_EQ(f().post(u"收款单"_s, back), "true");
    // Subtracting -20 raises what is owed to 20 and lowers xfmoney to -20. In the journal the
    // amount keeps its sign in the decrease column instead of changing to an increase of 20.
    EXPECT_EQ(f().values(u"SELECT ysmoney, xfmoney FROM customer WHERE id = ?"_s, {f().retailCustomer}), "20/-20");
    EXPECT_EQ(f().journal(back), (QStringList{"现金 -20 ", "应收款  -20"}));
    ASSERT_EQ(f().post(u"收款单"_s, back, kReverse), "true");
    EXPECT_EQ(f().values(u"SELECT ysmoney, xfmoney FROM customer WHERE id = ?"_s, {f().retailCustomer}), "0/0");
}

TEST_P(MoneyPostingTest, ReceiptAndPaymentRefusals)
{
    f().openMonth();
    // The partner is valid in both documents, so the missing lines are the only ground for
    // refusal.
    EXPECT_EQ(f().post(u"收款单"_s, f().addDocument(Money(u"收款单"_s, f().retailCustomer), {})), "请录入收款帐户。");
    EXPECT_EQ(f().post(u"付款单"_s, f().addDocument(Money(u"付款单"_s, f().supplier), {})), "请录入付款帐户。");
    for (const QString &kind : {u"收款单"_s, u"付款单"_s}) {
        const QStringList before = f().books();
        EXPECT_EQ(f().post(kind, f().addDocument(Money(kind, 99999), {MoneyLine(f().cash, 5)})),
                  "此往来客商尚未录入，请先录入再审核。");
        // A refused audit must leave the books as they were, including the account of the line
        // that was in order.
        EXPECT_EQ(f().books(), before);
    }
    struct Case {
        QString kind;
        qint64 partner;
        QString reply;
    };
    // On audit both kinds give the same text for an unknown partner; on reversal a receipt has a
    // different one, so the reply is kept with each case.
    for (const Case &c : {Case{u"收款单"_s, f().retailCustomer, u"此往来单位尚未录入，请先录入再审核。"_s},
                          Case{u"付款单"_s, f().supplier, u"此往来客商尚未录入，请先录入再审核。"_s}}) {
        const qint64 id = f().addDocument(Money(c.kind, c.partner), {MoneyLine(f().cash, 5)});
        ASSERT_EQ(f().post(c.kind, id), "true");
        // The partner is replaced after the audit, since an audit would not get past an unknown
        // one, and is put back once the refusal has been read.
        f().db().execute(u"UPDATE maincheck SET customerid = 99999 WHERE id = ?"_s, {id});
        EXPECT_EQ(f().post(c.kind, id, kReverse), c.reply);
        f().db().execute(u"UPDATE maincheck SET customerid = ? WHERE id = ?"_s, {c.partner, id});
    }
}

TEST_P(MoneyPostingTest, VoucherMovesEachSubjectBySide)
{
    const qint64 loan = f().addSubject(u"短期借款"_s, u"/负债类/短期借款"_s);
    // The class 费用成本类 is not the first part of this path, yet a debit must still raise the
    // subject.
    const qint64 postage = f().addSubject(u"邮费"_s, u"/管理/费用成本类/邮费"_s);
    // Debits of 100 and 10 equal credits of 70 and 40, so the voucher balances. Its last line has
    // 0 on both sides and still gets a journal row, in the decrease column.
    const qint64 voucher = f().addDocument({{"djtype", u"会计凭证"_s}},
                                           {Voucher(f().bank, 100, 0), Voucher(loan, 0, 70), Voucher(f().cash, 0, 40),
                                            Voucher(postage, 10, 0), Voucher(f().cash, 0, 0)});
    const QStringList before = f().books();
    ASSERT_EQ(f().post(u"会计凭证"_s, voucher), "true");
    // A debit raises an asset or a cost and a credit lowers an asset, but a credit raises a
    // liability: 银行存款 goes from 5000 to 5100, 短期借款 from 0 to 70 and 现金 from 1000 to 960.
    EXPECT_EQ(f().subject(u"银行存款"_s), 5100);
    EXPECT_EQ(f().subject(u"短期借款"_s), 70);
    EXPECT_EQ(f().subject(u"现金"_s), 960);
    EXPECT_EQ(f().subject(u"邮费"_s), 10);
    EXPECT_EQ(f().journal(voucher), (QStringList{"银行存款 100 ", "短期借款 70 ", "现金  40", "邮费 10 ", "现金  0"}));

    ASSERT_EQ(f().post(u"会计凭证"_s, voucher, kReverse), "true");
    EXPECT_EQ(f().books(), before);
    EXPECT_EQ(f().text(u"SELECT description FROM maincheck WHERE description LIKE '红字%'"_s),
              "红字反冲【2026-12-14】的【会计凭证】");

    // The month now starts on the voucher's own date, so the audit passes. Moving the voucher back
    // one day afterwards puts it before the start and makes the reversal fail.
    f().db().execute(u"UPDATE monthtable SET qsdate = '2026-12-15'"_s);
    const qint64 late = f().addDocument({{"djtype", u"会计凭证"_s}, {"rq", u"2026-12-15"_s}},
                                        {Voucher(f().bank, 5, 0), Voucher(loan, 0, 5)});
    ASSERT_EQ(f().post(u"会计凭证"_s, late), "true");
    f().db().execute(u"UPDATE maincheck SET rq = '2026-12-14' WHERE id = ?"_s, {late});
    EXPECT_EQ(f().post(u"会计凭证"_s, late, kReverse), "本会计凭证的日期小于本月的起始日期，不能进行红字反冲。");
    f().db().execute(u"UPDATE maincheck SET rq = '2026-12-15' WHERE id = ?"_s, {late});
}

TEST_P(MoneyPostingTest, VoucherTotalsMustAgreeAsWritten)
{
    f().openMonth();
    const qint64 loan = f().addSubject(u"短期借款"_s, u"/负债类"_s);
    const QStringList before = f().books();
    // A difference of 0.01 is enough for a refusal, so the check allows no tolerance of that size.
    EXPECT_EQ(f().post(u"会计凭证"_s, f().addDocument({{"djtype", u"会计凭证"_s}},
                                                      {Voucher(f().bank, 100, 0), Voucher(loan, 0, 99.99)})),
              "借方合计与贷方合计不等，请检查。");
    EXPECT_EQ(f().books(), before);
    // 0.1 + 0.2 is written 0.3, as the voucher window writes it.
    EXPECT_EQ(f().post(u"会计凭证"_s,
                       f().addDocument({{"djtype", u"会计凭证"_s}},
                                       {Voucher(f().bank, 0.1, 0), Voucher(f().bank, 0.2, 0), Voucher(loan, 0, 0.3)})),
              "true");

    // A voucher audited unbalanced before the check existed is still reversed.
    const qint64 old = f().addDocument({{"djtype", u"会计凭证"_s}, {"ifcheck", u"true"_s}},
                                       {Voucher(f().bank, 50, 0), Voucher(loan, 0, 20)});
    // Does by hand what the audit would have done, the subjects' balances and their subchange
    // rows, so that the reversal finds movements to undo. Both subjects rise, 银行存款 by its debit
    // and the loan by its credit.
    for (const auto &[subject, change] : {std::pair{f().bank, 50.0}, std::pair{loan, 20.0}}) {
        f().db().execute(u"UPDATE subject SET ljmoney = ljmoney + ?, bymoney = bymoney + ? WHERE id = ?"_s,
                         {change, change, subject});
        f().insert(u"subchange"_s, {{"subjectid", subject}, {"zjmoney", change}, {"checkid", old}});
    }
    // The totals are compared on audit only; a reversal must go through even when they differ.
    EXPECT_EQ(f().post(u"会计凭证"_s, old, kReverse), "true");
}

// Without this the tests above would have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, MoneyPostingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace money_posting_test
