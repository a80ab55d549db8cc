#pragma once
// The books the posting benchmark audits: an SQLite account set made from the
// template with the benchmark's shop (bench_shop.h), two runs of drafts of
// five-line documents (进货单 and 零售单 in turn; every posted kind in turn),
// and optionally a history of earlier audited documents with their lines and
// journal rows.

#include <QList>
#include <QString>

namespace kalvo::db {
class Connection;
struct ConnectionSettings;
} // namespace kalvo::db

namespace kalvo::bench {

struct Shop;

struct BookSize {
    int goodsPerStore = 2000;
    int documents = 10000; // in each run
    int history = 100000;
};

struct Draft {
    QString kind;
    qint64 id = 0;
};

// The drafts of the two runs, each in audit order.
struct Drafts {
    QList<Draft> purchasesAndSales;
    QList<Draft> allKinds;
};

// Creates the account set in the SQLite file `path` and answers its drafts.
Drafts MakeBooks(const QString &path, const BookSize &size);

// Appends `documents` audited five-line documents with four journal rows each.
void AddHistory(db::Connection &db, int documents, int goodsPerStore);

// Appends `documents` audited five-line 零售单 of the shop's first store to its
// retail customer by one employee, a day each in turn over the year up to the
// benchmark's date, with their figures (quantity, price, amount, margin,
// outgoing cost, tax).
void AddSalesHistory(db::Connection &db, const Shop &shop, int documents, int goodsPerStore);

// The shop with `goodsPerStore` goods made in the account set `set`, and `documents` of its sales history.
void AddShopWithSales(const db::ConnectionSettings &set, int goodsPerStore, int documents);

} // namespace kalvo::bench
