/*
 * Gives exchange tests an empty out folder to start from, reads back the table files found there,
 * and flattens the account set into text lines that can be compared.
 */
#include "tests/server/exchange/exchange_fixture.h"

#include "platform/db/data_folder.h"
#include "platform/db/schema.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace kalvo::test {

void ExchangeTest::SetUp()
{
    ServerMethodTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked again here before
    // the server's folder is touched.
    if (!IsSkipped())
        clearOutFolder();
}

QString ExchangeTest::outFolder() const
{
    return db::OutTempFolder(server_->dataFolder());
}

QStringList ExchangeTest::outFiles() const
{
    QStringList files = QDir(outFolder()).entryList(QDir::Files);
    files.sort();
    return files;
}

void ExchangeTest::clearOutFolder() const
{
    // Subfolders go too; the folder is then made again, empty.
    QDir(outFolder()).removeRecursively();
    QDir().mkpath(outFolder());
}

db::TableFile ExchangeTest::outFile(const QString &name) const
{
    return db::ReadTableFile(QDir(outFolder()).filePath(name));
}

QList<qint64> ExchangeTest::idsIn(const QString &name) const
{
    const db::TableFile file = outFile(name);
    QList<qint64> ids;
    for (const db::Row &row : file.rows)
        ids << row.integer(u"id");
    return ids;
}

QStringList SetDigest(db::Connection &db)
{
    QStringList digest;
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        // Without an order the engine may return equal data in differing sequence, and digests
        // would differ.
        const db::RowSet rows = db.query(u"SELECT * FROM %1 ORDER BY 1"_s.arg(table.name));
        for (const db::Row &row : rows) {
            QStringList values;
            for (qsizetype column = 0; column < rows.columnCount(); ++column)
                values << row.text(column);
            // A goods row holding 1 and G1 gives "goods 1|G1"; an empty table adds nothing.
            digest << table.name + u' ' + values.join(u'|');
        }
    }
    return digest;
}

} // namespace kalvo::test
