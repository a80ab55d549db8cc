/*
 * Works out whether an operator's sales or store scope forbids a document; an empty text means it
 * does not.
 */
#include "common/scope_rules.h"

#include "common/document_kinds.h"
#include "common/replies.h"

namespace kalvo {

QString SaleOf(const QString &storedKind)
{
    const DocumentKind &sale = KindNamed(KindOfTemplate(storedKind));
    if (!sale.discountedSale)
        return {};
    return sale.retail ? kRetailSale : kWholesaleSale;
}

QString SaleRefusal(const QString &storedKind, const QString &sell)
{
    const QString sale = SaleOf(storedKind);
    if ((sell != kRetailSale && sell != kWholesaleSale) || sale.isEmpty() || sale == sell)
        return {};
    // The refusal names the side the operator lacks: a retail bill under the scope "批发" has sale
    // "零售" and answers kNoRetailRight.
    return sale == kRetailSale ? reply::kNoRetailRight : reply::kNoWholesaleRight;
}

QString StoreRefusal(const QString &store, const QList<qint64> &storeIds, qint64 storeId)
{
    if (store.isEmpty() || storeId == 0 || storeIds.contains(storeId))
        return {};
    return reply::OutsideStore(store);
}

} // namespace kalvo
