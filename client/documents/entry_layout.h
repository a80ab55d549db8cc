#pragma once
// The layout rows of an entry name in the settings database "health"
// (`writeset`): the header and line tables, and the shown header and line
// fields in `ord` order.

#include "client/shell/layout_row.h"

#include <QList>
#include <QPair>

namespace kalvo::db {
class Connection;
class Row;
} // namespace kalvo::db

namespace kalvo::client {

struct EntryLayout {
    QString mainTable;
    QString detailTable;
    QList<LayoutRow> header;
    QList<LayoutRow> lines;

    const LayoutRow *headerRow(int ord) const;
    // The first shown header row of `efname`, letter case ignored.
    const LayoutRow *headerField(QStringView efname) const;
    const LayoutRow *lineRow(QStringView cfname) const;
};

EntryLayout ReadEntryLayout(db::Connection &health, const QString &entryName);

// Before a build: the retail bill's price column follows "零售单中的价格不可以修改";
// an order's delivered quantities are editable only when an order is changed.
void AdjustRetailPriceColumn(db::Connection &health, bool priceLocked);
void AdjustOrderColumns(db::Connection &health, const QString &entryName, const QString &action);

// Stores each (caption, width) into the first line row of that caption.
void WriteLineWidths(db::Connection &health, const QString &entryName, const QList<QPair<QString, int>> &widths);

// The chooser filter stored in the line row `ord` (its `xzparam`), and storing one.
QString LineFilter(db::Connection &health, const QString &entryName, int ord);
void WriteLineFilter(db::Connection &health, const QString &entryName, int ord, const QString &filter);

} // namespace kalvo::client
