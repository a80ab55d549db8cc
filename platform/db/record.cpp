/*
 * Turns query rows into records and writes them back with bound values. Each record points to a
 * layout, shared through a process-wide cache, that holds the column lookup and the SQL texts,
 * while the record itself holds the values, a changed flag per column and the id it was stored
 * under. Setters fill values and flags; store() then inserts every column of a new record or
 * updates the flagged ones of a read one, and clears the flags. The cache and each layout's update
 * texts have their own mutex; records have none.
 */
#include "platform/db/record.h"

#include "common/quantity.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "platform/db/schema.h"

#include <QMutex>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

// A number set into a quantity column, held to the quantity's decimals; NULL and texts as they are.
QVariant HeldQuantity(const QVariant &value)
{
    // A null holding a floating type would read as 0 below, so it is returned first and stays
    // NULL.
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QuantityAtPrecision(value.toDouble());
    default:
        return value;
    }
}

} // namespace

// The name lookup is built from the member columns_, since the parameter has been moved from by
// then; this relies on columns_ being declared before byName_.
RecordLayout::RecordLayout(QString table, QList<Column> columns)
    : table_(std::move(table)), columns_(std::move(columns)), byName_(columns_)
{
    for (const Column &column : columns_) {
        sqlColumns_ << QuoteIdentifier(column.name);
        quantities_ << IsQuantityColumn(table_, column.name);
    }
    idIndex_ = find(u"id");
    // For columns id and name this lists both names and "?, ?". The three texts go into one arg()
    // call, so a "%1" inside a name is not replaced in turn.
    insert_ = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(SqlTable(table_), sqlColumns_.join(u", "),
                                                       QStringList(columns_.size(), u"?"_s).join(u", "));
}

QString RecordLayout::makeUpdateStatement(const QList<bool> &changed) const
{
    QStringList names;
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (changed[i])
            names << sqlColumns_[i];
    // The separator carries the "= ?" of each name but the last, which the template supplies: a
    // and b give "a = ?, b = ?". At least one column must be changed, or the SET list is empty.
    return u"UPDATE %1 SET %2 = ? WHERE id = ?"_s.arg(SqlTable(table_), names.join(u" = ?, "));
}

QString RecordLayout::updateStatement(const QList<bool> &changed) const
{
    // The key has one bit per column, so a wider layout cannot use the cache and builds its text
    // on each call.
    if (changed.size() > 64)
        return makeUpdateStatement(changed);
    quint64 key = 0;
    // Columns 0 and 2 changed give key 5.
    for (qsizetype i = 0; i < changed.size(); ++i)
        if (changed[i])
            key |= quint64(1) << i;
    const QMutexLocker lock(&mutex_);
    auto it = updates_.constFind(key);
    if (it == updates_.constEnd())
        it = updates_.insert(key, makeUpdateStatement(changed));
    // The text is copied out before the lock is released, so a later insert into the hash cannot
    // disturb it.
    return *it;
}

qsizetype RecordLayout::find(QStringView column) const
{
    return byName_.find(column);
}

qsizetype RecordLayout::index(QStringView column) const
{
    const qsizetype i = find(column);
    if (i < 0)
        throw DbError(ErrorKind::Statement, u"%1 has no column %2"_s.arg(table_, column));
    return i;
}

std::shared_ptr<const RecordLayout> SharedLayout(const QString &table, const QList<Column> &columns)
{
    static QMutex mutex;
    static QHash<QString, QList<std::shared_ptr<const RecordLayout>>> layouts;
    // The layout found for a list of columns, by the list's storage: a kept statement hands the
    // same list on every run, so its queries find their layout here without comparing columns.
    // An entry holds its list, so that the storage is not another list's while the entry stays.
    struct Found {
        QString table;
        QList<Column> columns;
        std::shared_ptr<const RecordLayout> layout;
    };
    static QHash<const Column *, Found> byStorage;
    constexpr qsizetype kMostFound = 1024; // past it, the lists of statements dropped since are let go

    const QMutexLocker lock(&mutex);
    // The size is compared too, as lists of different lengths can begin at the same storage.
    if (const auto found = byStorage.constFind(columns.constData());
        found != byStorage.constEnd() && found->table == table && found->columns.size() == columns.size())
        return found->layout;
    // Spellings of a table that differ only in case share a layout, which keeps the spelling it
    // was first made with.
    QList<std::shared_ptr<const RecordLayout>> &known = layouts[table.toLower()];
    auto layout = std::find_if(known.cbegin(), known.cend(), [&](const auto &l) { return l->columns() == columns; });
    if (layout == known.cend()) {
        known.append(std::make_shared<const RecordLayout>(table, columns));
        layout = known.cend() - 1;
    }
    // Clearing loses only the shortcut: the layouts stay in `layouts`, and the next query finds
    // its own again by comparing columns.
    if (byStorage.size() >= kMostFound)
        byStorage.clear();
    if (!columns.isEmpty())
        byStorage.insert(columns.constData(), {table, columns, *layout});
    return *layout;
}

Record::Record(std::shared_ptr<const RecordLayout> layout, QVariantList values, bool isNew)
    : layout_(std::move(layout)), values_(std::move(values)), changed_(values_.size(), false), isNew_(isNew)
{
    // A row read without an id column is still usable, so the id is taken only where there is one;
    // id() would throw otherwise.
    if (!isNew_ && layout_->idIndex() >= 0)
        storedId_ = id();
}

Record Record::Empty(std::shared_ptr<const RecordLayout> layout)
{
    QVariantList values;
    values.reserve(layout->columns().size());
    for (const Column &column : layout->columns())
        values.append(NullOf(column.type));
    return Record(std::move(layout), std::move(values), true);
}

Record Record::New(Connection &db, const QString &table)
{
    return Empty(SharedLayout(table, db.columnsOf(table)));
}

std::optional<Record> Record::Find(Connection &db, const QString &table, qint64 id)
{
    QList<Record> rows =
        Query(db, table, u"SELECT * FROM %1 WHERE id = ?%2"_s.arg(SqlTable(table), ForUpdate(db.engine())), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.takeFirst();
}

QList<Record> Record::FromRows(const QString &table, const RowSet &rows)
{
    const auto layout = SharedLayout(table, rows.columns());
    QList<Record> records;
    records.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        records.append(Record(layout, rows.values(i), false));
    return records;
}

QList<Record> Record::Query(Connection &db, const QString &table, const QString &sql, const QVariantList &params)
{
    QList<Record> records;
    QueryEach(db, table, sql, params, [&records](Record record) { records.append(std::move(record)); });
    return records;
}

void Record::QueryEach(Connection &db, const QString &table, const QString &sql, const QVariantList &params,
                       const std::function<void(Record record)> &take)
{
    std::shared_ptr<const RecordLayout> layout;
    db.queryEach(sql, params, [&](const QList<Column> &columns, QVariantList values) {
        // The layout is looked up on the first row and reused for the rest; a query without rows
        // never asks for one.
        if (!layout)
            layout = SharedLayout(table, columns);
        take(Record(layout, std::move(values), false));
    });
}

Record Record::copy() const
{
    // The id is copied with the other values, and store() inserts it as it stands unless the
    // caller sets another.
    return Record(layout_, values_, true);
}

const QVariant &Record::value(QStringView column) const
{
    return values_.at(layout_->index(column));
}

QString Record::text(QStringView column) const
{
    return TextOf(value(column));
}

double Record::number(QStringView column) const
{
    return NumberOf(value(column));
}

qint64 Record::integer(QStringView column) const
{
    return IntegerOf(value(column));
}

qint64 Record::id() const
{
    const qsizetype i = layout_->idIndex();
    // Without an id column, integer() goes through index(), which throws the error naming the
    // table.
    return i >= 0 ? IntegerOf(values_.at(i)) : integer(u"id");
}

void Record::set(QStringView column, const QVariant &value)
{
    setAt(layout_->index(column), value);
}

void Record::setAt(qsizetype column, const QVariant &value)
{
    values_[column] = layout_->isQuantity(column) ? HeldQuantity(value) : value;
    // The flag is set even when the value equals the old one, so store() writes the column anyway.
    changed_[column] = true;
}

void Record::setText(QStringView column, const QString &text)
{
    // The text is converted before set() runs, so a failed conversion leaves the record as it was.
    const qsizetype i = layout_->index(column);
    set(column, ValueFromText(text, columns()[i].type, column));
}

void Record::zeroEmptyNumbers()
{
    for (qsizetype i = 0; i < values_.size(); ++i) {
        if (columns()[i].type == ColumnType::Float && values_[i].isNull()) {
            values_[i] = 0.0;
            changed_[i] = true;
        }
    }
}

void Record::store(Connection &db)
{
    if (isNew_) {
        db.execute(layout_->insertStatement(), values_);
    } else {
        QVariantList params;
        params.reserve(changed_.count(true) + 1); // the changed values and the id, in one allocation
        // Values go in column order, as the names in the update statement do, with the id last: if
        // only the second column is set on row 7, the parameters are its value and 7.
        for (qsizetype i = 0; i < values_.size(); ++i)
            if (changed_[i])
                params << values_[i];
        // The row is found by the id it was stored under, so a record whose id column was set
        // still updates its old row. With nothing changed, no statement runs.
        if (!params.isEmpty())
            db.execute(layout_->updateStatement(changed_), params << storedId_);
    }
    // Reached only when the statement did not throw; after a failure the flags and the old id
    // remain, and store() can be called again.
    isNew_ = false;
    if (layout_->idIndex() >= 0)
        storedId_ = id();
    changed_.fill(false);
}

QString SqlTable(const QString &table)
{
    // Quoted names are not folded by PostgreSQL, so the name is lowered before quoting.
    return QuoteIdentifier(table.toLower());
}

} // namespace kalvo::db
