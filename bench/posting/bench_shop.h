#pragma once
// The shop of the posting benchmark's books and the helpers that write its
// rows: two stores of `goodsPerStore` goods each (1000 units worth 10000 in
// every stock row), a supplier and a retail customer with 1000 units of every
// goods borrowed from the one and lent to the other, 现金, five subjects of
// each sort a money document's lines name, and the open month.

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QVariant>
#include <utility>

namespace kalvo::db {
class Connection;
}

namespace kalvo::bench {

inline const QString kBenchDate = QStringLiteral("2026-12-14");
constexpr int kLines = 5;

struct Shop {
    qint64 stores[2] = {};
    qint64 firstGoods = 0;
    qint64 supplier = 0;
    qint64 customer = 0;
    qint64 cash = 0;
    QList<qint64> expenses; // five of each, for the lines of the money documents
    QList<qint64> incomes;
    QList<qint64> assets;
    QList<qint64> accounts;
};

Shop MakeShop(db::Connection &db, int goodsPerStore);

// Inserts a row with the next id of `table` (the first `?` of `sql`); answers the id.
qint64 InsertRow(db::Connection &db, const QString &sql, QVariantList values, const QString &table);

// Column names and values of a row.
using Values = QList<std::pair<QString, QVariant>>;

// Inserts an unaudited document dated on the benchmark's date with its lines; answers its id.
qint64 InsertDraft(db::Connection &db, const QString &kind, const Values &header, const QList<Values> &lines);

// Five distinct goods ids of the store's range, in random order.
QList<qint64> PickGoods(QRandomGenerator &random, qint64 firstGoods, int goodsPerStore);

// A random amount in cents between `from` and `to`.
double Cents(QRandomGenerator &random, int from, int to);

} // namespace kalvo::bench
