#include "bench/posting/mix_drafts.h"

#include <cmath>

namespace kalvo::bench {
namespace {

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
    static const QList<MixKind> kinds = {
        {QStringLiteral("进货单"), false, true, Supplier, Goods, Money::Settled},
        {QStringLiteral("进货退货单"), true, false, Supplier, Returned, Money::Settled},
        {QStringLiteral("零售单"), true, false, Customer, Goods, Money::Settled},
        {QStringLiteral("批发单"), true, false, Customer, Goods, Money::Settled},
        {QStringLiteral("销售退货单"), false, true, Customer, Returned, Money::Refunded},
        {QStringLiteral("同价调拨单"), true, true, None, Goods},
        {QStringLiteral("变价调拨单"), true, true, None, Goods},
        {QStringLiteral("报损单"), true, false, None, Goods},
        {QStringLiteral("赠送单"), true, false, Customer, Goods},
        {QStringLiteral("获赠单"), false, true, Supplier, Goods},
        {QStringLiteral("报溢单"), false, true, None, Goods},
        {QStringLiteral("商品调价单"), false, true, None, Goods},
        {QStringLiteral("拆装/生产单"), true, true, None, Parts},
        {QStringLiteral("借出单"), true, false, Customer, Goods},
        {QStringLiteral("借出还回单"), false, true, Customer, Goods},
        {QStringLiteral("借转销售单"), false, false, Customer, Goods, Money::Settled},
        {QStringLiteral("借进单"), false, true, Supplier, Goods},
        {QStringLiteral("借进还出单"), true, false, Supplier, Goods},
        {QStringLiteral("借进转进货单"), false, false, Supplier, Goods, Money::Settled},
        {QStringLiteral("现金费用单"), false, false, None, Expenses},
        {QStringLiteral("一般费用单"), false, false, Supplier, Expenses, Money::Settled},
        {QStringLiteral("其它收入单"), false, false, Customer, Incomes, Money::Settled},
        {QStringLiteral("提现/存现/转帐单"), false, false, None, Accounts, Money::Account},
        {QStringLiteral("收款单"), false, false, Customer, Accounts},
        {QStringLiteral("付款单"), false, false, Supplier, Accounts},
        {QStringLiteral("固定资产购置单"), false, false, Supplier, Assets, Money::Settled},
        {QStringLiteral("固定资产变卖单"), false, false, Customer, Assets, Money::Settled},
        {QStringLiteral("固定资产折旧单"), false, false, None, Assets},
        {QStringLiteral("待摊费用发生单"), false, false, None, Accounts},
        {QStringLiteral("待摊费用摊销单"), false, false, None, Expenses},
        {QStringLiteral("应收款减少单"), false, false, Customer, Expenses},
        {QStringLiteral("应收款增加单"), false, false, Customer, Incomes},
        {QStringLiteral("应付款增加单"), false, false, Supplier, Expenses},
        {QStringLiteral("应付款减少单"), false, false, Supplier, Incomes},
        {QStringLiteral("资金减少单"), false, false, None, Expenses, Money::Account},
        {QStringLiteral("资金增加单"), false, false, None, Incomes, Money::Account},
        {QStringLiteral("收入转期初单"), false, false, None, Incomes},
        {QStringLiteral("费用转期初单"), false, false, None, Expenses},
        {QStringLiteral("会计凭证"), false, false, None, Voucher},
    };
    return kinds;
}

Values GoodsLine(qint64 goods, double quantity, double price)
{
    return {{QStringLiteral("goodsid"), goods}, {QStringLiteral("number"), quantity}, {QStringLiteral("price"), price},
            {QStringLiteral("je"), quantity * price}, {QStringLiteral("jf"), 0}, {QStringLiteral("zk"), 1}};
}

Values SubjectLine(qint64 subject, double amount)
{
    return {{QStringLiteral("subjectid"), subject}, {QStringLiteral("je"), amount}};
}

Values VoucherLine(qint64 subject, double debit, double credit)
{
    return {{QStringLiteral("subjectid"), subject}, {QStringLiteral("debit"), debit}, {QStringLiteral("lender"), credit}};
}

// Two debits on accounts balanced by three credits on income items, in whole amounts.
QList<Values> VoucherLines(QRandomGenerator &random, const Shop &shop)
{
    const double debits[] = {double(50 + random.bounded(50)), double(50 + random.bounded(50))};
    const double credits[] = {double(10 + random.bounded(20)), double(10 + random.bounded(20))};
    return {VoucherLine(shop.accounts[0], debits[0], 0), VoucherLine(shop.accounts[1], debits[1], 0),
            VoucherLine(shop.incomes[0], 0, credits[0]), VoucherLine(shop.incomes[1], 0, credits[1]),
            VoucherLine(shop.incomes[2], 0, debits[0] + debits[1] - credits[0] - credits[1])};
}

// The lines of a kind and their total (positive for returns too).
QList<Values> MakeLines(QRandomGenerator &random, const Shop &shop, Lines kind, int goodsPerStore, double &total)
{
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
            if (kind == Lines::Parts)
                line.append({QStringLiteral("sptype"), lines.size() < 2 ? QStringLiteral("原材料") : QStringLiteral("成品")});
            lines.append(line);
            total += quantity * price;
        }
        return lines;
    }
    const QList<qint64> &subjects = kind == Lines::Expenses ? shop.expenses
                                    : kind == Lines::Incomes ? shop.incomes
                                    : kind == Lines::Assets  ? shop.assets
                                                             : shop.accounts;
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
        header.append({QStringLiteral("chstoreid"), shop.stores[number % 2]});
    if (kind.receives)
        header.append({QStringLiteral("jhstoreid"), shop.stores[(number + 1) % 2]});
    if (kind.partner != Partner::None)
        header.append({QStringLiteral("customerid"), kind.partner == Partner::Supplier ? shop.supplier : shop.customer});
    if (kind.money != Money::None)
        header.append({QStringLiteral("subjectid"), shop.cash});
    if (kind.money == Money::Settled || kind.money == Money::Refunded) {
        header.append({QStringLiteral("cjmoney"), total});
        header.append({QStringLiteral("sfmoney"), kind.money == Money::Settled ? std::floor(total / 2) : total});
    }
    return header;
}

} // namespace

Draft AddMixDraft(db::Connection &db, QRandomGenerator &random, const Shop &shop, int number, int goodsPerStore)
{
    const MixKind &kind = MixKinds()[number % MixKinds().size()];
    double total = 0;
    const QList<Values> lines = MakeLines(random, shop, kind.lines, goodsPerStore, total);
    return {kind.kind, InsertDraft(db, kind.kind, MakeHeader(kind, shop, number, total), lines)};
}

} // namespace kalvo::bench
