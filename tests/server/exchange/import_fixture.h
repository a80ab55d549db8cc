#pragma once
// The import tests: a real server whose in folder receives a package written
// as the exports write it (one table file per table, named after it, with
// the account set's columns), and the import methods called on it.

#include "tests/support/server_method_test.h"

#include <QList>
#include <QVariantMap>

namespace kalvo::test {

using PackageRows = QList<QVariantMap>;

class ImportTest : public ServerMethodTest
{
protected:
    // Writes "<table>.db" into the in folder: the set's columns of `table`
    // (plus any other column a row names, after them) and the rows.
    void Package(const QString &table, const PackageRows &rows);
    // Empties the in folder.
    void ClearPackage();
    QString inFolder() const;

    // The row counts of the tables an import writes, to show that a refusal wrote nothing.
    QList<double> Counts();
};

} // namespace kalvo::test
