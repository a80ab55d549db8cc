#pragma once
// pypk_qdetail: settles a stock count of one store. Rows counted above their
// stock give surplus drafts ("报溢单", the store in `jhstoreid`), rows counted
// below it loss drafts ("报损单", the store in `chstoreid`), at most 30 lines
// each, priced at the unit cost of the stock (value ÷ quantity cut to cents),
// or at the goods' last purchase price when the stock is 0.
//
// Each draft takes its document number inside its own transaction, so a
// draft that gets no line uses no number and the numbers of the documents
// stay without gaps. The first surplus draft names the store of the first
// row, the first loss draft the store of the last row, and every following
// draft the store of the row whose line filled the one before.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the SELECT of the count's rows (`goodsid`, `storeid`,
// `kcnumber`, `kcmoney`, `reallynumber`). "false" when refused or failed.
QString PypkQdetail(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
