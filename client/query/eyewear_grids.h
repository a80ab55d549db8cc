#pragma once
// The cross-tabs of the eyewear kinds. 镜架库存查询: frame models down the
// first column and colours across the captions, a "合计：" row and column
// left for the totals. The six lens kinds: sphere down (0.00 to 30.00) and
// cylinder across (0.00 to 6.00) in steps of 0.25, the headings signed by the
// condition panel's sign choice.

#include <QString>
#include <QStringList>

namespace kalvo::db {
class Row;
}

namespace kalvo::client {

class QueryContext;
class QueryView;
class ResultGrid;

// The six lens kinds.
bool IsLensKind(const QString &kind);

// The sign choice of the lens headings: 0 none, 1 "+/+", 2 "-/-", 3 "+/-", 4 "-/+".
int LensSignCase(const QString &checkedCaption);
// A heading of `steps` × 0.25 with two decimals and the sign's prefix ("+2.25", "-0.00").
QString LensHeading(int steps, const QString &prefix);
void LayOutLensGrid(ResultGrid &grid, int signCase, bool largeFont);
// The lens cell of a record: sphere `qgd` by cylinder `sgd`, the kind's
// quantity field; "0" leaves the cell empty.
void PlaceLensRecord(ResultGrid &grid, const QString &kind, const db::Row &record);

// Models and colours as columns and rows, with the "合计：" row and column.
void LayOutFrameGrid(ResultGrid &grid, const QStringList &models, const QStringList &colours);
// The frame cell of a record: model `xh` by colour `color`, `kcnumber`.
void PlaceFrameRecord(ResultGrid &grid, const db::Row &record);

// The window's eyewear layouts: the models and colours read from the goods
// (narrowed by the panel's "品名"), the lens sign from the panel's radios.
void LayOutEyewearGrid(QueryContext &context, QueryView &view);

} // namespace kalvo::client
