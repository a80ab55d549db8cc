#pragma once
// The label rows of a purchase document: one row per goods of its lines,
// every goods column as text followed by `sl`, the pieces of all the lines
// that carry the goods.

#include "platform/db/row_set.h"

#include <QList>
#include <QString>

namespace kalvo::client {

class DetailGrid;
class PrintTable;

// A line of the document: its goods and its quantity as typed.
struct LabelLine {
    qint64 goodsId = 0;
    QString quantity;
};

struct GoodsPieces {
    qint64 goodsId = 0;
    int pieces = 0;
};

// The line rows of `grid` (from 1) that carry goods.
QList<int> GoodsRows(const DetailGrid &grid);
// The last column of `grid` captioned `caption`, or 0.
int LastColumnCaptioned(const DetailGrid &grid, const QString &caption);

// Each goods of `lines` once, in the order of its first line, with the sum
// of its lines' quantities (an empty one counts 1) rounded up.
QList<GoodsPieces> PiecesByGoods(const QList<LabelLine> &lines);

// Makes `table` anew: the columns of `goods` and `sl`, a row for each goods
// of `pieces` found in `goods`.
void FillPurchaseLabelRows(PrintTable &table, const db::RowSet &goods, const QList<GoodsPieces> &pieces);

} // namespace kalvo::client
