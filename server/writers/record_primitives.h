#pragma once
// The steps every writer uses to turn a client's record into rows: a
// `FieldValueList` written into a row (`ApplyFieldValues`), and the tables
// behind an entry window (`EntryTables`).

#include "common/wire_lists.h"
#include "platform/db/column.h"
#include "platform/db/record.h"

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

// The writers' rows are the data layer's records.
using db::Record;
using db::SqlTable;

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
// value that does not convert to its column's type throws DbError; a text
// longer than its column takes is refused as RequireTextFits() refuses it.
void ApplyFieldValues(Record &record, const FieldValueList &values, const FieldRules &rules);

// Refuses (Refusal) a client's `value` for a column that clients may write
// when it is longer than the column takes (server/accountset/text_lengths.h),
// unless the row holds it already (`stored`).
void RequireTextFits(const QString &table, const QString &column, const QString &value, const QString &stored);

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
