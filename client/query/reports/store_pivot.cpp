/*
 * Turns quantities per store into rows or columns laid out as a head, the total and one cell per
 * store column. Two ways lead there: StoreSums adds up rows that carry a store name, or the
 * database does the sums from the expressions of StoreColumnSums and GoodsColumnsFromStoreSums
 * reads them back by their aliases. The order of the store cells is that of the store columns in
 * both.
 */
#include "client/query/reports/store_pivot.h"

#include "client/query/reports/store_columns.h"
#include "platform/db/row_set.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The store cells and total of one row of the table.
class StoreSums
{
public:
    explicit StoreSums(const StoreColumns &stores) : stores_(stores), cells_(stores.size()) {}

    void add(const QString &storeName, double quantity)
    {
        const qsizetype column = stores_.indexOf(storeName);
        if (column < 0)
            return;
        cells_[column] = cells_[column].toDouble() + quantity;
        total_ += quantity;
    }

    void clear()
    {
        cells_ = QVariantList(stores_.size());
        total_ = 0;
    }

    // `head`, the total and the store cells.
    QVariantList row(QVariantList head) const
    {
        head << double(total_);
        head << cells_;
        return head;
    }

private:
    // Held by reference: the store columns must outlive this object.
    const StoreColumns &stores_;
    QVariantList cells_;
    long double total_ = 0;
};

} // namespace

void GoodsRowsByStore(const db::RowSet &rows, const QString &quantityField, const StoreColumns &stores,
                      const RowSink &take)
{
    const qsizetype goods = rows.columnIndex(u"goodsid");
    const qsizetype number = rows.columnIndex(u"goodsnumber");
    const qsizetype name = rows.columnIndex(u"goodsname");
    const qsizetype store = rows.columnIndex(u"storename");
    const qsizetype quantity = rows.columnIndex(quantityField);
    QVariantList head;
    StoreSums sums(stores);
    // A goods is finished only when the next id appears, so its row is handed over at the change,
    // before `head` and the sums are reset. Ids 5, 5, 8 give the row of 5 on reaching 8.
    qint64 current = -1;
    for (const db::Row &row : rows) {
        const qint64 id = row.integer(goods);
        if (id != current) {
            if (!head.isEmpty())
                take(sums.row(head));
            head = {id, row.text(number), row.text(name)};
            sums.clear();
            current = id;
        }
        sums.add(row.text(store), row.number(quantity));
    }
    // The last goods has no following id to close it; with no input rows `head` is still empty and
    // nothing is taken.
    if (!head.isEmpty())
        take(sums.row(head));
}

QStringList StoreColumnSums(const QString &quantity, const QList<QList<qint64>> &storeIds)
{
    QStringList sums;
    for (qsizetype column = 0; column < storeIds.size(); ++column) {
        QStringList ids;
        for (const qint64 id : storeIds[column])
            ids << QString::number(id);
        // The case has no else, so a store column without matching rows sums to NULL rather than
        // 0. Ids 4 and 7 with quantity q in column 0 give "sum(case when store.id in (4,7) then
        // coalesce(q,0) end) as store0".
        sums << u"sum(case when store.id in (%1) then coalesce(%2,0) end) as store%3"_s.arg(ids.join(u','), quantity)
                    .arg(column);
    }
    return sums;
}

QList<db::ColumnValues> GoodsColumnsFromStoreSums(const db::RowSet &rows, qsizetype storeColumns)
{
    QList<qsizetype> sums;
    // These names must match the aliases StoreColumnSums writes, counted from 0.
    for (qsizetype column = 0; column < storeColumns; ++column)
        sums << rows.columnIndex(u"store%1"_s.arg(column));
    db::ColumnValues totals;
    totals.reserve(rows.size());
    for (const db::Row &row : rows) {
        long double total = 0;
        for (const qsizetype sum : sums)
            if (!rows.column(sum).isNull(row.index())) // a store without a quantity adds nothing
                total += row.number(sum);
        totals.appendFloat(double(total));
    }
    QList<db::ColumnValues> columns{rows.column(rows.columnIndex(u"goodsid")),
                                    db::TextsOf(rows.column(rows.columnIndex(u"goodsnumber"))),
                                    db::TextsOf(rows.column(rows.columnIndex(u"goodsname"))), totals};
    // The sums are passed on as they came, so a NULL stays an empty cell although the total
    // skipped it.
    for (const qsizetype sum : sums)
        columns << rows.column(sum);
    return columns;
}

QVariantList ClassRowByStore(const QString &classText, const db::RowSet &rows, const QString &quantityField,
                             const StoreColumns &stores)
{
    const qsizetype store = rows.columnIndex(u"storename");
    const qsizetype quantity = rows.columnIndex(quantityField);
    StoreSums sums(stores);
    for (const db::Row &row : rows)
        sums.add(row.text(store), row.number(quantity));
    // A row comes back even when `rows` is empty, with total 0 and empty store cells.
    return sums.row({QVariant(), classText});
}

} // namespace kalvo::client
