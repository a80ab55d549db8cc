#pragma once
// The books of the stock movement report's and the ledger drill-downs' tests,
// on a real server: goods X (/镜架/金属) with 10 worth 100 at 甲店 and none at
// 乙店, the supplier 华光, and documents posted and audited by the server
// (`shcheck`).

#include "tests/client/shell_fixture.h"
#include "tests/support/inserted_row.h"
#include "tests/support/test_databases.h"

#include <QList>
#include <gtest/gtest.h>

namespace kalvo::test {

class StockBooks : public ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    StockBooks();

    // Skips the test when its engine is not configured; else writes the books' records.
    void SetUp() override;

    using Values = ColumnValues;

    // A line of X (quantity and price), or of an account (subject id and amount).
    struct Line {
        double number = 0;
        double price = 0;
        qint64 subject = 0;
    };

    // A store with a row of X: `opening` units worth 10 each, at the start and now.
    qint64 addStore(const QString &name, double opening);
    static qint64 partner(db::Connection &set, const QString &name, const QString &partnerClass, double receivable);

    // A document of `kind` with `lines`, audited by the server.
    void post(client::TFmain &main, const QString &kind, const QString &date, const Values &header,
              const QList<Line> &lines);
    // A purchase and a transfer in February, a sale and a gain in March.
    void postStockBooks(client::TFmain &main);

    qint64 shop_ = 0;
    qint64 other_ = 0;
    qint64 goods_ = 0;
    qint64 supplier_ = 0;
    qint64 cash_ = 0;
};

} // namespace kalvo::test
