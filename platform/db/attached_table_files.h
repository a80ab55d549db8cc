#pragma once
// Table files (table_file.h) that an SQLite database fills itself from its
// own tables: each file is attached to the database's connection under a
// temporary name and filled by one INSERT … SELECT in the connection's
// transaction, so that the rows never leave SQLite. The files are whole once
// that transaction has committed; finish() then puts them in place.
// SQLite attaches a few files at most to a connection (hasRoom()).

#include "platform/db/column.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct sqlite3;

namespace kalvo::db {

class Connection;

class AttachedTableFiles
{
public:
    explicit AttachedTableFiles(Connection &db);
    // Detaches the files; those not put in place are removed.
    ~AttachedTableFiles();
    AttachedTableFiles(const AttachedTableFiles &) = delete;
    AttachedTableFiles &operator=(const AttachedTableFiles &) = delete;

    bool hasRoom() const;
    // Whether the file at `path` is being written here.
    bool holds(const QString &path) const;
    // Writes the file at `path` anew (again, if it is being written here):
    // table `table` with `columns`, the rows of "SELECT `columns` `from`"
    // (`params` bound), each value as its column's type. Throws DbError.
    void write(const QString &path, const QString &table, const QList<Column> &columns, const QString &from,
               const QVariantList &params);
    // Merges the rows of "SELECT … `from`" into the file being written at
    // `path`, keyed on `id`, as MergeTableFile merges. Throws DbError.
    void merge(const QString &path, const QString &from, const QVariantList &params);
    // After the connection's transaction has committed: every file written in
    // place. Throws DbError, TableFileError.
    void finish();

private:
    struct File {
        QString path;
        QString schema; // the name the file is attached as
        QString table;  // quoted, within the schema
        QList<Column> columns;
        bool keyed = false;
    };
    File &fileAt(const QString &path);
    File &attach(const QString &path);
    void insert(const File &file, const QString &from, const QVariantList &params, const QString &ending);
    void execute(const QString &sql);
    void detachAll();

    sqlite3 *db_;
    int room_;
    QList<File> files_;
};

} // namespace kalvo::db
