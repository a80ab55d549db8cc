/*
 * Writes, merges and reads SQLite databases that hold one table. TableFileWriter works on a
 * temporary file: its constructor prepares one INSERT and maps each of its places to a column of
 * the given rows, each append binds and runs it, and finish() commits and puts the file in place.
 * A writer destroyed without finish() removes the temporary file and leaves the one at `path` as
 * it was. Reading and merging start with OpenChecked, which tests the header, the integrity and
 * the schema before any row is used.
 */
#include "platform/db/table_file.h"

#include "platform/db/row_stream.h"
#include "platform/db/sqlite_statement.h"
#include "platform/db/table_file_format.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace kalvo::db {

using namespace Qt::StringLiterals;

// what() joins the two, as in "a.db: is damaged", while file_ and reason_ keep them apart.
TableFileError::TableFileError(const QString &file, const QString &reason)
    : std::runtime_error((file + u": "_s + reason).toStdString()), file_(file), reason_(reason)
{}

// The open files of the writer and the reader (named outside an anonymous
// namespace, since the writer's own file holds them).
namespace table_files {

// One open SQLite file, used by one thread only (so without SQLite's locks
// around every call); every failure becomes a TableFileError naming it.
class SqliteFile
{
public:
    SqliteFile(const QString &path, int flags) : path_(path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~SqliteFile() { close(); }
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    sqlite3 *handle() const { return db_; }
    void close()
    {
        // SQLite ignores a null handle, so the destructor may follow an earlier close().
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    void execute(const QString &sql)
    {
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        // The UTF-8 bytes live only until the call returns; that is enough, since a prepared
        // statement keeps its own copy of its text.
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            fail();
        return statement;
    }

    [[noreturn]] void fail() const
    {
        throw TableFileError(path_, db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : u"cannot be opened"_s);
    }

private:
    QString path_;
    sqlite3 *db_ = nullptr;
};

// Owns one prepared statement and finalizes it. It refers to its SqliteFile for errors, so it must
// end before that file does.
class FileStatement
{
public:
    FileStatement(SqliteFile &file, const QString &sql) : file_(file), statement_(file.prepare(sql)) {}
    ~FileStatement() { sqlite3_finalize(statement_); }
    FileStatement(const FileStatement &) = delete;
    FileStatement &operator=(const FileStatement &) = delete;

    sqlite3_stmt *get() const { return statement_; }
    // True while a row is there.
    bool step()
    {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW)
            return true;
        // A result that is neither a row nor the end is a failure, and the message is still that
        // of this step.
        if (result != SQLITE_DONE)
            file_.fail();
        return false;
    }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement_, column)),
                                 sqlite3_column_bytes(statement_, column));
    }

private:
    SqliteFile &file_;
    sqlite3_stmt *statement_;
};

} // namespace table_files

namespace {

using table_files::FileStatement;
using table_files::SqliteFile;

// The whole number of a value: a fraction is cut off, as SQLite's CAST cuts
// it, so that a file the set copies itself (attached_table_files.h) holds the same.
qint64 WholeNumberOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::Double)
        return value.toLongLong();
    // Converting a double outside the range of qint64 is undefined in C++, so both ends are cut
    // off first: 1e300 gives the largest number, while 2.9 gives 2 and -2.9 gives -2.
    // double(largest) rounds up to 2^63, which does not fit itself, hence the >= below.
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const double number = value.toDouble();
    if (number <= double(smallest))
        return smallest;
    return number >= double(largest) ? largest : qint64(number);
}

void Bind(sqlite3_stmt *statement, int parameter, const QVariant &value, ColumnType type)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, parameter);
        return;
    }
    // The column's type decides how the value is stored, not the value's own: the text "12" bound
    // for an Integer column becomes the whole number 12.
    switch (type) {
    case ColumnType::Integer: sqlite3_bind_int64(statement, parameter, WholeNumberOf(value)); return;
    case ColumnType::Float: sqlite3_bind_double(statement, parameter, value.toDouble()); return;
    case ColumnType::Blob: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, parameter, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case ColumnType::Text:
    case ColumnType::Date: break;
    }
    // Texts and dates both end here. The bytes are local, so SQLite has to copy them.
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text64(statement, parameter, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

ColumnType TypeOfDeclared(const QString &declared, const QString &path)
{
    static const QHash<QString, ColumnType> types{{u"INTEGER"_s, ColumnType::Integer},
                                                  {u"REAL"_s, ColumnType::Float},
                                                  {u"TEXT"_s, ColumnType::Text},
                                                  {u"BLOB"_s, ColumnType::Blob}};
    // The case does not matter, so `integer` passes as INTEGER. A type outside these four, such as
    // VARCHAR(20), refuses the file, and no column comes back as a Date.
    const auto it = types.constFind(declared.toUpper());
    if (it == types.cend())
        throw TableFileError(path, u"a column of type "_s + declared);
    return *it;
}

// Uses plain file access only and runs before SQLite opens the file, so a missing, oversized or
// foreign file is refused without SQLite parsing any of it.
void CheckHeader(const QString &path, qint64 sizeLimit)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw TableFileError(path, u"is missing"_s);
    if (info.size() > sizeLimit)
        throw TableFileError(path, u"is larger than allowed"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableFileError(path, u"cannot be opened"_s);
    // An SQLite database begins with a header of 100 bytes; a shorter file cannot be one.
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw TableFileError(path, u"is not a table file"_s);
    // Goes through quint8 because char may be signed: a byte of 0xF0 would otherwise fill the
    // upper bits of the shifted sum.
    const auto byte = [&header](int i) { return quint32(quint8(header[i])); };
    // The application id lies at offset 68 with its highest byte first, so the bytes 0, 0, 1, 2
    // make 258.
    const qint32 applicationId = qint32(byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71));
    if (applicationId != kTableFileApplicationId)
        throw TableFileError(path, u"is not a table file"_s);
}

// The one table of the file; anything else in its schema but the key on it refuses the file.
QString OnlyTable(SqliteFile &file, const QString &path)
{
    FileStatement schema(file, u"SELECT type, name, tbl_name FROM sqlite_master"_s);
    QString table;
    QStringList others;
    while (schema.step()) {
        const QString type = schema.text(0);
        // The first table gives the name. A second one goes to `others` like views, triggers and
        // indexes do, and is judged below.
        if (type == u"table" && table.isEmpty())
            table = schema.text(1);
        else
            others << type + u' ' + schema.text(1) + u' ' + schema.text(2);
    }
    // A file without a table leaves the name empty, which this pattern refuses too. The writer
    // puts names in lower case, so a capital letter does not come from it.
    static const QRegularExpression plainName(u"^[a-z_][a-z0-9_]*$"_s);
    if (!plainName.match(table).hasMatch())
        throw TableFileError(path, u"holds no table of a plain name"_s);
    // The one entry let through is an index with the key's own name on this very table.
    if (!others.isEmpty() && others != QStringList{u"index "_s + kTableFileKeyIndex + u' ' + table})
        throw TableFileError(path, u"holds more than its table"_s);
    return table;
}

void QuickCheck(SqliteFile &file, const QString &path)
{
    FileStatement check(file, u"PRAGMA quick_check"_s);
    // A sound file answers one row, `ok`; a damaged one answers its problems instead. The last
    // step makes sure that nothing follows the `ok`.
    if (!check.step() || check.text(0) != u"ok" || check.step())
        throw TableFileError(path, u"is damaged"_s);
}

// A file of ours open read-only, checked as untrusted, with its one table and its columns.
struct CheckedFile {
    // Held by pointer because a SqliteFile can be neither copied nor moved, while this struct is
    // returned by value.
    std::unique_ptr<SqliteFile> file;
    QString table;
    QList<Column> columns;
};

CheckedFile OpenChecked(const QString &path, qint64 sizeLimit)
{
    CheckHeader(path, sizeLimit);
    CheckedFile checked{std::make_unique<SqliteFile>(path, SQLITE_OPEN_READONLY), {}, {}};
    SqliteFile &file = *checked.file;
    // Both settings come before the first query, since that query already loads the file's schema.
    // The first keeps the schema from calling functions that are not marked harmless, the second
    // refuses SQL that could corrupt the database.
    sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    QuickCheck(file, path);
    checked.table = OnlyTable(file, path);
    FileStatement info(file, u"SELECT name, type FROM pragma_table_info(?)"_s);
    const QByteArray table = checked.table.toUtf8();
    sqlite3_bind_text(info.get(), 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    while (info.step())
        checked.columns << Column{info.text(0), TypeOfDeclared(info.text(1), path)};
    return checked;
}

// SQLite's storage class of a value of the type, as Bind() stores it.
int StorageClassOf(ColumnType type)
{
    // Has to change together with Bind(): appendCurrent() copies a value unchanged where its
    // storage class matches this one.
    switch (type) {
    case ColumnType::Integer: return SQLITE_INTEGER;
    case ColumnType::Float: return SQLITE_FLOAT;
    case ColumnType::Blob: return SQLITE_BLOB;
    case ColumnType::Text:
    case ColumnType::Date: break;
    }
    return SQLITE_TEXT;
}

void WriteTableRows(const QString &path, const QString &table, const RowSet &rows, TableFileMode mode)
{
    TableFileWriter writer(path, table, rows.columns(), mode);
    for (qsizetype row = 0; row < rows.size(); ++row)
        writer.append(rows.values(row));
    writer.finish();
}

} // namespace

// The writer's file: made anew under a temporary name, or a copy of the file
// at `path` to merge into; renamed over `path` by finish().
class TableFileWriter::File
{
public:
    File(const QString &path, bool copy) : path_(path), temporary_(TemporaryTableFile(path))
    {
        // QFile::copy does not overwrite, so a file left by an interrupted run would make a merge
        // fail, and a new file would start with the old content.
        QFile::remove(temporary_);
        if (copy && !QFile::copy(path, temporary_))
            throw TableFileError(path, u"cannot be copied to merge into"_s);
        // A copied file is opened as it is; otherwise SQLite creates an empty database.
        sqlite_.emplace(temporary_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    ~File()
    {
        // The statement ends before its database, and both before the removal, since Windows does
        // not remove a file that is still open.
        statement_.reset();
        sqlite_.reset();
        if (!finished_)
            QFile::remove(temporary_);
    }

    SqliteFile &sqlite() { return *sqlite_; }
    // Valid only between prepare() and finish(); outside that span the optional is empty.
    FileStatement &statement() { return *statement_; }
    void prepare(const QString &sql) { statement_.emplace(*sqlite_, sql); }

    // Commits, closes and renames the file into place.
    void finish()
    {
        // The order matters: the rows are committed while the connection is open, and the file is
        // closed before it is renamed. finished_ is set last, so a failure in any step still lets
        // the destructor remove the temporary file.
        sqlite_->execute(u"COMMIT"_s);
        statement_.reset();
        sqlite_.reset();
        PutTableFileInPlace(temporary_, path_);
        finished_ = true;
    }

private:
    QString path_;
    QString temporary_;
    std::optional<SqliteFile> sqlite_;
    std::optional<FileStatement> statement_;
    bool finished_ = false;
};

TableFileWriter::TableFileWriter(const QString &path, const QString &table, const QList<Column> &columns,
                                 TableFileMode mode)
{
    const QString name = table.toLower();
    // A merge without a file to merge into goes on below and makes a new one.
    if (mode == TableFileMode::Merge && QFileInfo::exists(path)) {
        mergeInto(path, columns);
        return;
    }
    file_ = std::make_unique<File>(path, false);
    QStringList marks;
    for (qsizetype column = 0; column < columns.size(); ++column) {
        marks << u"?"_s;
        places_ << Place{column, columns[column].type};
    }
    SqliteFile &file = file_->sqlite();
    // The journal and the syncs can be left out because a broken write costs only the temporary
    // file. The page size counts only while the database is empty, so it is set before the table
    // is created; the application id is what CheckHeader() looks for.
    file.execute(u"PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA page_size=%1; PRAGMA application_id=%2"_s
                     .arg(kTableFilePageSize)
                     .arg(kTableFileApplicationId));
    file.execute(CreateTableFileTable(QuotedName(name), columns));
    // A file begun by a merge gets its key at once; one written anew goes without until
    // mergeInto() adds it to a copy.
    if (mode == TableFileMode::Merge)
        file.execute(CreateKeyOnId(QuotedName(kTableFileKeyIndex), QuotedName(name)));
    // One transaction spans all the rows, as otherwise each insert would be committed on its own;
    // File::finish() ends it.
    file.execute(u"BEGIN"_s);
    // Three columns give VALUES (?,?,?), with place 1 for the first column given.
    file_->prepare(u"INSERT INTO "_s + QuotedName(name) + u" VALUES ("_s + marks.join(u',') + u')');
}

// A copy of the file, checked as a reader checks it, with its key on `id`;
// a row of `columns` replaces the row of its id in place, or is appended.
// The columns are the file's; those the rows lack are NULL.
void TableFileWriter::mergeInto(const QString &path, const QList<Column> &columns)
{
    const CheckedFile shape = OpenChecked(path, kTableFileSizeLimit);
    const bool fileHasId = std::any_of(shape.columns.cbegin(), shape.columns.cend(),
                                       [](const Column &column) { return column.name == u"id"; });
    const bool rowsHaveId =
        std::any_of(columns.cbegin(), columns.cend(), [](const Column &column) { return column.name == u"id"; });
    // Rows are matched by `id` alone, so the file and the new rows must both have that column.
    if (!fileHasId || !rowsHaveId)
        throw TableFileError(path, u"has no id to merge on"_s);
    // The original is closed before it is copied; the table's name and the columns in `shape` stay
    // usable.
    shape.file->close();
    file_ = std::make_unique<File>(path, true);
    QStringList names;
    QStringList marks;
    for (const Column &column : shape.columns) {
        const auto source = std::find_if(columns.cbegin(), columns.cend(),
                                         [&](const Column &given) { return given.name == column.name; });
        // For a file with id, name, note and rows with name, id, the places take columns 1, 0 and
        // -1, where -1 binds NULL. The type is the file's, so the new values are converted to what
        // the file already holds.
        places_ << Place{source == columns.cend() ? -1 : qsizetype(source - columns.cbegin()), column.type};
        names << QuotedName(column.name);
        marks << u"?"_s;
    }
    SqliteFile &file = file_->sqlite();
    file.execute(u"PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF"_s);
    // Made on the copy, so the file at `path` is untouched until finish().
    file.execute(CreateKeyOnId(QuotedName(kTableFileKeyIndex), QuotedName(shape.table)));
    file.execute(u"BEGIN"_s);
    file_->prepare(u"INSERT INTO "_s + QuotedName(shape.table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s +
                   marks.join(u',') + u')' + MergeOnId(shape.columns));
}

// Has to stand after the definition of File, since file_ can only delete a complete type.
TableFileWriter::~TableFileWriter() = default;

void TableFileWriter::append(const QVariantList &values)
{
    sqlite3_stmt *insert = file_->statement().get();
    // Every place is bound for every row, NULL included: a reset keeps the old bindings, so a
    // place left out would repeat the value of the row before. `values` must have the columns the
    // writer was made with, in their order.
    for (qsizetype place = 0; place < places_.size(); ++place) {
        const Place &from = places_[place];
        Bind(insert, int(place + 1), from.column < 0 ? QVariant() : values.at(from.column), from.type);
    }
    insertBound();
}

void TableFileWriter::appendCurrent(sqlite3_stmt *row)
{
    static const QVariant null = NullOf(ColumnType::Text);
    sqlite3_stmt *insert = file_->statement().get();
    for (qsizetype place = 0; place < places_.size(); ++place) {
        const Place &from = places_[place];
        const int column = int(from.column);
        // A value stored as its column's type goes as it is, a whole number
        // into a column of doubles as that double; any other is converted as
        // append() converts it.
        sqlite3_value *value = column < 0 ? nullptr : sqlite3_column_value(row, column);
        // A text '12' meant for an Integer column matches none of the direct cases and takes the
        // last branch, where Bind() makes it 12.
        const int stored = value ? sqlite3_value_type(value) : SQLITE_NULL;
        if (stored == SQLITE_NULL)
            sqlite3_bind_null(insert, int(place + 1));
        else if (stored == StorageClassOf(from.type))
            sqlite3_bind_value(insert, int(place + 1), value);
        else if (stored == SQLITE_INTEGER && from.type == ColumnType::Float)
            sqlite3_bind_double(insert, int(place + 1), double(sqlite3_value_int64(value)));
        else
            Bind(insert, int(place + 1), SqliteColumnValue(row, column, null), from.type);
    }
    insertBound();
}

void TableFileWriter::appendAll(RowStream &rows)
{
    // The current row is used before the first advance(), so the stream has to stand on its first
    // row when it comes in.
    for (; !rows.atEnd(); rows.advance()) {
        // A stream that can show its SQLite statement spares the row the way through a list of
        // QVariants.
        if (sqlite3_stmt *row = rows.sqliteRow())
            appendCurrent(row);
        else
            append(rows.values());
    }
}

void TableFileWriter::insertBound()
{
    FileStatement &insert = file_->statement();
    insert.step();
    // SQLite refuses to bind to a statement that has been stepped and not reset, so this makes it
    // ready for the next row.
    sqlite3_reset(insert.get());
}

void TableFileWriter::finish()
{
    // The statement is gone after this, so nothing more can be appended.
    file_->finish();
}

void WriteTableFile(const QString &path, const QString &table, const RowSet &rows)
{
    WriteTableRows(path, table, rows, TableFileMode::Anew);
}

void MergeTableFile(const QString &path, const QString &table, const RowSet &rows)
{
    WriteTableRows(path, table, rows, TableFileMode::Merge);
}

TableFile ReadTableFile(const QString &path, qint64 sizeLimit)
{
    const CheckedFile checked = OpenChecked(path, sizeLimit);
    SqliteFile &file = *checked.file;
    const QList<Column> &columns = checked.columns;
    TableFile result{checked.table, RowSet(columns)};

    FileStatement select(file, u"SELECT * FROM "_s + QuotedName(result.table));
    while (select.step()) {
        QVariantList values;
        values.reserve(columns.size());
        // Only a NULL takes the column's declared type. Other values keep the type they are stored
        // as, so a text 'abc' in an INTEGER column stays a text.
        for (qsizetype column = 0; column < columns.size(); ++column)
            values << SqliteColumnValue(select.get(), int(column), NullOf(columns[column].type));
        result.rows.append(std::move(values));
    }
    return result;
}

} // namespace kalvo::db
