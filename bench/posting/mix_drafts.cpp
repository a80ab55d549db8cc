/*
 * Builds draft documents of many kinds from one table, so that a kind is described by data rather
 * than by code of its own. AddMixDraft picks the table row by the draft's number, MakeLines writes
 * the goods, subject or voucher lines that the row asks for and adds up their total, and
 * MakeHeader turns the row and that total into header columns. The lines must come first, since
 * the header's money depends on them. InsertDraft then stores both.
 */
#include "bench/posting/mix_drafts.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kalvo::bench {
namespace {

// Goods, Returned and Parts become goods lines; Expenses, Incomes, Assets and Accounts each name
// one of the shop's subject lists; Voucher has debit and credit lines of its own.
enum class Lines { Goods, Returned, Parts, Expenses, Incomes, Assets, Accounts, Voucher };
enum class Partner { None, Supplier, Customer };
enum class Money {
    None,
    Settled,  // half of the total paid or received through 现金
    Refunded, // all of it
    Account,  // 现金 is the header's account
};

struct MixKind {
    QString kind;
    bool sends;    // from a store (`chstoreid`)
    bool receives; // into the other store (`jhstoreid`)
    Partner partner;
    Lines lines;
    Money money = Money::None;
};

const QList<MixKind> &MixKinds()
{
    using enum Lines;
    using enum Partner;
    // Built once, on the first call, so the returned reference stays valid. Money is written out
    // in full because its None would clash with Partner's. Rows that leave it out get Money::None
    // and so carry no payment columns.
    static const QList<MixKind> kinds = {
        {u"进货单"_s, false, true, Supplier, Goods, Money::Settled},
        {u"进货退货单"_s, true, false, Supplier, Returned, Money::Settled},
        {u"零售单"_s, true, false, Customer, Goods, Money::Settled},
        {u"批发单"_s, true, false, Customer, Goods, Money::Settled},
        {u"销售退货单"_s, false, true, Customer, Returned, Money::Refunded},
        {u"同价调拨单"_s, true, true, None, Goods},
        {u"变价调拨单"_s, true, true, None, Goods},
        {u"报损单"_s, true, false, None, Goods},
        {u"赠送单"_s, true, false, Customer, Goods},
        {u"获赠单"_s, false, true, Supplier, Goods},
        {u"报溢单"_s, false, true, None, Goods},
        {u"商品调价单"_s, false, true, None, Goods},
        {u"拆装/生产单"_s, true, true, None, Parts},
        {u"借出单"_s, true, false, Customer, Goods},
        {u"借出还回单"_s, false, true, Customer, Goods},
        {u"借转销售单"_s, false, false, Customer, Goods, Money::Settled},
        {u"借进单"_s, false, true, Supplier, Goods},
        {u"借进还出单"_s, true, false, Supplier, Goods},
        {u"借进转进货单"_s, false, false, Supplier, Goods, Money::Settled},
        {u"现金费用单"_s, false, false, None, Expenses},
        {u"一般费用单"_s, false, false, Supplier, Expenses, Money::Settled},
        {u"其它收入单"_s, false, false, Customer, Incomes, Money::Settled},
        {u"提现/存现/转帐单"_s, false, false, None, Accounts, Money::Account},
        {u"收款单"_s, false, false, Customer, Accounts},
        {u"付款单"_s, false, false, Supplier, Accounts},
        {u"固定资产购置单"_s, false, false, Supplier, Assets, Money::Settled},
        {u"固定资产变卖单"_s, false, false, Customer, Assets, Money::Settled},
        {u"固定资产折旧单"_s, false, false, None, Assets},
        {u"待摊费用发生单"_s, false, false, None, Accounts},
        {u"待摊费用摊销单"_s, false, false, None, Expenses},
        {u"应收款减少单"_s, false, false, Customer, Expenses},
        {u"应收款增加单"_s, false, false, Customer, Incomes},
        {u"应付款增加单"_s, false, false, Supplier, Expenses},
        {u"应付款减少单"_s, false, false, Supplier, Incomes},
        {u"资金减少单"_s, false, false, None, Expenses, Money::Account},
        {u"资金增加单"_s, false, false, None, Incomes, Money::Account},
        {u"收入转期初单"_s, false, false, None, Incomes},
        {u"费用转期初单"_s, false, false, None, Expenses},
        {u"会计凭证"_s, false, false, None, Voucher},
    };
    return kinds;
}

Values GoodsLine(qint64 goods, double quantity, double price)
{
    return {{u"goodsid"_s, goods}, {u"number"_s, quantity},
            {u"price"_s, price},   {u"je"_s, quantity * price},
            {u"jf"_s, 0},          {u"zk"_s, 1}};
}

Values SubjectLine(qint64 subject, double amount)
{
    return {{u"subjectid"_s, subject}, {u"je"_s, amount}};
}

Values VoucherLine(qint64 subject, double debit, double credit)
{
    return {{u"subjectid"_s, subject}, {u"debit"_s, debit}, {u"lender"_s, credit}};
}

// Two debits on accounts balanced by three credits on income items, in whole amounts.
QList<Values> VoucherLines(QRandomGenerator &random, const Shop &shop)
{
    // Each debit is 50 to 99 and each of the first two credits 10 to 29, so the last credit, which
    // takes the rest, is at least 100 - 58 = 42. Debits of 60 and 70 with credits of 15 and 20
    // leave 95. Whole numbers are exact in a double, so both sides match exactly.
    const double debits[] = {double(50 + random.bounded(50)), double(50 + random.bounded(50))};
    const double credits[] = {double(10 + random.bounded(20)), double(10 + random.bounded(20))};
    return {VoucherLine(shop.accounts[0], debits[0], 0), VoucherLine(shop.accounts[1], debits[1], 0),
            VoucherLine(shop.incomes[0], 0, credits[0]), VoucherLine(shop.incomes[1], 0, credits[1]),
            VoucherLine(shop.incomes[2], 0, debits[0] + debits[1] - credits[0] - credits[1])};
}

// The lines of a kind and their total (positive for returns too).
QList<Values> MakeLines(QRandomGenerator &random, const Shop &shop, Lines kind, int goodsPerStore, double &total)
{
    // A voucher returns with the total still 0, which does no harm because its table row has no
    // money columns.
    total = 0;
    QList<Values> lines;
    if (kind == Lines::Voucher)
        return VoucherLines(random, shop);
    if (kind == Lines::Goods || kind == Lines::Returned || kind == Lines::Parts) {
        const double sign = kind == Lines::Returned ? -1 : 1;
        for (const qint64 goods : PickGoods(random, shop.firstGoods, goodsPerStore)) {
            const double quantity = 1 + random.bounded(3);
            const double price = Cents(random, 5, 50);
            Values line = GoodsLine(goods, sign * quantity, price);
            // The first two lines are the materials and the other three the products; `lines` does
            // not yet hold the current line.
            if (kind == Lines::Parts)
                line.append({u"sptype"_s, lines.size() < 2 ? u"原材料"_s : u"成品"_s});
            lines.append(line);
            total += quantity * price;
        }
        return lines;
    }
    const QList<qint64> &subjects = kind == Lines::Expenses  ? shop.expenses
                                    : kind == Lines::Incomes ? shop.incomes
                                    : kind == Lines::Assets  ? shop.assets
                                                             : shop.accounts;
    // One line per subject, so the document has as many lines as MakeShop made subjects of that
    // sort.
    for (const qint64 subject : subjects) {
        const double amount = Cents(random, 10, 100);
        lines.append(SubjectLine(subject, amount));
        total += amount;
    }
    return lines;
}

Values MakeHeader(const MixKind &kind, const Shop &shop, int number, double total)
{
    Values header;
    if (kind.sends)
        header.append({u"chstoreid"_s, shop.stores[number % 2]});
    // The opposite store to the one above, so a transfer never goes from a store to itself: draft
    // 5 sends from stores[1] and receives into stores[0].
    if (kind.receives)
        header.append({u"jhstoreid"_s, shop.stores[(number + 1) % 2]});
    if (kind.partner != Partner::None)
        header.append({u"customerid"_s, kind.partner == Partner::Supplier ? shop.supplier : shop.customer});
    if (kind.money != Money::None)
        header.append({u"subjectid"_s, shop.cash});
    if (kind.money == Money::Settled || kind.money == Money::Refunded) {
        header.append({u"cjmoney"_s, total});
        // Half is rounded down to a whole amount: 87.35 gives 43. A refund pays the full total,
        // which is positive although the lines of a return are negative.
        header.append({u"sfmoney"_s, kind.money == Money::Settled ? std::floor(total / 2) : total});
    }
    return header;
}

} // namespace

Draft AddMixDraft(db::Connection &db, QRandomGenerator &random, const Shop &shop, int number, int goodsPerStore)
{
    // `number` must not be negative. The table has 39 rows, so draft 40 is of the second kind. As
    // 39 is odd, a kind meets the other store each time it comes round: 进货单 goes into stores[1] as
    // draft 0 and into stores[0] as draft 39.
    const MixKind &kind = MixKinds()[number % MixKinds().size()];
    double total = 0;
    const QList<Values> lines = MakeLines(random, shop, kind.lines, goodsPerStore, total);
    return {kind.kind, InsertDraft(db, kind.kind, MakeHeader(kind, shop, number, total), lines)};
}

} // namespace kalvo::bench
