#pragma once
// The row steps of the imports: an incoming row copied onto a local one by
// column name, new ids taken as a block, and the id counter of a table that
// took rows with foreign ids raised above them.

#include "platform/db/record.h"
#include "platform/db/row_set.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvo::server {

// Copies the columns of an incoming table onto rows of a local table: only
// the columns the local table has, found by name without regard to case
// (incoming names are only looked up, never put into SQL), converted to the
// local column's type. A memo column of the local table keeps its value when
// the incoming text is empty, and an incoming `use` (the older name of `yt`)
// is written into `yt`.
class ColumnCopy
{
public:
    // `kept`: local columns (lower case) that the copy never writes.
    ColumnCopy(db::Connection &db, const QString &table, const db::RowSet &incoming, const QStringList &kept = {});

    const QString &table() const { return table_; }
    const std::shared_ptr<const db::RecordLayout> &layout() const { return layout_; }
    void apply(const db::Row &from, db::Record &to) const;
    // A new local row holding the incoming row (the table's own layout).
    db::Record newRecord(const db::Row &from) const;

private:
    struct Pair {
        qsizetype from;
        qsizetype to; // the local column's index
        db::ColumnType type;
        bool memo;
    };
    // Calls write(local index, local name, value) for each copied column.
    template <typename Write>
    void copy(const db::Row &from, Write write) const;

    QString table_;
    std::shared_ptr<const db::RecordLayout> layout_;
    QList<Pair> pairs_;
};

// New ids of a table for `count` rows, taken from its counter at once.
class IdBlock
{
public:
    IdBlock(db::Connection &db, const QString &table, qint64 count);
    qint64 next();

private:
    qint64 next_ = 0;
    qint64 last_ = -1;
};

// The key by which business keys (numbers, dates) match: case left aside.
inline QString MatchKey(const QString &text)
{
    return text.toLower();
}

// The incoming row's text of `column`; empty when its file lacks the column.
inline QString IncomingText(const db::Row &row, QStringView column)
{
    return row.has(column) ? row.text(column) : QString();
}

} // namespace kalvo::server
