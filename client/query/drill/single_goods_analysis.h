#pragma once
// The thirteen rows of "单品分析": a goods item's sales quantity, money and
// margin by month and for the year, its margin rate, each month's share of
// the year, and the item's share of its class and of all goods.

#include "client/query/drill/monthly_sales.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace kalvo::client {

// The sales of one series ("本商品", "本类商品", "全部商品"), per month in month order.
using SalesSeries = QList<SalesSums>;

struct AnalysisInput {
    SalesSeries goods;
    std::optional<SalesSeries> goodsClass; // none for a goods item without a class
    SalesSeries all;
    bool canSeeCost = false; // without it every margin figure is 0
};

// The rows for readtemp: `id` (empty), `fxxm`, `qnhj`, then one figure per month.
QList<QVariantList> SingleGoodsRows(const AnalysisInput &input);

} // namespace kalvo::client
