#pragma once
// The widths of the result columns the user changed, written back to the
// "查询结果" rows of the definition the grid was laid out from.

#include <QList>
#include <QPair>
#include <QString>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// Stores each caption's width into the "查询结果" row of `rname` whose
// `cfname` is that caption (letter case ignored); a caption without a row is
// skipped.
void StoreResultWidths(db::Connection &health, const QString &rname, const QList<QPair<QString, int>> &widths);

} // namespace kalvo::client
