#pragma once
// The rows of 进销存变动表 as the scratch tables take them: the class groups
// of the by-class mode, and readtemp's layout with a row's values in it.

#include "client/query/readset_rows.h"
#include "client/query/reports/stock_movement_sums.h"
#include "platform/db/column_values.h"
#include "platform/db/db_error.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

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

// The figures of readtemp's rows, each in its float column found once: the
// balance before the range (sqnumber, sqmoney), the kind fields that the
// range's movements wrote ("零售单出库数量" …: a field only where a row
// touched it), the range's totals (本期入库数量 …), the closing balance
// (bqnumber, bqmoney) and any other figure set. A figure without its column
// stops the report as a missing field does; one whose column differs in
// case alone is left out.
class StockRowFigures
{
public:
    StockRowFigures(const db::TableDef &layout, qsizetype leadingColumns);

    // Starts a row from the balance before the range.
    void start(const StockAmount &opening);
    void add(const KindMovements &movements);
    void set(const QString &name, double value);
    // Ends the row: each figure goes to its column, NULL where it has none.
    void endRow();
    // Room for `rows` rows in all.
    void reserve(qsizetype rows);
    // `leading`, the values of the first columns, then the figure columns of
    // the rows ended, which start anew.
    QList<db::ColumnValues> takeColumns(QList<db::ColumnValues> leading);

private:
    static constexpr qsizetype kDropped = -1;
    static constexpr qsizetype kMissing = -2;
    static db::DbError MissingField(const QString &name);
    qsizetype columnOf(const QString &name) const;
    const QList<qsizetype> &kindColumns(const QString &field);
    // Adds to a column's figure (none where the figure is left out).
    void add(qsizetype column, double amount);
    // Sets a column's figure; stops without the figure's column.
    void place(qsizetype column, const QString &name, double value);

    const db::TableDef &layout_;
    const qsizetype leading_;
    QHash<QString, qsizetype> columns_;
    QHash<QString, QList<qsizetype>> kindColumns_; // by field: 入库数量, 入库金额, 出库数量, 出库金额
    QList<qsizetype> totalColumns_;                // of kTotals, once a row was made
    StockAmount opening_, in_, out_;
    std::vector<double> values_;
    std::vector<bool> written_;
    QList<db::ColumnValues> figureColumns_; // the layout's columns after the leading ones
};

} // namespace kalvo::client
