#pragma once
// makejhdd_main: one open purchase order ("进货订单") with a line for every
// stock row below zero, ordering the missing quantity, its quantity to
// receive preset to the same, so that receiving it fills the stock up to 0.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// No argument. The order's id, or "false" when no stock is below zero.
QString MakejhddMain(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
