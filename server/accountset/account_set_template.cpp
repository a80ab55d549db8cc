#include "server/accountset/account_set_template.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/schema.h"
#include "platform/db/settings_row.h"
#include "platform/db/tsv_rows.h"

#include <QFile>

namespace kalvo::server {
namespace {

qint64 LargestId(db::Connection &connection, const QString &table)
{
    return connection.query(QStringLiteral("SELECT MAX(id) FROM %1").arg(table)).first().integer(0);
}

// Counters start at the largest id of every pre-filled table; the "systemset"
// counter first, since every other counter row takes its id from it.
void StartCounters(db::Connection &connection)
{
    const qint64 settingsRows = LargestId(connection, QStringLiteral("systemset")) + 1;
    connection.execute(QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"),
                       {settingsRows, db::kCounterKey, QStringLiteral("systemset"), QString::number(settingsRows)});
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        if (!table.column(u"id") || table.name == QLatin1String("systemset"))
            continue;
        const qint64 largest = LargestId(connection, table.name);
        if (largest <= 0)
            continue;
        db::NextTableId(connection, table.name);
        db::PutSettingsRow(connection, db::kCounterKey, table.name, QString::number(largest));
    }
}

} // namespace

QStringList TemplateTables()
{
    return {QStringLiteral("subject"), QStringLiteral("t_blob"), QStringLiteral("rightinfo"),
            QStringLiteral("userinfo"), QStringLiteral("systemset"), QStringLiteral("systemparam")};
}

void FillNewAccountSet(db::Connection &connection)
{
    db::Transaction transaction(connection);
    db::CreateSchema(connection, db::AccountSetSchema());
    for (const QString &table : TemplateTables()) {
        const QString path = QStringLiteral(":/data/template/%1.tsv").arg(table);
        if (QFile::exists(path))
            db::InsertTsvRows(connection, table, db::LoadTsvRows(path));
    }
    StartCounters(connection);
    transaction.commit();
}

} // namespace kalvo::server
