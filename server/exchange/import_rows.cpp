/*
 * Copies incoming rows onto local tables and hands out ids for the rows that are new. A ColumnCopy
 * settles once, when built, which incoming column feeds which local one; apply() and newRecord()
 * then run every row through that same list of pairs, converting each value on the way. IdBlock
 * takes its ids from the table's counter in the settings table, so that many rows cost at most one
 * extra counter update.
 */
#include "server/exchange/import_rows.h"

#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/settings_row.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// The memo columns of the installed partner and document layouts.
const QHash<QString, QStringList> kMemoColumns = {{u"maincheck"_s, {u"description"_s}}};

const QString kOlderYt = u"use"_s;
const QString kYt = u"yt"_s;

// The incoming value as the local column takes it; a value that does not
// convert throws DbError (Conversion).
QVariant LocalValue(const QVariant &value, db::ColumnType type, const QString &column)
{
    if (value.isNull())
        return db::NullOf(type);
    const int incoming = value.typeId();
    switch (type) {
    case db::ColumnType::Integer:
        // Only whole-number types pass straight through; a double or a text meant for an integer
        // column goes through its text form below, where one that does not convert throws.
        if (incoming == QMetaType::LongLong || incoming == QMetaType::Int)
            return value.toLongLong();
        break;
    case db::ColumnType::Float:
        if (incoming == QMetaType::Double || incoming == QMetaType::LongLong || incoming == QMetaType::Int)
            return value.toDouble();
        break;
    case db::ColumnType::Blob: return value;
    default: return db::TextOf(value);
    }
    return db::ValueFromText(db::TextOf(value), type, column);
}

void SetCounter(db::Connection &db, const QString &table, qint64 value)
{
    db.execute(u"UPDATE systemset SET f_value = ? WHERE %1"_s.arg(db::kSettingsRowMatch),
               {QString::number(value), db::kCounterKey, table});
}

} // namespace

ColumnCopy::ColumnCopy(db::Connection &db, const QString &table, const db::RowSet &incoming, const QStringList &kept)
    : table_(table), layout_(db::SharedLayout(table, db.columnsOf(table)))
{
    const QList<db::Column> &local = layout_->columns();
    const QStringList memos = kMemoColumns.value(table);
    const qsizetype olderYt = incoming.columnIndex(kOlderYt);
    for (qsizetype to = 0; to < local.size(); ++to) {
        const db::Column &column = local[to];
        const QString name = column.name.toLower();
        if (kept.contains(name))
            continue;
        qsizetype from = incoming.columnIndex(name);
        // When the incoming table has both `use` and `yt`, `use` wins. The result still lands in
        // the local `yt`.
        if (name == kYt && olderYt >= 0)
            from = olderYt;
        if (from >= 0)
            pairs_.append({from, to, column.type, memos.contains(name)});
    }
}

template <typename Write>
void ColumnCopy::copy(const db::Row &from, Write write) const
{
    for (const Pair &pair : pairs_) {
        const QVariant &value = from.value(pair.from);
        if (pair.memo && db::TextOf(value).isEmpty())
            continue;
        const QString &name = layout_->columns()[pair.to].name;
        write(pair.to, name, LocalValue(value, pair.type, name));
    }
}

void ColumnCopy::apply(const db::Row &from, db::Record &to) const
{
    // Set by name, since the caller's record need not share this layout; newRecord() builds on
    // layout_ itself and can set by index.
    copy(from, [&to](qsizetype, const QString &name, const QVariant &value) { to.set(name, value); });
}

db::Record ColumnCopy::newRecord(const db::Row &from) const
{
    db::Record record = db::Record::Empty(layout_);
    copy(from, [&record](qsizetype index, const QString &, const QVariant &value) { record.setAt(index, value); });
    return record;
}

IdBlock::IdBlock(db::Connection &db, const QString &table, qint64 count)
{
    if (count <= 0)
        return;
    next_ = db::NextTableId(db, table);
    last_ = next_ + count - 1;
    // With a first id of 11 and a count of 5, last_ is 15 and the counter is moved to 15, so later
    // ids start behind the block.
    if (count > 1)
        SetCounter(db, table, last_);
}

qint64 IdBlock::next()
{
    // At most `count` calls are allowed; a block made for zero rows (0 and -1) has none to give.
    Q_ASSERT(next_ <= last_);
    return next_++;
}

} // namespace kalvo::server
