#include "server/writers/record_primitives.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "server/settings/server_settings.h"

namespace kalvo::server {
namespace {

bool IsNumber(db::ColumnType type)
{
    return type == db::ColumnType::Integer || type == db::ColumnType::Float;
}

} // namespace

Record::Record(QString table, QList<db::Column> columns, QVariantList values, bool isNew)
    : table_(std::move(table)), columns_(std::move(columns)), values_(std::move(values)),
      changed_(columns_.size(), false), isNew_(isNew)
{
    if (!isNew_)
        storedId_ = integer(u"id");
}

Record Record::New(db::Connection &db, const QString &table)
{
    const QList<db::Column> &columns = db.columnsOf(table);
    QVariantList values;
    values.reserve(columns.size());
    for (const db::Column &column : columns)
        values.append(db::NullOf(column.type));
    return Record(table, columns, std::move(values), true);
}

std::optional<Record> Record::Find(db::Connection &db, const QString &table, qint64 id)
{
    const QList<db::Column> &columns = db.columnsOf(table);
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT * FROM %1 WHERE id = ?%2").arg(SqlTable(table), db::ForUpdate(db.engine())), {id});
    if (rows.isEmpty())
        return std::nullopt;
    QVariantList values;
    values.reserve(columns.size());
    for (const db::Column &column : columns)
        values.append(rows.first().value(QStringView(column.name)));
    return Record(table, columns, std::move(values), false);
}

qsizetype Record::indexOf(QStringView column) const
{
    const qsizetype index = db::FindColumn(columns_, column);
    if (index < 0)
        throw db::DbError(db::ErrorKind::Statement,
                          QStringLiteral("%1 has no column %2").arg(table_, column.toString()));
    return index;
}

QVariant Record::value(QStringView column) const
{
    return values_[indexOf(column)];
}

QString Record::text(QStringView column) const
{
    return db::TextOf(value(column));
}

double Record::number(QStringView column) const
{
    return db::NumberOf(value(column));
}

qint64 Record::integer(QStringView column) const
{
    return db::IntegerOf(value(column));
}

void Record::set(QStringView column, const QVariant &value)
{
    const qsizetype index = indexOf(column);
    values_[index] = value;
    changed_[index] = true;
}

void Record::setText(QStringView column, const QString &text)
{
    const qsizetype index = indexOf(column);
    set(column, db::ValueFromText(text, columns_[index].type, column));
}

void Record::zeroEmptyNumbers()
{
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_[i].type == db::ColumnType::Float && values_[i].isNull()) {
            values_[i] = 0.0;
            changed_[i] = true;
        }
    }
}

void Record::store(db::Connection &db)
{
    QStringList names;
    QVariantList params;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (isNew_ || changed_[i]) {
            names << db::QuoteIdentifier(columns_[i].name);
            params << values_[i];
        }
    }
    if (isNew_) {
        const QStringList marks(names.size(), QStringLiteral("?"));
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(SqlTable(table_), names.join(u", "), marks.join(u", ")),
                   params);
    } else if (!names.isEmpty()) {
        params << storedId_;
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(SqlTable(table_), names.join(u" = ?, ")),
                   params);
    }
    isNew_ = false;
    storedId_ = integer(u"id");
    changed_.fill(false);
}

void ApplyFieldValues(Record &record, const FieldValueList &values, const FieldRules &rules)
{
    for (const FieldValue &item : values.items()) {
        const qsizetype index = db::FindColumn(record.columns(), item.name);
        if (index < 0 || rules.kept.contains(item.name, Qt::CaseInsensitive))
            continue;
        if (!item.value.isEmpty()) {
            record.setText(item.name, item.value);
            continue;
        }
        const db::ColumnType type = record.columns()[index].type;
        switch (IsNumber(type) ? rules.emptyNumber : rules.emptyText) {
        case EmptyValue::Skip:
            break;
        case EmptyValue::Clear:
            record.set(item.name, IsNumber(type) ? db::NullOf(type) : QVariant(QStringLiteral("")));
            break;
        case EmptyValue::Refuse:
            throw db::DbError(db::ErrorKind::Conversion, QStringLiteral("%1 may not be empty").arg(item.name));
        }
    }
}

QString SqlTable(const QString &table)
{
    return db::QuoteIdentifier(table.toLower());
}

QString EntryTables(const ServerSettings &settings, const QString &entryName, const QString &setName)
{
    QString table;
    settings.withSettings([&](db::Connection &c) {
        const db::RowSet rows = c.query(
            QStringLiteral("SELECT etname FROM writeset WHERE wname = ? AND setname = ? ORDER BY id"), {entryName, setName});
        if (!rows.isEmpty())
            table = rows.first().text(0);
    });
    return table;
}

} // namespace kalvo::server
