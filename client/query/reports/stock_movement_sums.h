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

#include "platform/db/row_set.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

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

    // Whether any of its rows counts.
    bool counted() const { return sideOut.rows > 0 || sideIn.rows > 0 || issued.rows > 0 || received.rows > 0; }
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

// The rows of that statement with each kind's sums found once.
class PassMovements
{
public:
    PassMovements() = default;
    PassMovements(db::RowSet rows, const QStringList &kinds);

    const db::RowSet &rows() const { return rows_; }
    // The row of a goods item's id; -1 for none.
    qsizetype rowOf(qint64 goodsId) const;
    // Calls `take` with each kind's sums on `row` that count a row, in the kinds' order.
    template <typename Take>
    void forEachKind(qsizetype row, const Take &take) const
    {
        for (qsizetype kind = 0; kind < kinds_.size(); ++kind)
            if (const KindMovements movements = this->movements(row, kind); movements.counted())
                take(movements);
    }

private:
    struct SumColumns {
        qsizetype number, money;
    };
    struct KindColumns {
        QString kind;
        SumColumns out, in;
    };
    KindMovements movements(qsizetype row, qsizetype kind) const;
    StockFlow flow(qsizetype row, SumColumns columns) const;

    db::RowSet rows_;
    QList<KindColumns> kinds_;
    std::vector<std::pair<qint64, qsizetype>> rowOfKey_; // ordered by key, for keys that are whole numbers
};

// The kinds that `fieldNames` hold a field of ("零售单出库数量": 零售单), in order.
QStringList KindsWithFields(const QStringList &fieldNames);

// What one kind's movements before the range add to the balance.
StockAmount OpeningChange(const KindMovements &movements);

// What one kind's movements in the range write: its field's name (the
// kind's, the assembly's short one) and what came in and went out.
struct KindPeriod {
    QString field;
    StockFlow in;
    StockFlow out;
};
KindPeriod PeriodOf(const KindMovements &movements);

} // namespace kalvo::client
