#pragma once
// Rows of the account set written as table files of the out folder: what the
// exports and the backup share. Passwords leave the set only as hashes.

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace kalvo::db {
class AttachedTableFiles;
class Connection;
} // namespace kalvo::db

namespace kalvo::server {

class ExchangeFolder;
class Tglasses;

// Runs `work` with the out folder's lock held throughout: "true", or "false" (the reason
// logged) when it throws; the files put in place before the failure stay.
QString WriteIntoOutFolder(Tglasses &session,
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

// The table files that one read transaction writes into the out folder, so
// that a table of any size is never held whole: on SQLite the set copies the
// rows into the files itself (attached_table_files.h) while it can attach
// them, else they go from the set to the file a row at a time.
class OutFiles
{
public:
    OutFiles(db::Connection &db, const ExchangeFolder &folder);
    ~OutFiles();
    OutFiles(const OutFiles &) = delete;
    OutFiles &operator=(const OutFiles &) = delete;

    db::Connection &db() const { return db_; }
    // Writes `rows` into the folder's file `fileName` as `mode` says.
    void write(const QString &fileName, const TableRows &rows, ExportMode mode);
    // After the transaction has committed: the files the set wrote put in place.
    void finish();

private:
    bool copiedInSqlite(const QString &path, const TableRows &rows, ExportMode mode) const;

    db::Connection &db_;
    const ExchangeFolder &folder_;
    std::unique_ptr<db::AttachedTableFiles> attached_; // SQLite
};

// Runs `work` in one read transaction on `db`; the files the set copied go in
// place once that has committed, none of them after a failure.
void WriteInOneRead(db::Connection &db, const ExchangeFolder &folder, const std::function<void(OutFiles &)> &work);

} // namespace kalvo::server
