/*
 * Brings the rows and revised values shipped with the programs into "health", each at most once.
 * DeliverShippedRows makes sure the ledger exists, reads its keys into one snapshot, and then
 * passes that snapshot to DeliverTable for each table and to Revise for each revision. Both skip
 * what the snapshot holds and record what they handle, even when they change no row. The keys are
 * plain texts joined by tabs, so their form must stay stable: a key built differently counts as
 * never delivered.
 */
#include "platform/db/shipped_rows.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/field_catalogue.h"
#include "platform/db/schema.h"
#include "platform/db/settings_database.h"
#include "platform/db/tsv_rows.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

const QString kLedger = u"delivered_rows"_s;
const QString kSettingsTable = u"systemset"_s;

bool HasLedger(Connection &health)
{
    return !health.query(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {kLedger}).isEmpty();
}

QSet<QString> DeliveredKeys(Connection &health)
{
    QSet<QString> keys;
    for (const Row &row : health.query(u"SELECT row_key FROM %1"_s.arg(kLedger)))
        keys.insert(row.text(0));
    return keys;
}

// OR IGNORE lets a key that is already recorded pass without breaking the primary key.
void NoteShipped(Connection &health, const QString &key)
{
    health.execute(u"INSERT OR IGNORE INTO %1 (row_key) VALUES (?)"_s.arg(kLedger), {key});
}

// `systemset` takes its ids from its counter row; the layout tables number their own.
TsvRows WithIds(Connection &health, const QString &table, TsvRows rows)
{
    if (table != kSettingsTable || rows.columns.contains(u"id"_s))
        return rows;
    rows.columns.prepend(u"id"_s);
    // One id is drawn from the counter for each row; the caller passes only missing rows, so
    // delivered ones use up none.
    for (QStringList &row : rows.rows)
        row.prepend(QString::number(NextTableId(health, kSettingsTable)));
    return rows;
}

// The print layouts that `health` holds but that no delivery began: made by the user's prints.
QSet<QString> UsersOwnLayouts(Connection &health, const QString &table, const QSet<QString> &delivered)
{
    QSet<QString> layouts;
    if (table != u"printset")
        return layouts;
    QSet<QString> shipped;
    // Section 1 of a row key is the layout name: "printset\tA\tB\tC" gives "A". The tab in the
    // prefix keeps out keys of other tables and of revisions.
    for (const QString &key : delivered)
        if (key.startsWith(table + u'\t'))
            shipped.insert(key.section(u'\t', 1, 1));
    for (const Row &row : health.query(u"SELECT DISTINCT pname FROM printset"_s))
        if (!shipped.contains(row.text(0)))
            layouts.insert(row.text(0));
    return layouts;
}

void DeliverTable(Connection &health, const ShippedTable &shipped, const QSet<QString> &delivered)
{
    // Taken before the insert below, since rows inserted now would otherwise look like the user's.
    const QSet<QString> usersOwn = UsersOwnLayouts(health, shipped.table, delivered);
    TsvRows missing{shipped.rows.columns, {}};
    for (qsizetype i = 0; i < shipped.rows.rows.size(); ++i) {
        const QString key = ShippedRowKey(shipped.table, shipped.rows, i);
        if (delivered.contains(key))
            continue;
        if (!usersOwn.contains(key.section(u'\t', 1, 1)))
            missing.rows << shipped.rows.rows[i];
        // Recorded even when the row was withheld for a user's layout, so it does not arrive later
        // if the user deletes that layout.
        NoteShipped(health, key);
    }
    InsertTsvRows(health, shipped.table, WithIds(health, shipped.table, missing));
}

QString RevisionKey(const ShippedRevision &revision)
{
    // The leading word keeps these keys apart from row keys, which begin with their table. The new
    // value is part of the key, so a later revision of the same cell to another value counts as a
    // new one.
    return (QStringList{u"revision"_s, revision.table} + revision.key + QStringList{revision.column, revision.after})
        .join(u'\t');
}

void Revise(Connection &health, const ShippedRevision &revision, const QSet<QString> &delivered)
{
    const QString key = RevisionKey(revision);
    if (delivered.contains(key))
        return;
    const QStringList keyColumns = ShippedKeyColumns(revision.table);
    // The old value is part of the condition, so a value the user changed is left alone.
    QStringList where{revision.column + u" = ?"_s};
    QVariantList values{revision.after, revision.before};
    // COALESCE lets an empty key part match a NULL column. The values are bound as new value, old
    // value, then key parts in column order.
    for (qsizetype i = 0; i < keyColumns.size(); ++i) {
        where << u"COALESCE(%1, '') = ?"_s.arg(keyColumns[i]);
        values << revision.key.value(i);
    }
    health.execute(u"UPDATE %1 SET %2 = ? WHERE %3"_s.arg(revision.table, revision.column, where.join(u" AND "_s)),
                   values);
    NoteShipped(health, key);
}

} // namespace

QStringList ShippedKeyColumns(const QString &table)
{
    // The order of the columns is part of every recorded key and of the key1, key2 columns of the
    // revisions. A table without an entry gets its bare name as the key of all its rows.
    static const QHash<QString, QStringList> columns = {
        {u"writeset"_s, {u"wname"_s, u"setname"_s, u"etname"_s, u"efname"_s}},
        {u"readset"_s, {u"rname"_s, u"setname"_s, u"cfname"_s, u"efname"_s}},
        {u"printset"_s, {u"pname"_s, u"setname"_s, u"cfname"_s}},
        {u"systemset"_s, {u"mkey"_s, u"name"_s}},
        {u"databaseset"_s, {u"etname"_s, u"efname"_s}},
    };
    return columns.value(table);
}

QString ShippedRowKey(const QString &table, const TsvRows &rows, qsizetype row)
{
    QStringList parts{table};
    for (const QString &column : ShippedKeyColumns(table)) {
        const qsizetype i = rows.columns.indexOf(column);
        // A column the file lacks leaves an empty part, so the later parts keep their positions.
        parts << (i < 0 ? QString() : rows.rows[row][i]);
    }
    return parts.join(u'\t');
}

QList<ShippedTable> ShippedRows()
{
    QList<ShippedTable> shipped;
    QStringList tables = LayoutTables();
    tables << kSettingsTable;
    for (const QString &table : tables) {
        const QString path = u":/data/layout/%1.tsv"_s.arg(table);
        if (QFile::exists(path))
            shipped.append({table, LoadTsvRows(path)});
    }
    shipped.append({u"databaseset"_s, FieldCatalogueRows(AccountSetSchema())});
    return shipped;
}

QList<ShippedRevision> ShippedRevisions()
{
    const TsvRows rows = LoadTsvRows(u":/data/layout/revisions.tsv"_s);
    const auto at = [&rows](const QString &column) { return rows.columns.indexOf(column); };
    QList<ShippedRevision> revisions;
    for (const QStringList &row : rows.rows) {
        const QString table = row[at(u"table"_s)];
        QStringList key;
        // The number of key columns read depends on the table: key1 and key2 for `systemset`, key1
        // to key4 for `writeset`.
        for (qsizetype i = 1; i <= ShippedKeyColumns(table).size(); ++i)
            key << row[at(u"key%1"_s.arg(i))];
        revisions.append({table, key, row[at(u"column"_s)], row[at(u"before"_s)], row[at(u"after"_s)]});
    }
    return revisions;
}

QSet<QString> KeysDeliveredBeforeLedger()
{
    QFile file(u":/data/layout/delivered-before-ledger.keys"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> keys;
    // Lines are not trimmed, because a key whose last part is empty ends in a tab that belongs to
    // it.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#'))
            keys.insert(line);
    return keys;
}

void DeliverShippedRows(Connection &health, const QList<ShippedTable> &shipped, const QSet<QString> &deliveredBefore,
                        const QList<ShippedRevision> &revisions)
{
    // Rows and their ledger keys are committed together, so no key is recorded without its row
    // having been handled.
    Transaction transaction(health);
    if (!HasLedger(health)) {
        health.executeDirect(u"CREATE TABLE %1 (row_key TEXT PRIMARY KEY)"_s.arg(kLedger));
        for (const QString &key : deliveredBefore)
            NoteShipped(health, key);
    }
    // Read after the earlier keys are recorded, or an older "health" would receive its rows again.
    const QSet<QString> delivered = DeliveredKeys(health);
    for (const ShippedTable &table : shipped)
        DeliverTable(health, table, delivered);
    // Runs after the rows are in; a row just inserted with the new value no longer matches the old
    // one and stays as it is.
    for (const ShippedRevision &revision : revisions)
        Revise(health, revision, delivered);
    transaction.commit();
}

} // namespace kalvo::db
