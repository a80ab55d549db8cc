#pragma once
// pypk_qdetail: settles a stock count of one store. Rows counted above their
// stock give surplus drafts ("报溢单", the store in `jhstoreid`), rows counted
// below it loss drafts ("报损单", the store in `chstoreid`), at most 30 lines
// each, priced at the unit cost of the stock (value ÷ quantity cut to cents),
// or at the goods' last purchase price when the stock is 0.
//
// Numbering keeps the count's own rule: each surplus draft, and each loss
// draft after the first, takes its number before its transaction (a draft
// left without lines keeps it used); the first loss draft takes its number
// inside its transaction. The first surplus draft names the store of
// the first row, the first loss draft the store of the last row, and every
// following draft the store of the row whose line filled the one before.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the SELECT of the count's rows (`goodsid`, `storeid`,
// `kcnumber`, `kcmoney`, `reallynumber`). "false" when refused or failed.
QString PypkQdetail(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
