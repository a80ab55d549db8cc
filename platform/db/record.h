#pragma once
// One row of a table held in memory: read (or made new), changed by the
// caller, and stored with bound values — a new row with every column, a read
// one with only the columns set since, by its `id`. Columns are found by name
// without regard to case; NULL reads as "" and 0. A quantity column of the
// account set (schema.h) keeps what is set to the quantity's decimals. The writers and the posting
// engine work on their rows through it.

#include "platform/db/column.h"
#include "platform/db/columns_by_name.h"
#include "platform/db/row_set.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace kalvo::db {

class Connection;

// The table and columns that the rows of one query share.
class RecordLayout
{
public:
    RecordLayout(QString table, QList<Column> columns);
    const QString &table() const { return table_; }
    const QList<Column> &columns() const { return columns_; }
    // Index of the column, or -1.
    qsizetype find(QStringView column) const;
    // Index of the column; a missing column throws DbError (Statement).
    qsizetype index(QStringView column) const;
    // Index of the `id` column, or -1: looked up once, as every record asks for it.
    qsizetype idIndex() const { return idIndex_; }
    // Whether the column at `index` holds a quantity.
    bool isQuantity(qsizetype index) const { return quantities_[index]; }
    // The statement that inserts a row with every column.
    const QString &insertStatement() const { return insert_; }
    // The statement that updates the `changed` columns of a row by its id;
    // made once for each set of columns (of a layout of up to 64 columns).
    QString updateStatement(const QList<bool> &changed) const;

private:
    QString makeUpdateStatement(const QList<bool> &changed) const;

    QString table_;
    QList<Column> columns_;
    QList<bool> quantities_;
    ColumnsByName byName_;
    qsizetype idIndex_ = -1;
    QStringList sqlColumns_; // the names quoted
    QString insert_;
    mutable QMutex mutex_;
    mutable QHash<quint64, QString> updates_; // by the set of columns, a bit each
};

// The layout of `table` with these columns, shared by every record of the process.
std::shared_ptr<const RecordLayout> SharedLayout(const QString &table, const QList<Column> &columns);

class Record
{
public:
    Record(std::shared_ptr<const RecordLayout> layout, QVariantList values, bool isNew);

    // A new row of `table`, every column NULL.
    static Record New(Connection &db, const QString &table);
    static Record Empty(std::shared_ptr<const RecordLayout> layout);
    // The row of `table` with that id, locked until the transaction ends; nullopt without one.
    static std::optional<Record> Find(Connection &db, const QString &table, qint64 id);
    // The rows of a query on `table`, sharing one layout.
    static QList<Record> FromRows(const QString &table, const RowSet &rows);
    // The rows that `sql`, a query on `table`, answers, read straight into records sharing one layout.
    static QList<Record> Query(Connection &db, const QString &table, const QString &sql, const QVariantList &params);
    // As above, handing each record to `take` as its row is read (it runs no statement on `db`).
    static void QueryEach(Connection &db, const QString &table, const QString &sql, const QVariantList &params,
                          const std::function<void(Record record)> &take);
    // A new row with this row's values, to be inserted.
    Record copy() const;

    const QString &table() const { return layout_->table(); }
    const QList<Column> &columns() const { return layout_->columns(); }
    const std::shared_ptr<const RecordLayout> &layout() const { return layout_; }
    bool isNew() const { return isNew_; }
    bool has(QStringView column) const { return layout_->find(column) >= 0; }

    const QVariant &value(QStringView column) const;
    // Every column's value in the layout's order.
    const QVariantList &values() const { return values_; }
    QString text(QStringView column) const;
    double number(QStringView column) const;
    qint64 integer(QStringView column) const;
    // The `id` column; a layout without one throws DbError (Statement).
    qint64 id() const;
    // A flag column: true only for the text "true" (row_set.h).
    bool flag(QStringView column) const { return IsTrueFlag(text(column)); }
    // NULL or an empty text.
    bool isEmpty(QStringView column) const { return text(column).isEmpty(); }
    // A reference column (an id) that names nothing: NULL or 0.
    bool isEmptyReference(QStringView column) const { return integer(column) == 0; }

    void set(QStringView column, const QVariant &value);
    // By the column's index in the layout, for the bulk writers.
    void setAt(qsizetype column, const QVariant &value);
    // The text converted to the column's type; DbError (Conversion) when it does not convert.
    void setText(QStringView column, const QString &text);
    // The column's number plus `change`.
    void add(QStringView column, double change) { set(column, number(column) + change); }
    // Every floating-point column that is still NULL becomes 0.
    void zeroEmptyNumbers();

    // Inserts a new row, or updates the columns set since the row was read.
    void store(Connection &db);

private:
    std::shared_ptr<const RecordLayout> layout_;
    QVariantList values_;
    QList<bool> changed_;
    bool isNew_;
    qint64 storedId_ = 0;
};

// A table name as the SQL of both engines finds it (tables are made with
// unquoted names, which PostgreSQL folds to lower case).
QString SqlTable(const QString &table);

} // namespace kalvo::db
