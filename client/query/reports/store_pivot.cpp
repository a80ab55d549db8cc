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
        sums << u"sum(case when store.id in (%1) then coalesce(%2,0) end) as store%3"_s.arg(ids.join(u','), quantity)
                    .arg(column);
    }
    return sums;
}

void GoodsRowsFromStoreSums(const db::RowSet &rows, qsizetype storeColumns, const RowSink &take)
{
    const qsizetype goods = rows.columnIndex(u"goodsid");
    const qsizetype number = rows.columnIndex(u"goodsnumber");
    const qsizetype name = rows.columnIndex(u"goodsname");
    QList<qsizetype> sums;
    for (qsizetype column = 0; column < storeColumns; ++column)
        sums << rows.columnIndex(u"store%1"_s.arg(column));
    constexpr qsizetype kTotal = 3;
    QVariantList cells(kTotal + 1 + storeColumns); // one list for every row
    for (const db::Row &row : rows) {
        cells[0] = row.integer(goods);
        cells[1] = row.text(number);
        cells[2] = row.text(name);
        long double total = 0;
        for (qsizetype column = 0; column < storeColumns; ++column) {
            QVariant &cell = cells[kTotal + 1 + column];
            if (rows.column(sums[column]).isNull(row.index())) {
                cell = QVariant();
                continue;
            }
            const double quantity = row.number(sums[column]);
            cell = quantity;
            total += quantity;
        }
        cells[kTotal] = double(total);
        take(cells);
    }
}

QVariantList ClassRowByStore(const QString &classText, const db::RowSet &rows, const QString &quantityField,
                             const StoreColumns &stores)
{
    const qsizetype store = rows.columnIndex(u"storename");
    const qsizetype quantity = rows.columnIndex(quantityField);
    StoreSums sums(stores);
    for (const db::Row &row : rows)
        sums.add(row.text(store), row.number(quantity));
    return sums.row({QVariant(), classText});
}

} // namespace kalvo::client
