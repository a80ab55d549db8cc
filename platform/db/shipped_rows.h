#pragma once
// The default rows shipped with the programs (the layout tables and the
// settings of "health") reach every "health" once. Each shipped row has a
// key: its table and the columns that name the row. The table
// `delivered_rows` remembers every key ever delivered; a shipped row whose key
// was never delivered is inserted with a fresh id and recorded, and a
// delivered row is never inserted, updated or restored again, so a row that
// the user edited or deleted stays as the user left it. A print layout is
// delivered whole: a layout the user's prints made before any of its rows was
// shipped stays the user's. A later version that ships a changed value of a
// delivered row says so in a revision; a row that still holds the value
// shipped before takes the new one, once.

#include "platform/db/tsv_text.h"

#include <QSet>

namespace kalvo::db {

class Connection;

struct ShippedTable {
    QString table;
    TsvRows rows;
};

// A value of a delivered row that a later version ships changed: the row
// named by `key` (the values of its key columns) holds `after` in `column`
// where it holds `before`.
struct ShippedRevision {
    QString table;
    QStringList key;
    QString column;
    QString before;
    QString after;
};

// The columns that name a row of `table` in its key.
QStringList ShippedKeyColumns(const QString &table);
// The key of row `row` of `rows`, shipped for `table`.
QString ShippedRowKey(const QString &table, const TsvRows &rows, qsizetype row);

// The rows the programs ship: data/layout/<table>.tsv and the field catalogue.
QList<ShippedTable> ShippedRows();
// The revisions the programs ship: data/layout/revisions.tsv.
QList<ShippedRevision> ShippedRevisions();
// The keys a "health" made before the ledger existed had received.
QSet<QString> KeysDeliveredBeforeLedger();

// Inserts the shipped rows not delivered yet, in one write transaction. A
// "health" without the ledger gets it, with `deliveredBefore` recorded first.
void DeliverShippedRows(Connection &health, const QList<ShippedTable> &shipped, const QSet<QString> &deliveredBefore,
                        const QList<ShippedRevision> &revisions = {});

} // namespace kalvo::db
