/*
 * Holds the one table of document kinds and the lookups over it. Small builders fill in what a
 * group of kinds has in common, Kinds() lists the kinds, and DocumentKinds() keeps that list for
 * the life of the program. The other functions search or filter this list, or convert between a
 * kind's name, its entry window's name and its stored template name. Names are the keys
 * throughout, compared as whole text, so a changed name no longer matches rows stored under the
 * old one.
 */
#include "common/document_kinds.h"

#include "common/right_names.h"

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

const QString kEntrySuffix = u"录入"_s;

using F = KindFamily;
using P = PriceSource;
using S = Settlement;

// Short names that keep the table rows readable.
const PartnerSide kCustomer = PartnerSide::Customer;
const PartnerSide kSupplier = PartnerSide::Supplier;

// A money document with subject lines and nothing else to say.
DocumentKind Money(const QString &name, const QString &description, ProfitLine profit = ProfitLine::None)
{
    // Partner, price and settlement keep their defaults, so such a kind moves no partner's balance
    // unless it is wrapped in SettledWith().
    return {.name = name, .family = F::Money, .description = description, .profit = profit};
}

// A money document whose posting settles with a partner of `side`.
DocumentKind SettledWith(PartnerSide side, DocumentKind kind)
{
    // `kind` is the function's own copy, so the change touches only the row being built.
    kind.partner = side;
    return kind;
}

// Sets neither partner nor settlement: these documents move goods without anyone owing for them.
DocumentKind Stock(const QString &name, const QString &description, PriceSource price = P::None)
{
    return {.name = name, .family = F::Stock, .description = description, .price = price};
}

// A transfer, or the assembly: goods go out and come in by the same document.
DocumentKind BothWays(const QString &name, const QString &description, PriceSource price = P::None)
{
    // A stock document in everything else, so goodsLines() holds for it too.
    DocumentKind kind = Stock(name, description, price);
    kind.bothWays = true;
    return kind;
}

// For lending and giving back only. The conversions "借转销售单" and "借进转进货单" are written out in the
// table because they belong to sales or purchases, carry a price and settle with a partner; they
// share just the `loan` value.
DocumentKind Lending(const QString &name, Loan loan, const QString &description)
{
    return {.name = name, .family = F::Lending, .description = description, .loan = loan};
}

// The order of the rows is the order in which KindListSql() and StoredKinds() give the names.
// Names must be unique, as KindNamed() stops at the first match. Within a row the fields have to
// follow their order in DocumentKind, since C++ rejects designated initializers out of order;
// fields left out keep their defaults.
QList<DocumentKind> Kinds()
{
    const ProfitLine sales = ProfitLine::Sales;
    // The words in braces are placeholders stored as they stand; nothing here fills them in.
    // Retail and wholesale bills share this text, and the two sales orders share the next one.
    const QString sold = u"销售【{item}】等给【{customer}】：{agent}"_s;
    const QString ordered = u"【{customer}】预订了【{item}】等：{agent}"_s;
    // clang-format off
    return {
        {.name = kind::kPurchase, .family = F::Purchase, .description = u"从【{customer}】购进【{item}】等：{agent}"_s,
         .printsDealAmount = true, .price = P::PurchasePrice, .settlement = S::RaisesPayable, .partner = kSupplier},
        {.name = kind::kPurchaseReturn, .family = F::Purchase, .description = u"进货退货【{item}】等给【{customer}】：{agent}"_s,
         .returns = true, .printsDealAmount = true, .price = P::PurchasePrice, .settlement = S::RaisesReceivable,
         .partner = kSupplier},
        {.name = kind::kPurchaseOrder, .family = F::Purchase, .description = u"从【{customer}】订购【{item}】等：{agent}"_s,
         .order = true, .deliveredAs = kind::kPurchase, .price = P::PurchasePrice, .partner = kSupplier},
        {.name = kind::kRetail, .family = F::Sales, .description = sold, .salesBill = true, .retail = true,
         .discountedSale = true, .printsDealAmount = true, .price = P::RetailPrice, .settlement = S::RaisesReceivable,
         .partner = kCustomer, .profit = sales},
        {.name = kind::kWholesale, .family = F::Sales, .description = sold, .salesBill = true, .discountedSale = true,
         .printsDealAmount = true, .price = P::CustomerPrice, .settlement = S::RaisesReceivable, .partner = kCustomer,
         .profit = sales},
        {.name = kind::kSalesReturn, .family = F::Sales, .description = u"【{customer}】销售退货【{item}】等：{agent}"_s,
         .returns = true, .printsDealAmount = true, .price = P::CustomerPrice, .settlement = S::RaisesPayable,
         .partner = kCustomer, .profit = sales},
        {.name = kind::kRetailOrder, .family = F::Sales, .description = ordered, .order = true,
         .deliveredAs = kind::kRetail, .retail = true, .discountedSale = true, .price = P::RetailPrice,
         .partner = kCustomer},
        {.name = kind::kSalesOrder, .family = F::Sales, .caption = u"批发订单"_s, .description = ordered, .order = true,
         .deliveredAs = kind::kWholesale, .discountedSale = true, .price = P::CustomerPrice, .partner = kCustomer},
        // Each side of lending, then its conversion into a sale or a purchase.
        Lending(u"借出单"_s, Loan::Lent, u"【{customer}】借出【{item}】等：{agent}"_s),
        Lending(u"借出还回单"_s, Loan::Lent, u"【{customer}】借出还回【{item}】等商品：{agent}"_s),
        {.name = u"借转销售单"_s, .family = F::Sales, .description = u"与【{customer}】结算【{item}】等商品：{agent}"_s,
         .price = P::CustomerPrice, .settlement = S::RaisesReceivable, .partner = kCustomer, .profit = sales,
         .loan = Loan::Lent},
        Lending(u"借进单"_s, Loan::Borrowed, u"从【{customer}】借进【{item}】等：{agent}"_s),
        Lending(u"借进还出单"_s, Loan::Borrowed, u"借进还出【{item}】等给【{customer}】：{agent}"_s),
        {.name = u"借进转进货单"_s, .family = F::Purchase,
         .description = u"与【{customer}】结算【{item}】等借进商品：{agent}"_s, .price = P::PurchasePrice,
         .settlement = S::RaisesPayable, .partner = kSupplier, .loan = Loan::Borrowed},
        BothWays(u"同价调拨单"_s, u"同价调拨【{item}】等商品从【{outStore}】到【{inStore}】：{agent}"_s),
        BothWays(u"变价调拨单"_s, u"变价调拨【{item}】等商品从【{outStore}】到【{inStore}】：{agent}"_s, P::TransferPrice),
        Stock(u"报损单"_s, u"报损【{item}】等：{agent}"_s, P::SendingStoreValue),
        Stock(u"报溢单"_s, u"报溢【{item}】等：{agent}"_s, P::ReceivingStoreValue),
        Stock(u"赠送单"_s, u"赠送【{item}】等：{agent}"_s),
        Stock(u"获赠单"_s, u"获赠【{item}】等：{agent}"_s),
        Stock(u"商品调价单"_s, u"部分调整【{item}】等的成本单价：{agent}"_s),
        BothWays(kind::kAssembly, u"用【{item}】等原材料进行拆装/生产：{agent}"_s),
        SettledWith(kCustomer, Money(kind::kReceipt, u"【{item}】收到【{customer}】的款{total}元：{agent}"_s)),
        SettledWith(kSupplier, Money(kind::kPayment, u"【{item}】付款给【{customer}】{total}元：{agent}"_s)),
        SettledWith(kCustomer, Money(u"应收款增加单"_s, u"调帐：对【{customer}】的应收款增加了{total}元：{agent}"_s)),
        SettledWith(kCustomer, Money(u"应收款减少单"_s, u"调帐：对【{customer}】的应收款减少了{total}元：{agent}"_s)),
        SettledWith(kSupplier, Money(u"应付款增加单"_s, u"调帐：对【{customer}】的应付款增加了{total}元：{agent}"_s)),
        SettledWith(kSupplier, Money(u"应付款减少单"_s, u"调帐：对【{customer}】的应付款减少了{total}元：{agent}"_s)),
        Money(u"现金费用单"_s, u"现金付【{item}】等费用{total}元：{agent}"_s, ProfitLine::Expense),
        SettledWith(kSupplier, Money(u"一般费用单"_s, u"【{item}】等费用共{total}元：{agent}"_s, ProfitLine::Expense)),
        SettledWith(kCustomer, Money(u"其它收入单"_s, u"【{item}】等收入共{total}元：{agent}"_s, ProfitLine::OtherIncome)),
        Money(u"提现/存现/转帐单"_s, u"从【{account}】转款到【{item}】共{total}元：{agent}"_s),
        SettledWith(kSupplier, Money(u"固定资产购置单"_s, u"购置【{item}】等固定资产：{agent}"_s)),
        SettledWith(kCustomer, Money(u"固定资产变卖单"_s, u"变卖【{item}】等固定资产：{agent}"_s)),
        Money(u"固定资产折旧单"_s, u"折旧【{item}】等固定资产{agent}"_s),
        Money(u"待摊费用发生单"_s, u"待摊费用发生{total}元：{agent}"_s),
        Money(u"待摊费用摊销单"_s, u"待摊费用摊销{total}元：{agent}"_s),
        Money(u"资金增加单"_s, u"调帐：【{item}】增加了{total}元：{agent}"_s),
        Money(u"资金减少单"_s, u"调帐：【{item}】减少了{total}元：{agent}"_s),
        Money(u"收入转期初单"_s, u"调帐：{total}元【{item}】收入转入期初资本：{agent}"_s),
        Money(u"费用转期初单"_s, u"调帐：{total}元【{item}】费用转入期初资本：{agent}"_s),
        {.name = u"会计凭证"_s, .family = F::Voucher},
    };
    // clang-format on
}

} // namespace

bool DocumentKind::goodsLines() const
{
    // Decided by family, so a loan converted into a sale counts as goods. Money documents, the
    // voucher and the unknown kind give false.
    return family == F::Purchase || family == F::Sales || family == F::Lending || family == F::Stock;
}

QString DocumentKind::entryName() const
{
    // KindOfEntryName() is the way back from this name to the kind.
    return EntryNameOf(name);
}

QString DocumentKind::entryRight() const
{
    // Built from the name alone, so it does not give the special rights of orders and templates;
    // EntryRightsOf() covers those.
    return EntryRightName(name);
}

QString DocumentKind::auditRight() const
{
    return AuditRightName(name);
}

const QList<DocumentKind> &DocumentKinds()
{
    // Built once at the first call and constant from then on, which is why KindNamed() can hand
    // out references to its elements.
    static const QList<DocumentKind> kinds = Kinds();
    return kinds;
}

QString KindListSql(const std::function<bool(const DocumentKind &)> &wanted)
{
    // When `wanted` picks nothing the result is an empty string, which leaves an SQL list with no
    // entries; the caller has to allow for that. Template names are not included, as they are no
    // kinds of the table.
    QStringList names;
    for (const DocumentKind &kind : DocumentKinds())
        if (wanted(kind))
            names << u'\'' + kind.name + u'\'';
    return names.join(u',');
}

const DocumentKind &KindNamed(QStringView name)
{
    // Stands in for a name that is not found, so callers get a usable reference and no null. Its
    // family is None, which makes known(), posted() and goodsLines() false; test known() where the
    // difference matters.
    static const DocumentKind unknown;
    for (const DocumentKind &kind : DocumentKinds())
        if (kind.name == name)
            return kind;
    return unknown;
}

const DocumentKind &KindOfEntryName(QStringView entryName)
{
    // A name without the ending is looked up as an empty name, which no kind has, and so gives the
    // unknown kind. "进货单录入" finds "进货单", but "进货单" itself finds nothing here.
    return KindNamed(entryName.endsWith(kEntrySuffix) ? entryName.chopped(kEntrySuffix.size()) : QStringView());
}

QString EntryNameOf(const QString &kind)
{
    // Adds the ending without checking that the kind exists.
    return kind + kEntrySuffix;
}

QStringList StoredKinds()
{
    QStringList kinds;
    // Each kind is followed directly by its template, as "进货单" by "进货单模板". Orders are included,
    // because they are stored too even though they are not posted.
    for (const DocumentKind &kind : DocumentKinds())
        kinds << kind.name << kind.name + kTemplateSuffix;
    return kinds;
}

QStringList EntryRightsOf(const QString &storedKind)
{
    // Orders come first because two rights open them, and holding either is enough. The family
    // tells purchase orders from the retail and sales orders, which share one pair.
    if (const DocumentKind &entered = KindNamed(storedKind); entered.order) {
        if (entered.family == KindFamily::Purchase)
            return {kPurchaseOrderRight, kPurchaseOrderReceiptRight};
        return {kSalesOrderRight, kSalesOrderDeliveryRight};
    }
    // A template's full name is not in the table, so the lookup above gives the unknown kind with
    // `order` false and control arrives here. "进货订单模板" therefore needs the template right and not
    // the rights of purchase orders.
    if (IsTemplateKind(storedKind))
        return {kTemplateRight};
    // Also reached by names that are neither kind nor template; they are not refused here.
    return {EntryRightName(storedKind)};
}

QString EntryStem(const QString &entryName)
{
    // Cuts by length without looking at the ending, unlike KindOfEntryName(), so pass only names
    // that carry it: "进货单" would come back as "进". The smaller of the two lengths is taken because
    // chopped() must not be asked for more characters than there are.
    return entryName.chopped(qMin(kEntrySuffix.size(), entryName.size()));
}

} // namespace kalvo
