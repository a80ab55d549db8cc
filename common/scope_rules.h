#pragma once
// The scope the super user gives an operator (`userinfo.store`, a store's
// name, and `userinfo.sell`), as the server's methods, the provider guard
// and the windows decide it alike: which kind of sale a document is, which
// columns name its stores, and the refusals. An operator without a store,
// or with a sales word other than "零售" and "批发", is not limited there.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo {

inline const QString kRetailSale = QStringLiteral("零售");
inline const QString kWholesaleSale = QStringLiteral("批发");

// The columns through which a document (`chstoreid` out, `jhstoreid` in) or a
// stock row (`storeid`) names its stores.
inline const QStringList kStoreColumns = {QStringLiteral("storeid"), QStringLiteral("chstoreid"),
                                          QStringLiteral("jhstoreid")};

// "零售" for a retail bill or order, "批发" for a wholesale one (a template as
// the kind it makes), empty for any other stored kind.
QString SaleOf(const QString &storedKind);

// Why an operator of the sales scope `sell` may not write a document stored
// under `storedKind`, or empty: "零售" keeps him from 批发单 and 销售订单,
// "批发" from 零售单 and 零售订单.
QString SaleRefusal(const QString &storedKind, const QString &sell);

// Why an operator limited to `store` (empty: every store), whose stores are
// those of `storeIds`, may not write what belongs to store `storeId`, or
// empty; 0 (no store) never is. A store name that no store has leaves him none.
QString StoreRefusal(const QString &store, const QList<qint64> &storeIds, qint64 storeId);

} // namespace kalvo
