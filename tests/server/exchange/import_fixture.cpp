/*
 * Builds the packages that the import tests feed to a server and measures what a call changed.
 * Package writes one table file into the in folder below the server's data folder, where the
 * import methods pick it up, and Counts is taken before and after a call to compare the account
 * set.
 */
#include "tests/server/exchange/import_fixture.h"

#include "platform/db/data_folder.h"
#include "platform/db/table_file.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kalvo::test {

void ImportTest::Package(const QString &table, const PackageRows &rows)
{
    QList<db::Column> columns = db_->columnsOf(table);
    // A key containing capitals would get a column here, but its value would be lost below, where
    // values are looked up by the lower-case column name.
    for (const QVariantMap &row : rows) // keys in lower case
        for (const QString &name : row.keys())
            if (db::FindColumn(columns, name) < 0)
                columns.append({name, db::ColumnType::Text});
    db::RowSet set(columns);
    for (const QVariantMap &row : rows) {
        QVariantList values;
        for (const db::Column &column : columns)
            values << row.value(column.name.toLower(), db::NullOf(column.type));
        set.append(values);
    }
    QDir().mkpath(inFolder());
    db::WriteTableFile(QDir(inFolder()).filePath(table + u".db"_s), table, set);
}

void ImportTest::ClearPackage()
{
    QDir(inFolder()).removeRecursively();
}

QString ImportTest::inFolder() const
{
    return db::InTempFolder(server_->dataFolder());
}

QList<double> ImportTest::Counts()
{
    QList<double> counts;
    for (const char *table : {"customer", "customerbl", "goods", "storegoods", "store", "employee", "subject",
                              "userinfo", "userright", "maincheck", "detailcheck", "systemset"})
        counts << Count(QString::fromLatin1(table));
    // Row counts miss an amount changed in place, so the subjects' balances are compared as well.
    counts << Number("SELECT SUM(qcmoney) + SUM(ljmoney) FROM subject");
    return counts;
}

} // namespace kalvo::test
