#pragma once
// The movements of 进销存变动表 summed on the server per goods item (or goods
// class), one row each with the sums of every document kind beside each
// other, and what they make of a report row: the change of the balance
// before the range, and the kind fields and totals of the range.
//
// A movement row is one document line on one store side. Transfers and
// assemblies count by side: out where the row's store is the document's out
// store, in where it is its in store. Any other kind counts what its rows
// took in and out whatever the store. A kind field is written only when a
// row touched it (an empty field stays empty), so a sum is empty where no
// row counts. An empty figure counts as 0.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::db {
class Row;
class RowSet;
} // namespace kalvo::db

namespace kalvo::client {

struct StockAmount {
    double number = 0;
    double money = 0;
    StockAmount &operator+=(const StockAmount &other);
};

struct StockFlow {
    StockAmount amount;
    qint64 rows = 0;
};

// One document kind's movement rows of one goods item or class, summed. A
// kind counted by side reads the side pairs, any other the other two.
struct KindMovements {
    QString kind;
    StockFlow sideOut;  // rows on the out store's side: cknumber, ckmoney
    StockFlow sideIn;   // rows on the in store's side: rknumber, rkmoney
    StockFlow issued;   // every row's cknumber, ckmoney; counted where either is not 0
    StockFlow received; // every row's rknumber, rkmoney; likewise
};

// How the movement rows reach a key's row: each straight into its kind's
// sums, or summed per key and kind first, which pays where a key gathers
// many rows of a kind, as a class does.
enum class MovementSumming { Straight, PerKindFirst };

// "select <key>,<sums> from (...) m group by <key>": what each of `kinds`
// took in and out by its rule, and the name of a kind of the key's rows that
// is none of them. `movementSql` selects `key`, djtype, chstoreid, jhstoreid,
// storeid, rknumber, rkmoney, cknumber and ckmoney.
QString MovementSumsSql(const QString &movementSql, const QString &key, const QStringList &kinds,
                        MovementSumming summing);

// The kinds of that statement's rows that were not summed: none, or the
// statement runs again with them.
QStringList OtherKinds(const db::RowSet &rows);

// The rows of that statement by their key's text, a kind's sums for each
// kind with a counted row.
QHash<QString, QList<KindMovements>> MovementsByKey(const db::RowSet &rows, const QStringList &kinds);

// The kinds that `fieldNames` hold a field of ("零售单出库数量": 零售单), in order.
QStringList KindsWithFields(const QStringList &fieldNames);

// What one kind's movements before the range add to the balance.
StockAmount OpeningChange(const KindMovements &movements);

// The figures of the range: the kind fields written ("零售单出库数量" …) and
// what came in and went out in all.
struct PeriodFigures {
    QHash<QString, double> fields;
    StockAmount in;
    StockAmount out;

    void add(const KindMovements &movements);

private:
    void addIn(const QString &kindField, const StockFlow &flow);
    void addOut(const QString &kindField, const StockFlow &flow);
};

// Every figure of a report row by its field name: the balance before the
// range `opening` (sqnumber, sqmoney), the kind fields, the totals
// (本期入库数量 …) and the closing balance (bqnumber, bqmoney).
QHash<QString, double> StockFigures(const StockAmount &opening, const PeriodFigures &period);

} // namespace kalvo::client
