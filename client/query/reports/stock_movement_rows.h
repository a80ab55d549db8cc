#pragma once
// The rows of 进销存变动表 as the scratch tables take them: the class groups
// of the by-class mode, and readtemp's layout with a row's values in it.

#include "client/query/readset_rows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace kalvo::db {
struct TableDef;
}

namespace kalvo::client {

struct ClassTree;

// One row of the by-class mode: a class with its sub-classes, or the goods
// filed directly under the current class.
struct StockClassGroup {
    QString title; // the class's name; the current class's own row shows its path
    QString path;
    bool subclasses = true;

    bool contains(const QString &goodsClass) const;
};

// The top classes in tree order when `currentClass` is -1; else the current
// class's children, then its own row.
QList<StockClassGroup> StockClassGroups(const ClassTree &tree, qsizetype currentClass);

// readtemp: the `leading` columns (ScratchTable items), then a float for
// every result row whose `efname` is none of them, named by it.
db::TableDef StockReadTempLayout(const QString &leading, const QList<ReadsetRow> &resultRows);

// The rows' values in a readtemp layout: the leading values for its first
// columns, then each further column's figure (empty without one). A figure
// without its column stops the report as a missing field does.
class StockRowLayout
{
public:
    StockRowLayout(const db::TableDef &layout, qsizetype leadingColumns);
    QVariantList row(const QVariantList &leading, const QHash<QString, double> &figures) const;

private:
    const db::TableDef &layout_;
    QHash<QString, qsizetype> figureColumns_;
};

// One row's values, as StockRowLayout makes them.
QVariantList StockReadTempRow(const db::TableDef &layout, const QVariantList &leading,
                              const QHash<QString, double> &figures);

} // namespace kalvo::client
