#pragma once
// The record chooser's `readset` rows in the settings database "health":
// the list table and the columns of a mode, and the column widths the user
// changed, written back by caption (letter case ignored) when it closes.

#include "client/masterdata/choose_query.h"

#include <QPair>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

ChooseLayout ReadChooseLayout(db::Connection &health, const QString &mode);
// Stores each (caption, width) into the shown column of `mode` with that caption;
// captions without a row are skipped.
void WriteColumnWidths(db::Connection &health, const QString &mode, const QList<QPair<QString, int>> &widths);

} // namespace kalvo::client
