/*
 * Turns an empty database into a ready account set. FillNewAccountSet creates the tables, loads a
 * bundled TSV file for each template table that has one, and then derives the id counters from the
 * rows just loaded, so the three steps must keep this order. One transaction spans them, with the
 * commit last.
 */
#include "server/accountset/account_set_template.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/schema.h"
#include "platform/db/settings_row.h"
#include "platform/db/tsv_rows.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

qint64 LargestId(db::Connection &connection, const QString &table)
{
    return connection.query(u"SELECT MAX(id) FROM %1"_s.arg(table)).first().integer(0);
}

// Counters start at the largest id of every pre-filled table; the "systemset"
// counter first, since every other counter row takes its id from it.
void StartCounters(db::Connection &connection)
{
    // The row counts itself: with a largest template id of 40 it gets id 41 and the value 41, so
    // the counter already covers the row that holds it.
    const qint64 settingsRows = LargestId(connection, u"systemset"_s) + 1;
    connection.execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"_s,
                       {settingsRows, db::kCounterKey, u"systemset"_s, QString::number(settingsRows)});
    for (const db::TableDef &table : db::AccountSetSchema().tables) {
        if (!table.column(u"id") || table.name == u"systemset")
            continue;
        const qint64 largest = LargestId(connection, table.name);
        if (largest <= 0)
            continue;
        // The returned id is dropped, because the row written next puts the counter at the largest
        // id itself.
        db::NextTableId(connection, table.name);
        db::PutSettingsRow(connection, db::kCounterKey, table.name, QString::number(largest));
    }
}

} // namespace

QStringList TemplateTables()
{
    return {u"subject"_s, u"t_blob"_s, u"rightinfo"_s, u"userinfo"_s, u"systemset"_s, u"systemparam"_s};
}

void FillNewAccountSet(db::Connection &connection)
{
    db::Transaction transaction(connection);
    db::CreateSchema(connection, db::AccountSetSchema());
    for (const QString &table : TemplateTables()) {
        const QString path = u":/data/template/%1.tsv"_s.arg(table);
        if (QFile::exists(path))
            db::InsertTsvRows(connection, table, db::LoadTsvRows(path));
    }
    StartCounters(connection);
    transaction.commit();
}

} // namespace kalvo::server
