/*
 * Brings a view's stored result rows in line with the current store list, in one transaction. The
 * present rows are read once, without the fixed columns; the store columns are then checked
 * against that snapshot to insert what is absent, and the snapshot against the store columns to
 * delete or complete what is there. Both directions ignore case, so a store whose name changed
 * only in case keeps its row.
 */
#include "client/query/reports/store_column_rows.h"

#include "client/query/readset_rows.h"
#include "client/query/reports/store_columns.h"
#include "platform/db/connection.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNewColumnWidth = 60;

struct StoreRow {
    qint64 id = 0;
    QString efname;
    QString cfname;
    QString idstring;
};

QList<StoreRow> StoreRows(db::Connection &health, const StoreColumnRows &view)
{
    QList<StoreRow> rows;
    for (const db::Row &row :
         health.query(u"SELECT id, efname, cfname, idstring FROM readset WHERE rname = ? AND setname = ? ORDER BY id"_s,
                      {view.rname, kResultRows})) {
        if (!view.fixedColumns.contains(row.text(1)))
            rows.append({row.integer(0), row.text(1), row.text(2), row.text(3)});
    }
    return rows;
}

bool HasColumnRow(const QList<StoreRow> &rows, const QString &column)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const StoreRow &row) { return row.efname.compare(column, Qt::CaseInsensitive) == 0; });
}

} // namespace

void UpdateStoreColumnRows(db::Connection &health, const StoreColumnRows &view, const StoreColumns &stores)
{
    db::Transaction transaction(health);
    // Read before the inserts, so the second loop never visits a row added in this run.
    const QList<StoreRow> rows = StoreRows(health, view);
    int ord = view.firstOrd;
    for (const QString &column : stores.names()) {
        if (HasColumnRow(rows, column))
            continue;
        const QString name = column.mid(1);
        health.execute(u"INSERT INTO readset (rname, setname, efname, cfname, ord, ifr, idstring, width) "
                       u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {view.rname, kResultRows, column, name, ord++, view.shown ? u"true"_s : QVariant(),
                        view.namedRows ? name : QVariant(), kNewColumnWidth});
    }
    for (const StoreRow &row : rows) {
        if (stores.columnOf(row.efname).isEmpty())
            health.execute(u"DELETE FROM readset WHERE id = ?"_s, {row.id});
        else if (view.namesEmptyRows && row.idstring.isEmpty())
            health.execute(u"UPDATE readset SET idstring = ? WHERE id = ?"_s, {row.cfname, row.id});
    }
    transaction.commit();
}

} // namespace kalvo::client
