#include "common/document_kinds.h"

#include "common/right_names.h"

using namespace Qt::StringLiterals;

namespace kalvo {
namespace {

const QString kEntrySuffix = u"录入"_s;

using F = KindFamily;
using P = PriceSource;
using S = Settlement;

// A money document with subject lines and nothing else to say.
DocumentKind Money(const QString &name, ProfitLine profit = ProfitLine::None)
{
    return {.name = name, .family = F::Money, .profit = profit};
}

DocumentKind Stock(const QString &name, PriceSource price = P::None)
{
    return {.name = name, .family = F::Stock, .price = price};
}

DocumentKind Lending(const QString &name)
{
    return {.name = name, .family = F::Lending};
}

QList<DocumentKind> Kinds()
{
    const ProfitLine sales = ProfitLine::Sales;
    return {
        {.name = kind::kPurchase, .family = F::Purchase, .printsDealAmount = true, .price = P::PurchasePrice,
         .settlement = S::RaisesPayable},
        {.name = u"进货退货单"_s, .family = F::Purchase, .returns = true, .printsDealAmount = true,
         .price = P::PurchasePrice, .settlement = S::RaisesReceivable},
        {.name = u"借进转进货单"_s, .family = F::Purchase, .price = P::PurchasePrice, .settlement = S::RaisesPayable},
        {.name = u"进货订单"_s, .family = F::Purchase, .order = true, .price = P::PurchasePrice},
        {.name = kind::kRetail, .family = F::Sales, .retail = true, .discountedSale = true, .printsDealAmount = true,
         .price = P::RetailPrice, .settlement = S::RaisesReceivable, .profit = sales},
        {.name = kind::kWholesale, .family = F::Sales, .discountedSale = true, .printsDealAmount = true,
         .price = P::CustomerPrice, .settlement = S::RaisesReceivable, .profit = sales},
        {.name = u"销售退货单"_s, .family = F::Sales, .returns = true, .printsDealAmount = true,
         .price = P::CustomerPrice, .settlement = S::RaisesPayable, .profit = sales},
        {.name = u"借转销售单"_s, .family = F::Sales, .price = P::CustomerPrice, .settlement = S::RaisesReceivable,
         .profit = sales},
        {.name = u"零售订单"_s, .family = F::Sales, .order = true, .retail = true, .discountedSale = true,
         .price = P::RetailPrice},
        {.name = u"销售订单"_s, .family = F::Sales, .caption = u"批发订单"_s, .order = true, .discountedSale = true,
         .price = P::CustomerPrice},
        Lending(u"借出单"_s),
        Lending(u"借出还回单"_s),
        Lending(u"借进单"_s),
        Lending(u"借进还出单"_s),
        Stock(u"同价调拨单"_s),
        Stock(u"变价调拨单"_s, P::TransferPrice),
        Stock(u"报损单"_s, P::SendingStoreValue),
        Stock(u"报溢单"_s, P::ReceivingStoreValue),
        Stock(u"赠送单"_s),
        Stock(u"获赠单"_s),
        Stock(u"商品调价单"_s),
        Stock(kind::kAssembly),
        Money(kind::kReceipt),
        Money(u"付款单"_s),
        Money(u"应收款增加单"_s),
        Money(u"应收款减少单"_s),
        Money(u"应付款增加单"_s),
        Money(u"应付款减少单"_s),
        Money(u"现金费用单"_s, ProfitLine::Expense),
        Money(u"一般费用单"_s, ProfitLine::Expense),
        Money(u"其它收入单"_s, ProfitLine::OtherIncome),
        Money(u"提现/存现/转帐单"_s),
        Money(u"固定资产购置单"_s),
        Money(u"固定资产变卖单"_s),
        Money(u"固定资产折旧单"_s),
        Money(u"待摊费用发生单"_s),
        Money(u"待摊费用摊销单"_s),
        Money(u"资金增加单"_s),
        Money(u"资金减少单"_s),
        Money(u"收入转期初单"_s),
        Money(u"费用转期初单"_s),
        {.name = u"会计凭证"_s, .family = F::Voucher},
    };
}

} // namespace

bool DocumentKind::goodsLines() const
{
    return family == F::Purchase || family == F::Sales || family == F::Lending || family == F::Stock;
}

QString DocumentKind::entryName() const
{
    return EntryNameOf(name);
}

QString DocumentKind::entryRight() const
{
    return EntryRightName(name);
}

QString DocumentKind::auditRight() const
{
    return AuditRightName(name);
}

const QList<DocumentKind> &DocumentKinds()
{
    static const QList<DocumentKind> kinds = Kinds();
    return kinds;
}

const DocumentKind &KindNamed(QStringView name)
{
    static const DocumentKind unknown;
    for (const DocumentKind &kind : DocumentKinds())
        if (kind.name == name)
            return kind;
    return unknown;
}

const DocumentKind &KindOfEntryName(QStringView entryName)
{
    return KindNamed(entryName.endsWith(kEntrySuffix) ? entryName.chopped(kEntrySuffix.size()) : QStringView());
}

QString EntryNameOf(const QString &kind)
{
    return kind + kEntrySuffix;
}

} // namespace kalvo
