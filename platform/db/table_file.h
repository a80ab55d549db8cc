#pragma once
// The table files of the exchange packages and the backups: SQLite 3 files of
// our own, one table each, named as the source table in lower case, with
// every source column in order (INTEGER, REAL, TEXT or BLOB) and the rows as
// stored: NULL stays NULL, an empty text stays empty, doubles stay exact,
// texts are UTF-8. A file carries kTableFileApplicationId in its header, so a
// file of another kind is never taken for one of ours.
//
// Files come from other sites: the reader opens them read-only, with the
// schema untrusted, and refuses (TableFileError, never a crash) a file over
// the size bound, one that is not ours, one that fails SQLite's quick check
// and one holding anything besides its table and the key on `id`.

#include "platform/db/row_set.h"

#include <QString>
#include <memory>
#include <stdexcept>

struct sqlite3_stmt;

namespace kalvo::db {

// "KLTF" in the header's application_id field.
inline constexpr qint32 kTableFileApplicationId = 0x4B4C5446;
inline constexpr qint64 kTableFileSizeLimit = qint64(4) << 30;

class TableFileError : public std::runtime_error
{
public:
    TableFileError(const QString &file, const QString &reason);
    const QString &file() const { return file_; }
    const QString &reason() const { return reason_; }

private:
    QString file_;
    QString reason_;
};

struct TableFile {
    QString table; // lower case
    RowSet rows;
};

enum class TableFileMode {
    Anew,  // a new file, written under a temporary name and renamed over `path`
    Merge, // the rows merged into the file at `path`, keyed on `id`, as MergeTableFile
};

class RowStream;

// A table file written a row at a time, so that a table of any size is never
// held whole. Nothing reaches `path` until finish(); a writer left before it
// leaves the file at `path` as it was.
class TableFileWriter
{
public:
    // `columns`: those of the rows to come (a merge writes the file's own). Throws TableFileError.
    TableFileWriter(const QString &path, const QString &table, const QList<Column> &columns, TableFileMode mode);
    ~TableFileWriter();
    TableFileWriter(const TableFileWriter &) = delete;
    TableFileWriter &operator=(const TableFileWriter &) = delete;

    // A row of values in the order of the columns.
    void append(const QVariantList &values);
    // The current row of `row`, a statement with the columns, stored as append() stores its values.
    void appendCurrent(sqlite3_stmt *row);
    // Every row from the stream's current one to its end.
    void appendAll(RowStream &rows);
    void finish();

private:
    class File;
    // Where a column of the file takes its value: a column of the rows (-1: none), and the file's type.
    struct Place {
        qsizetype column;
        ColumnType type;
    };
    void mergeInto(const QString &path, const QList<Column> &columns);
    void insertBound();

    std::unique_ptr<File> file_;
    QList<Place> places_;
};

// Writes the file anew: under a temporary name in its folder, then renamed
// over `path`, so a reader never sees half a file.
void WriteTableFile(const QString &path, const QString &table, const RowSet &rows);

// Merges `rows` into the file keyed on `id`: a row whose id the file holds
// replaces that row, the others are appended; the file gets its key on `id`
// when it has none. Without a file at `path` it is written anew. The columns
// are the file's; a row's columns the file lacks are left out.
void MergeTableFile(const QString &path, const QString &table, const RowSet &rows);

// Reads a file of ours whole.
TableFile ReadTableFile(const QString &path, qint64 sizeLimit = kTableFileSizeLimit);

} // namespace kalvo::db
