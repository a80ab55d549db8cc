#pragma once
// The result grid's columns from the shown "查询结果" rows of a definition:
// a hidden column (width -1) per row without a caption, then "行号" (37
// wide), then one column per captioned row with its caption and width; 17
// rows; the hidden columns and "行号" fixed. The select list is every row's
// `efname` but the computed ones ("truth-"), joined by ",".

#include "client/core/row_number_column.h"

#include <QList>
#include <QString>

namespace kalvo::client {

class QueryContext;
class QueryView;
class ResultGrid;
struct ReadsetRow;

inline const QString kNoResultColumns = QStringLiteral("请选择查询结果。");

// Lays the grid out from `rows` and gives the select list. Rows without any
// caption leave the grid without fixed columns and say "请选择查询结果。".
QString LayOutResultColumns(ResultGrid &grid, const QList<ReadsetRow> &rows);

// The window's column set-up: the shown result rows of `rname` laid out
// (the eyewear kinds get their cross-tabs instead), the select list given.
QString SetUpResultColumns(QueryContext &context, QueryView &view, const QString &rname);

} // namespace kalvo::client
