#pragma once
// The scratch table "readtemp" that a caller of the detail window fills with
// the rows it computed, and the condition contents it writes for the window's
// strip. Each detail kind read from "readtemp" has its own columns (texts
// without a stated size hold 20 characters, "float" is a double); the caller
// makes the table just before opening the window and drops it afterwards.

#include "client/core/rows_by_column.h"
#include "platform/db/schema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::client {

inline const QString kReadTemp = QStringLiteral("readtemp");

// A scratch table of `name` with `columns` written as "name:type" items: "i"
// integer, "f" float, "t" text of 20 characters, "t50" text of 50.
db::TableDef ScratchTable(const QString &name, const QString &columns);

// The columns of "readtemp" for `detailKind`; none for a kind not read from
// it. A kind with month columns has one float column per month of its period,
// named "t" followed by the month text of `months`.
std::optional<db::TableDef> ReadTempLayout(const QString &detailKind, const QStringList &months = {});

// Makes "readtemp" anew in the scratch database with `layout` and writes
// `rows` (values in the layout's column order) in one transaction, through
// one prepared insert bound by SQLite's C API. A text longer than its
// column's size is cut to it, as the table keeps it.
void FillReadTemp(db::Connection &scratch, const db::TableDef &layout, const QList<QVariantList> &rows);
void DropReadTemp(db::Connection &scratch);

// Makes "readtemp" for readers only: a table over `rows` themselves, held in
// memory until it is dropped, where they read as their copy would (see
// memory_table.h), else their copy as FillReadTemp writes it.
void ServeReadTemp(db::Connection &scratch, const db::TableDef &layout, const QList<QVariantList> &rows);
void ServeReadTemp(db::Connection &scratch, RowsByColumn rows);

enum class OtherConditions { Kept, Cleared };

// Writes the content of the shown "查询条件" rows of `detailKind` captioned as
// each pair's first; with `Cleared` the kind's other shown rows are emptied
// first. Rows not named keep their content from earlier openings.
void WriteConditionContents(db::Connection &health, const QString &detailKind,
                            const QList<QPair<QString, QString>> &contents,
                            OtherConditions others = OtherConditions::Kept);

} // namespace kalvo::client
