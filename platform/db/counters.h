#pragma once
// Id and number allocation from the counter rows of `systemset`:
//   "标识" / table name              the last id of the table
//   "自动编号配置" / kind + "自动编号当前号码"  the last number of a numbering kind
//   "自动编号配置" / kind + "自动编号前缀"    the prefix of that kind
// Both run inside the caller's transaction and are atomic on both engines:
// one statement increments and returns, and a missing row is created under
// the unique index on (mkey, lower(name)), so two connections never get the
// same id. The database itself hands out no id.

#include <QString>

namespace kalvo::db {

class Connection;

inline const QString kCounterKey = QStringLiteral("标识");
inline const QString kNumberingKey = QStringLiteral("自动编号配置");

// The next id of `table`; a missing counter row is created (its own id from the
// "systemset" counter) and the first id is 1.
qint64 NextTableId(Connection &connection, const QString &table);
// The first of `count` (at least 1) consecutive new ids of `table`: the ids
// that `count` calls of NextTableId would hand out, in one statement.
qint64 ReserveTableIds(Connection &connection, const QString &table, qint64 count);

// Holds the counter row of `table` until the transaction ends (creating it at
// 0 when missing): writers that hold it take turns, and each one's later
// statements see what the one before committed.
void HoldTableCounter(Connection &connection, const QString &table);

// Raises the counter of `table` to at least the table's largest id, so that
// rows written with ids of their own (an import) are never handed out again;
// a missing counter row is created when the table has rows.
void RaiseTableCounter(Connection &connection, const QString &table);

// The next number of `kind` ("零售客户", "批发客户", "供货商", "商品", "单据"): the
// prefix followed by the counter padded with "0" to 6 digits. A missing or
// empty counter starts at 1, one that is not a whole number throws
// SettingNotANumber (settings_row.h); a missing prefix is empty, and its row
// is created only when `createPrefixRow` is true.
QString NextAutoNumber(Connection &connection, const QString &kind, bool createPrefixRow);
// The next automatic number of `kind` that no row of `table` holds yet: the
// partner kinds count apart in one table, so a number another kind handed
// out is passed over.
QString NextUnusedAutoNumber(Connection &connection, const QString &kind, const QString &table);

} // namespace kalvo::db
