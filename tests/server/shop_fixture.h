#pragma once
// A small shop for the tests that call the write methods one after another
// through the real protocol, on both engines: stores with stock of one goods,
// a supplier and a retail customer, 现金, the open month of the business date,
// documents written straight into the set, and readings of the whole set that
// show a refused call changed nothing.

#include "tests/support/server_method_test.h"

#include <QStringList>
#include <QVariantMap>

namespace kalvo::test {

// The expected reply that stands for any new id.
inline const QString kAnId = QStringLiteral("<id>");

class ShopMethodTest : public ServerMethodTest
{
protected:
    void SetUp() override;

    // A store with a stock row of the goods; answers its id.
    qint64 AddStore(const QString &name);
    // A document of `kind` in the first store (both store columns) with one line
    // of the goods, with the customer for a kind that settles with customers and
    // the supplier for any other, paid in cash, not audited; `header` adds or
    // replaces columns.
    qint64 Document(const QString &kind, const QVariantMap &header = {});
    qint64 Audited(const QString &kind, const QVariantMap &header = {});
    // Every row of every table of the set, one text per row.
    QStringList Books();

    static QString Id(qint64 id) { return QString::number(id); }

    qint64 store_ = 0, goods_ = 0, supplier_ = 0, customer_ = 0, cash_ = 0;
};

// The rows that differ between two readings of the books: "-" the row before, "+" after.
QStringList Changes(const QStringList &before, const QStringList &after);
// Expects `reply` to be `done`, or a new id when `done` is kAnId.
void ExpectDone(const QString &reply, const QString &done);

} // namespace kalvo::test
