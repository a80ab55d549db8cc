#pragma once
// Rows of the account set written as table files of the out folder: what the
// exports and the backup share. Passwords leave the set only as hashes.

#include <QString>
#include <QVariantList>
#include <functional>

namespace kalvo::db {
class Connection;
class RowStream;
} // namespace kalvo::db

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
struct TableRows {
    QString table;
    QString where = QStringLiteral("1 = 1");
    QVariantList params = {};
    QString orderBy = {};
};

enum class ExportMode {
    Anew,       // the file written anew, with no rows too
    AnewIfAny,  // written anew when there are rows; else left as it is
    MergeIfAny, // the rows merged into the file, keyed on `id`; none leave it as it is
};

// Writes `rows` into the folder's file `fileName` as `mode` says, a row at a
// time from the set to the file, so that a table of any size is never held
// whole; `seen` (if any) sees each row first.
void ExportRows(db::Connection &db, const ExchangeFolder &folder, const QString &fileName, const TableRows &rows,
                ExportMode mode, const std::function<void(db::RowStream &)> &seen = {});

} // namespace kalvo::server
