#pragma once
// What the layout table editor does to the rows of one name (and set name)
// of a layout table: list the names, seed a new layout from the field
// catalogue, clear, copy and paste. Every name reaches the statements bound.

#include "client/print/layout_pages.h"

#include <QVariantList>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

// The rows of one name of a page's table; an empty set name takes every set.
struct LayoutKey {
    const LayoutPage &page;
    QString name;
    QString setname;

    // "name = ?" (and "AND setname = ?"), with its values.
    QString condition() const;
    QVariantList values() const;
};

// The distinct values of `column` in `table`, in the order of their first row.
QStringList DistinctValues(db::Connection &health, const QString &table, const QString &column);

bool HasRows(db::Connection &health, const LayoutKey &key);
// The catalogue table a new layout of `key` is seeded from: empty when none.
QString SeedTable(db::Connection &health, const LayoutKey &key);
// Appends one row per catalogue field of `table` with its name and caption,
// numbered from 1; answers how many.
int SeedRows(db::Connection &health, const LayoutKey &key, const QString &table);
void ClearRows(db::Connection &health, const LayoutKey &key);

// Rows held for pasting: their columns after the first (the id), and values.
struct LayoutCopy {
    QStringList columns;
    QList<QVariantList> rows;
};

LayoutCopy CopyRows(db::Connection &health, const LayoutKey &key);
// Replaces the rows of `key` by `copy` under `key`'s name, in one
// transaction; throws after the rollback when it fails.
void PasteRows(db::Connection &health, const LayoutKey &key, const LayoutCopy &copy);

} // namespace kalvo::client
