#include "platform/db/table_file.h"

#include "platform/db/sqlite_statement.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace kalvo::db {

using namespace Qt::StringLiterals;

TableFileError::TableFileError(const QString &file, const QString &reason)
    : std::runtime_error((file + u": "_s + reason).toStdString()), file_(file), reason_(reason)
{}

namespace {

const QString kKeyIndex = u"key"_s;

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
    ~SqliteFile() { sqlite3_close_v2(db_); }
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    sqlite3 *handle() const { return db_; }

    void execute(const QString &sql)
    {
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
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

QString Quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString DeclaredType(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return u"INTEGER"_s;
    case ColumnType::Float: return u"REAL"_s;
    case ColumnType::Blob: return u"BLOB"_s;
    case ColumnType::Text:
    case ColumnType::Date: break;
    }
    return u"TEXT"_s;
}

void Bind(sqlite3_stmt *statement, int parameter, const QVariant &value, ColumnType type)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, parameter);
        return;
    }
    switch (type) {
    case ColumnType::Integer: sqlite3_bind_int64(statement, parameter, value.toLongLong()); return;
    case ColumnType::Float: sqlite3_bind_double(statement, parameter, value.toDouble()); return;
    case ColumnType::Blob: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(statement, parameter, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    case ColumnType::Text:
    case ColumnType::Date: break;
    }
    const QByteArray text = value.toString().toUtf8();
    sqlite3_bind_text64(statement, parameter, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void WriteRows(SqliteFile &file, const QString &table, const RowSet &rows, bool keyed)
{
    QStringList definitions;
    QStringList marks;
    for (const Column &column : rows.columns()) {
        definitions << Quoted(column.name) + u' ' + DeclaredType(column.type);
        marks << u"?"_s;
    }
    file.execute(u"PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA application_id="_s +
                 QString::number(kTableFileApplicationId));
    file.execute(u"CREATE TABLE "_s + Quoted(table) + u" ("_s + definitions.join(u", "_s) + u')');
    if (keyed)
        file.execute(u"CREATE UNIQUE INDEX "_s + Quoted(kKeyIndex) + u" ON "_s + Quoted(table) + u" (id)"_s);
    file.execute(u"BEGIN"_s);
    FileStatement insert(file, u"INSERT INTO "_s + Quoted(table) + u" VALUES ("_s + marks.join(u',') + u')');
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QVariantList &values = rows.values(row);
        for (qsizetype column = 0; column < rows.columnCount(); ++column)
            Bind(insert.get(), int(column + 1), values.at(column), rows.columns()[column].type);
        insert.step();
        sqlite3_reset(insert.get());
    }
    file.execute(u"COMMIT"_s);
}

// Writes the file under a temporary name beside `path`, then renames it over `path`.
void WriteAnew(const QString &path, const QString &table, const RowSet &rows, bool keyed)
{
    const QString temporary = path + u".part"_s;
    QFile::remove(temporary);
    try {
        SqliteFile file(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        WriteRows(file, table.toLower(), rows, keyed);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    QFile written(temporary);
    if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0) {
        QFile::remove(temporary);
        throw TableFileError(path, u"cannot be written"_s);
    }
    written.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw TableFileError(path, u"cannot be renamed into place"_s);
    }
}

ColumnType TypeOfDeclared(const QString &declared, const QString &path)
{
    static const QHash<QString, ColumnType> types{{u"INTEGER"_s, ColumnType::Integer},
                                                  {u"REAL"_s, ColumnType::Float},
                                                  {u"TEXT"_s, ColumnType::Text},
                                                  {u"BLOB"_s, ColumnType::Blob}};
    const auto it = types.constFind(declared.toUpper());
    if (it == types.cend())
        throw TableFileError(path, u"a column of type "_s + declared);
    return *it;
}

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
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw TableFileError(path, u"is not a table file"_s);
    const auto byte = [&header](int i) { return quint32(quint8(header[i])); };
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
        if (type == u"table" && table.isEmpty())
            table = schema.text(1);
        else
            others << type + u' ' + schema.text(1) + u' ' + schema.text(2);
    }
    static const QRegularExpression plainName(u"^[a-z_][a-z0-9_]*$"_s);
    if (!plainName.match(table).hasMatch())
        throw TableFileError(path, u"holds no table of a plain name"_s);
    if (!others.isEmpty() && others != QStringList{u"index "_s + kKeyIndex + u' ' + table})
        throw TableFileError(path, u"holds more than its table"_s);
    return table;
}

void QuickCheck(SqliteFile &file, const QString &path)
{
    FileStatement check(file, u"PRAGMA quick_check"_s);
    if (!check.step() || check.text(0) != u"ok" || check.step())
        throw TableFileError(path, u"is damaged"_s);
}

} // namespace

void WriteTableFile(const QString &path, const QString &table, const RowSet &rows)
{
    WriteAnew(path, table, rows, false);
}

void MergeTableFile(const QString &path, const QString &table, const RowSet &rows)
{
    if (!QFileInfo::exists(path)) {
        WriteAnew(path, table, rows, true);
        return;
    }
    const TableFile file = ReadTableFile(path);
    const qsizetype fileId = file.rows.columnIndex(u"id");
    const qsizetype rowsId = rows.columnIndex(u"id");
    if (fileId < 0 || rowsId < 0)
        throw TableFileError(path, u"has no id to merge on"_s);
    const QList<Column> &columns = file.rows.columns();
    QList<QVariantList> merged;
    QHash<qint64, qsizetype> rowOfId;
    for (qsizetype row = 0; row < file.rows.size(); ++row) {
        rowOfId.insert(file.rows[row].integer(fileId), merged.size());
        merged << file.rows.values(row);
    }
    QList<qsizetype> source;
    for (const Column &column : columns)
        source << rows.columnIndex(column.name);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QVariantList values;
        for (qsizetype column = 0; column < source.size(); ++column)
            values << (source[column] < 0 ? NullOf(columns[column].type) : rows.values(row)[source[column]]);
        const qint64 id = rows[row].integer(rowsId);
        const auto it = rowOfId.constFind(id);
        if (it != rowOfId.cend()) {
            merged[*it] = values;
            continue;
        }
        rowOfId.insert(id, merged.size());
        merged << values;
    }
    RowSet result(columns);
    for (QVariantList &values : merged)
        result.append(std::move(values));
    WriteAnew(path, table, result, true);
}

TableFile ReadTableFile(const QString &path, qint64 sizeLimit)
{
    CheckHeader(path, sizeLimit);
    SqliteFile file(path, SQLITE_OPEN_READONLY);
    sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(file.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    QuickCheck(file, path);
    TableFile result;
    result.table = OnlyTable(file, path);

    QList<Column> columns;
    FileStatement info(file, u"SELECT name, type FROM pragma_table_info(?)"_s);
    const QByteArray table = result.table.toUtf8();
    sqlite3_bind_text(info.get(), 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    while (info.step())
        columns << Column{info.text(0), TypeOfDeclared(info.text(1), path)};
    result.rows = RowSet(columns);

    FileStatement select(file, u"SELECT * FROM "_s + Quoted(result.table));
    while (select.step()) {
        QVariantList values;
        values.reserve(columns.size());
        for (qsizetype column = 0; column < columns.size(); ++column)
            values << SqliteColumnValue(select.get(), int(column), NullOf(columns[column].type));
        result.rows.append(std::move(values));
    }
    return result;
}

} // namespace kalvo::db
