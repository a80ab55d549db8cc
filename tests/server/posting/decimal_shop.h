#pragma once
// A shop that counts in decimals, for the tests of the books: random
// documents of the stock kinds (purchases and their returns, retail and
// wholesale sales and their returns, transfers, losses and surpluses) whose
// quantities have 2 to 4 decimals, each issue taking at most what its store
// holds and often all of it, so that rows run empty; each document audited
// as it is written, and now and then an earlier one reversed.

#include "tests/server/posting/posting_fixture.h"

#include <functional>
#include <random>

namespace kalvo::test {

// Audits ("审核") or reverses ("反冲") the document of `kind`; answers the reply.
using PostCall = std::function<QString(const QString &kind, qint64 id, const QString &operation)>;

class DecimalShop
{
public:
    // Adds to the set two stores, six goods with empty stock rows in both, a
    // supplier, a retail and a wholesale customer.
    DecimalShop(db::Connection &db, PostCall post, unsigned seed);

    // Writes and posts `count` documents; answers each reply other than
    // "true", after the kind and operation it answered.
    QStringList run(int count);

private:
    struct Issue {
        qint64 store;
        qint64 goods;
        double quantity;
    };

    void postOne(const QString &kind, const Values &header, const QList<Values> &lines);
    void reverseOne();
    void purchase();
    void issue(const QString &kind);
    void salesReturn();
    void surplus();
    void transfer();

    qint64 store() { return stores_[pick(stores_.size())]; }
    qint64 goods() { return goods_[pick(goods_.size())]; }
    qsizetype pick(qsizetype count) { return std::uniform_int_distribution<qsizetype>(0, count - 1)(random_); }
    // A quantity of 2 to 4 decimals up to 20.
    double quantity();
    // At most `available` (read with its 4 decimals, as the windows show it), all of it now and
    // then; 0 when nothing can be taken.
    double part(double available);
    double price();
    double stockOf(qint64 store, qint64 goods);
    // Lines of one to three goods that `store` holds, each a part of its stock.
    QList<Issue> issues(qint64 store);
    qint64 write(const Values &header, const QList<Values> &lines);

    db::Connection &db_;
    PostCall post_;
    std::mt19937 random_;
    QList<qint64> stores_;
    QList<qint64> goods_;
    qint64 supplier_ = 0;
    qint64 retailCustomer_ = 0;
    qint64 wholesaleCustomer_ = 0;
    qint64 cash_ = 0;
    QList<std::pair<QString, qint64>> reversible_; // audited documents whose reversal brings goods back
    QStringList refusals_;
};

} // namespace kalvo::test
