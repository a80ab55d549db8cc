#pragma once
// The steps every writer uses to turn a client's record into rows: a row of
// one table held in memory and stored with bound values (`Record`), a
// `FieldValueList` written into it (`ApplyFieldValues`), and the tables behind
// an entry window (`EntryTables`).

#include "common/wire_lists.h"
#include "platform/db/column.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class ServerSettings;

class Record
{
public:
    // A new row of `table`, every column NULL.
    static Record New(db::Connection &db, const QString &table);
    // The row of `table` with that id, locked until the transaction ends; nullopt without one.
    static std::optional<Record> Find(db::Connection &db, const QString &table, qint64 id);

    const QString &table() const { return table_; }
    bool isNew() const { return isNew_; }
    const QList<db::Column> &columns() const { return columns_; }
    bool has(QStringView column) const { return db::FindColumn(columns_, column) >= 0; }

    // The readings of the system: NULL is "" and 0. A column the table lacks throws DbError.
    QVariant value(QStringView column) const;
    QString text(QStringView column) const;
    double number(QStringView column) const;
    qint64 integer(QStringView column) const;
    // NULL or an empty text.
    bool isEmpty(QStringView column) const { return text(column).isEmpty(); }

    void set(QStringView column, const QVariant &value);
    // The text converted to the column's type; DbError (Conversion) when it does not convert.
    void setText(QStringView column, const QString &text);
    // Every floating-point column that is still NULL becomes 0.
    void zeroEmptyNumbers();

    // Inserts a new row with every column, or updates the columns set since the row was read.
    void store(db::Connection &db);

private:
    Record(QString table, QList<db::Column> columns, QVariantList values, bool isNew);
    qsizetype indexOf(QStringView column) const;

    QString table_;
    QList<db::Column> columns_;
    QVariantList values_;
    QList<bool> changed_;
    bool isNew_ = true;
    qint64 storedId_ = 0;
};

// What ApplyFieldValues does with an item whose value is empty.
enum class EmptyValue {
    Skip,   // the column keeps its value
    Clear,  // the column becomes empty: "" for text, NULL for numbers
    Refuse, // the call fails, as for any value that does not convert
};

struct FieldRules {
    EmptyValue emptyText = EmptyValue::Clear;
    EmptyValue emptyNumber = EmptyValue::Refuse;
    // Columns that the list never writes (compared without regard to case).
    QStringList kept;
};

// Writes the items of `values` into the columns of the same name (without
// regard to case); items naming no column of the record are passed over. A
// value that does not convert to its column's type throws DbError.
void ApplyFieldValues(Record &record, const FieldValueList &values, const FieldRules &rules);

// A table name as the SQL of both engines finds it (tables are made with
// unquoted names, which PostgreSQL folds to lower case).
QString SqlTable(const QString &table);

// The table of an entry window: `etname` of the first `writeset` row with that
// `wname` and `setname` ("主表名" or "细表名"); empty when there is none.
QString EntryTables(const ServerSettings &settings, const QString &entryName, const QString &setName);

inline const QString kMainTable = QStringLiteral("主表名");
inline const QString kLineTable = QStringLiteral("细表名");

// The entry actions (`dotype`) of the writers.
inline const QString kAdd = QStringLiteral("添加");
inline const QString kChange = QStringLiteral("修改");
inline const QString kDelete = QStringLiteral("删除");

} // namespace kalvo::server
