#pragma once
// Rows of the account set written as table files of the out folder: what the
// exports and the backup share. Passwords leave the set only as hashes.

#include "platform/db/row_set.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class ExchangeFolder;
class Tglasses;

// Runs `work` for an operator who holds `right` (none: any operator), with
// the out folder's lock held throughout: "true", or "false" (the reason
// logged) when it throws; the files written before the failure stay.
QString WriteIntoOutFolder(Tglasses &session, const QString &right,
                           const std::function<void(db::Connection &, const ExchangeFolder &)> &work);

// The rows of `table` that `where` chooses (its values bound), in the order
// `orderBy` (empty: the table's key, `id` but for `t_blob`).
db::RowSet SelectRows(db::Connection &db, const QString &table, const QString &where = QStringLiteral("1 = 1"),
                      const QVariantList &params = {}, const QString &orderBy = {});

// Writes `rows` of `table` anew as the folder's file `fileName`.
void WriteExportFile(const ExchangeFolder &folder, const QString &fileName, const QString &table,
                     const db::RowSet &rows);

// Merges `rows` of `table` into the folder's file `fileName`, keyed on `id`.
void MergeExportFile(const ExchangeFolder &folder, const QString &fileName, const QString &table,
                     const db::RowSet &rows);

} // namespace kalvo::server
