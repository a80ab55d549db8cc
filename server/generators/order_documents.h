#pragma once
// Documents made from orders: the quantities to deliver now (`sfnumber`) of an
// open order become a new unaudited document, and each order line's delivered
// quantity (`sfnumberhj`) grows by them. makejhd_checkinfo makes a purchase
// bill ("进货单", a new number, its deal amount the lines' total) from a
// purchase order; makexsd_checkinfo a wholesale or retail bill ("批发单",
// "零售单", the order's number, lines after their discount) from a sales or
// retail order, where a prepayment of the order becomes a note in the
// description instead of money paid. Whatever state the order is in, the
// document starts unaudited.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`, the order's id. The new document's id, or "false" when it is no such order.
QString MakejhdCheckinfo(Tglasses &session, const QStringList &args);
QString MakexsdCheckinfo(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
