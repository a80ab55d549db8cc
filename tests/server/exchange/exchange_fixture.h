#pragma once
// A real server for the exchange tests, with the table files of its out
// folder at hand and a digest of its account set.

#include "platform/db/table_file.h"
#include "tests/support/server_method_test.h"

#include <QStringList>

namespace kalvo::test {

class ExchangeTest : public ServerMethodTest
{
protected:
    void SetUp() override;

    QString outFolder() const;
    // The names of the files in the out folder, sorted.
    QStringList outFiles() const;
    void clearOutFolder() const;
    // The table file `name` of the out folder.
    db::TableFile outFile(const QString &name) const;
    // The ids of the rows of the out folder's file `name`, in their order.
    QList<qint64> idsIn(const QString &name) const;
};

// Every row of every account-set table as text, table by table in id order.
QStringList SetDigest(db::Connection &db);

} // namespace kalvo::test
