#pragma once
// makejhd_query and makedbd_query: purchase drafts ("进货单", priced at the
// goods' last purchase price) and same-price transfer drafts ("同价调拨单",
// quantities only) from the rows of a stock-limit alarm, one goods line per
// row (`id` the goods, `tznumber` the quantity). The goods of each group
// (frames, lenses, contact lenses, all others) go into drafts of their own,
// of at most 170 lines each. A goods without a category is in no group.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the SELECT. "false;" when refused or failed.
QString MakejhdQuery(Tglasses &session, const QStringList &args);
QString MakedbdQuery(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
