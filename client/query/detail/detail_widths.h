#pragma once
// The widths and order of the detail grid's columns written back when the
// window closes after a width changed: each column, in the order it stands
// on screen, finds the kind's "查询结果" row of its caption (letter case
// ignored; rows with `ord` above 0 only) and gives it its width and the
// place n among the columns found, counted from 1. A column without a row is
// skipped.

#include <QList>
#include <QPair>
#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// `columns`: caption and width of each column right of "行号", in screen order.
void StoreDetailColumns(db::Connection &health, const QString &kind, const QList<QPair<QString, int>> &columns);

} // namespace kalvo::client
