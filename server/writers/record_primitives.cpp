/*
 * Carries a client's field list into a record in memory and looks up the table behind an entry
 * window; storing the record is left to the caller. Non-empty values pass the length check before
 * they are set, while empty ones follow the caller's rules for text and numbers. Refusals and
 * conversion errors leave as exceptions, so callers run this inside a write that can roll back.
 */
#include "server/writers/record_primitives.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "server/accountset/text_lengths.h"
#include "server/settings/server_settings.h"
#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

bool IsNumber(db::ColumnType type)
{
    return type == db::ColumnType::Integer || type == db::ColumnType::Float;
}

} // namespace

void ApplyFieldValues(Record &record, const FieldValueList &values, const FieldRules &rules)
{
    for (const FieldValue &item : values.items()) {
        const qsizetype index = db::FindColumn(record.columns(), item.name);
        if (index < 0 || rules.kept.contains(item.name, Qt::CaseInsensitive))
            continue;
        if (!item.value.isEmpty()) {
            // A new row has no earlier text to excuse a long value. An existing row passes its
            // current text, so a client sending back an unchanged value that is too long is not
            // refused.
            RequireTextFits(record.table(), item.name, item.value, record.isNew() ? QString() : record.text(item.name));
            record.setText(item.name, item.value);
            continue;
        }
        const db::ColumnType type = record.columns()[index].type;
        // Integer and Float columns follow emptyNumber; every other column type follows emptyText
        // and is cleared to "" instead of NULL.
        switch (IsNumber(type) ? rules.emptyNumber : rules.emptyText) {
        case EmptyValue::Skip: break;
        case EmptyValue::Clear: record.set(item.name, IsNumber(type) ? db::NullOf(type) : QVariant(u""_s)); break;
        case EmptyValue::Refuse: throw db::DbError(db::ErrorKind::Conversion, u"%1 may not be empty"_s.arg(item.name));
        }
    }
}

void RequireTextFits(const QString &table, const QString &column, const QString &value, const QString &stored)
{
    const TextLength *length = TextLengthOf(table, column);
    // A column without a listed length has no limit here.
    if (length && !FitsTextLength(*length, value, stored))
        Refuse(TooLongRefusal(*length));
}

QString EntryTables(const ServerSettings &settings, const QString &entryName, const QString &setName)
{
    QString table;
    settings.withSettings([&](db::Connection &c) {
        const db::RowSet rows =
            c.query(u"SELECT etname FROM writeset WHERE wname = ? AND setname = ? ORDER BY id"_s, {entryName, setName});
        if (!rows.isEmpty())
            table = rows.first().text(0);
    });
    return table;
}

} // namespace kalvo::server
