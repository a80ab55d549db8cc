/*
 * Turns the summed movements into columns ready for readtemp, and works out which classes make the
 * rows of the by-class mode. A report row begins with start, takes add for its kinds and set for
 * other figures, and closes with endRow, which places the totals and appends one value to each
 * figure column. takeColumns then puts the finished columns behind the leading ones. The layout is
 * held by reference, so it must outlive the StockRowFigures built on it.
 */
#include "client/query/reports/stock_movement_rows.h"

#include "client/core/class_tree.h"
#include "client/core/readtemp.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/sqlite_statement.h"

#include <algorithm>
#include <utility>

namespace kalvo::client {

using namespace Qt::StringLiterals;

bool StockClassGroup::contains(const QString &goodsClass) const
{
    // The slash keeps out a class whose name only begins alike: path "A/B" takes "A/B/C" but not
    // "A/BC".
    return goodsClass == path || (subclasses && goodsClass.startsWith(path + u'/'));
}

QList<StockClassGroup> StockClassGroups(const ClassTree &tree, qsizetype currentClass)
{
    QList<StockClassGroup> groups;
    for (const qsizetype child : ChildClasses(tree.nodes, currentClass))
        groups.append({tree.nodes[child].name, ClassPath(tree.nodes, child)});
    if (currentClass >= 0) {
        const QString path = ClassPath(tree.nodes, currentClass);
        // Without sub-classes, since the children's rows above already hold their goods and would
        // be counted twice.
        groups.append({path, path, false});
    }
    return groups;
}

db::TableDef StockReadTempLayout(const QString &leading, const QList<ReadsetRow> &resultRows)
{
    const db::TableDef leadingColumns = ScratchTable(kReadTemp, leading);
    db::TableDef layout = leadingColumns;
    for (const ReadsetRow &row : resultRows)
        if (!leadingColumns.column(row.efname))
            layout.columns.append({row.efname, db::ColumnType::Float});
    return layout;
}

namespace {

// The order matters: addFlow reads the pair at 0 and 1 for what came in, at 2 and 3 for what went
// out.
const QStringList kFieldEnds{u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s};
const QStringList kTotals{u"sqnumber"_s,     u"sqmoney"_s,      u"本期入库数量"_s, u"本期入库金额"_s,
                          u"本期出库数量"_s, u"本期出库金额"_s, u"bqnumber"_s,     u"bqmoney"_s};

} // namespace

StockRowFigures::StockRowFigures(const db::TableDef &layout, qsizetype leadingColumns)
    : layout_(layout),
      leading_(leadingColumns),
      values_(size_t(layout.columns.size())),
      written_(size_t(layout.columns.size())),
      figureColumns_(layout.columns.size() - leadingColumns)
{
    // Values are indexes into the whole layout, so values_ and written_ keep unused slots for the
    // leading columns.
    for (qsizetype i = leadingColumns; i < layout.columns.size(); ++i)
        columns_.insert(layout.columns[i].name, i);
}

void StockRowFigures::start(const StockAmount &opening)
{
    opening_ = opening;
    in_ = out_ = {};
    std::fill(values_.begin(), values_.end(), 0.0);
    std::fill(written_.begin(), written_.end(), false);
}

void StockRowFigures::add(const KindMovements &movements)
{
    const KindPeriod period = PeriodOf(movements);
    const QList<qsizetype> &columns = kindColumns(period.field);
    const auto addFlow = [&](const StockFlow &flow, qsizetype firstEnd, StockAmount &total) {
        // A flow without rows leaves its fields NULL, and then a missing column is no error
        // either.
        if (flow.rows == 0)
            return;
        // Both columns are checked before either is written, and the private add relies on it:
        // kMissing would index outside values_.
        for (const qsizetype end : {firstEnd, firstEnd + 1})
            if (columns[end] == kMissing)
                throw MissingField(period.field + kFieldEnds[end]);
        add(columns[firstEnd], flow.amount.number);
        add(columns[firstEnd + 1], flow.amount.money);
        // Counts even when the kind's own columns are dropped, so the range's totals stay whole.
        total += flow.amount;
    };
    addFlow(period.in, 0, in_);
    addFlow(period.out, 2, out_);
}

void StockRowFigures::set(const QString &name, double value)
{
    place(columnOf(name), name, value);
}

void StockRowFigures::endRow()
{
    if (totalColumns_.isEmpty())
        for (const QString &name : kTotals)
            totalColumns_ << columnOf(name);
    // In the order of kTotals. An opening of 10 with 5 in and 3 out closes at 12.
    const double totals[] = {opening_.number,
                             opening_.money,
                             in_.number,
                             in_.money,
                             out_.number,
                             out_.money,
                             opening_.number + in_.number - out_.number,
                             opening_.money + in_.money - out_.money};
    for (qsizetype i = 0; i < kTotals.size(); ++i)
        place(totalColumns_[i], kTotals[i], totals[i]);
    static const QVariant null = db::SqliteNull(); // as readtemp keeps it
    for (qsizetype column = leading_; column < layout_.columns.size(); ++column) {
        // Figure columns count from the first one after the leading: with 6 leading columns,
        // layout column 6 is figure column 0.
        db::ColumnValues &figures = figureColumns_[column - leading_];
        if (written_[size_t(column)])
            figures.appendFloat(values_[size_t(column)]);
        else
            figures.append(null);
    }
}

void StockRowFigures::reserve(qsizetype rows)
{
    for (db::ColumnValues &figures : figureColumns_)
        figures.reserve(rows);
}

QList<db::ColumnValues> StockRowFigures::takeColumns(QList<db::ColumnValues> leading)
{
    // Leaves as many empty columns as before, so more rows can follow.
    leading << std::exchange(figureColumns_, QList<db::ColumnValues>(figureColumns_.size()));
    return leading;
}

qsizetype StockRowFigures::columnOf(const QString &name) const
{
    if (const qsizetype column = columns_.value(name, kMissing); column != kMissing)
        return column;
    // Known to the layout but not to the exact lookup: a leading column, or a name in other case.
    return layout_.column(name) ? kDropped : kMissing;
}

const QList<qsizetype> &StockRowFigures::kindColumns(const QString &field)
{
    auto found = kindColumns_.find(field);
    // Looked up once per field, as the same kinds come back row after row.
    if (found == kindColumns_.end()) {
        QList<qsizetype> columns;
        for (const QString &end : kFieldEnds)
            columns << columnOf(field + end);
        found = kindColumns_.insert(field, columns);
    }
    return *found;
}

db::DbError StockRowFigures::MissingField(const QString &name)
{
    return db::DbError(db::ErrorKind::Statement, u"Field '%1' not found"_s.arg(name));
}

void StockRowFigures::add(qsizetype column, double amount)
{
    if (column == kDropped)
        return;
    values_[size_t(column)] += amount;
    written_[size_t(column)] = true;
}

void StockRowFigures::place(qsizetype column, const QString &name, double value)
{
    if (column == kMissing)
        throw MissingField(name);
    if (column == kDropped)
        return;
    values_[size_t(column)] = value;
    written_[size_t(column)] = true;
}

} // namespace kalvo::client
