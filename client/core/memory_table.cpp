#include "client/core/memory_table.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/sqlite_handle.h"

#include <QHash>
#include <QMutex>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr const char *kModule = "kalvo_rows";

// A table's rows with each layout column's values found once.
struct Rows {
    explicit Rows(RowsByColumn kept) : rows(std::move(kept))
    {
        for (qsizetype column = 0; column < rows.layout().columns.size(); ++column)
            columns << &rows.values(column);
    }
    const QList<db::ColumnDef> &definitions() const { return rows.layout().columns; }

    const RowsByColumn rows;
    QList<const db::ColumnValues *> columns;
};

// The rows of each table of one connection by its name in lower case. A
// table finds its rows here whenever SQLite connects it, also when it reads
// the temporary schema anew after another connection changed the file's.
struct Registry {
    QHash<QString, std::shared_ptr<const Rows>> tables;
};

QMutex registriesLock;
QHash<sqlite3 *, Registry *> registries; // by connection, while its module lives

// A table reads the rows its name holds in the registry when a read starts,
// so that new rows of the same columns replace the old without a new table.
struct Table {
    sqlite3_vtab base{};
    Registry *registry = nullptr;
    QString name;
};

struct Cursor {
    sqlite3_vtab_cursor base{};
    std::shared_ptr<const Rows> rows;
    qsizetype row = 0;
};

std::shared_ptr<const Rows> HeldRows(sqlite3_vtab *table)
{
    const auto *held = reinterpret_cast<Table *>(table);
    return held->registry->tables.value(held->name);
}

const Rows &RowsOf(sqlite3_vtab_cursor *cursor)
{
    return *reinterpret_cast<Cursor *>(cursor)->rows;
}

int Connect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **table, char **error)
{
    auto *registry = static_cast<Registry *>(aux);
    const QString name = argc > 2 ? QString::fromUtf8(argv[2]).toLower() : QString();
    const std::shared_ptr<const Rows> rows = registry->tables.value(name);
    if (!rows) {
        *error = sqlite3_mprintf("no rows for %s", argc > 2 ? argv[2] : "");
        return SQLITE_ERROR;
    }
    db::TableDef declared{u"x"_s, rows->definitions()};
    for (db::ColumnDef &column : declared.columns)
        column.name = db::QuoteIdentifier(column.name);
    const int done =
        sqlite3_declare_vtab(db, db::CreateTableStatement(declared, db::Engine::SQLite).toUtf8().constData());
    if (done != SQLITE_OK)
        return done;
    *table = &(new Table{{}, registry, name})->base;
    return SQLITE_OK;
}

int BestIndex(sqlite3_vtab *table, sqlite3_index_info *info)
{
    const std::shared_ptr<const Rows> held = HeldRows(table);
    const qsizetype rows = held ? held->rows.size() : 0;
    info->estimatedCost = double(rows);
    info->estimatedRows = rows;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<Table *>(table);
    return SQLITE_OK;
}

// The table dropped: its rows go.
int Destroy(sqlite3_vtab *table)
{
    const auto *dropped = reinterpret_cast<Table *>(table);
    dropped->registry->tables.remove(dropped->name);
    return Disconnect(table);
}

int Open(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    *cursor = &(new Cursor)->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<Cursor *>(cursor);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor *cursor, int, const char *, int, sqlite3_value **)
{
    auto *reading = reinterpret_cast<Cursor *>(cursor);
    reading->rows = HeldRows(cursor->pVtab);
    if (!reading->rows)
        reading->rows = std::make_shared<const Rows>(RowsByColumn(db::TableDef{}));
    reading->row = 0;
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<Cursor *>(cursor)->row;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<Cursor *>(cursor)->row >= RowsOf(cursor).rows.size();
}

int RowId(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = reinterpret_cast<Cursor *>(cursor)->row + 1;
    return SQLITE_OK;
}

// The value as the table's column keeps it (RowsByColumn kept it so).
int Column(sqlite3_vtab_cursor *cursor, sqlite3_context *context, int column)
{
    const Rows &rows = RowsOf(cursor);
    const qsizetype row = reinterpret_cast<Cursor *>(cursor)->row;
    const db::ColumnValues &values = *rows.columns[column];
    if (values.isNull(row)) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    if (const std::optional<QByteArrayView> packed = values.packedText(row)) {
        sqlite3_result_text(context, packed->data(), int(packed->size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    const QVariant value = values.value(row);
    if (value.typeId() == QMetaType::QString) {
        const QByteArray utf8 = static_cast<const QString *>(value.constData())->toUtf8();
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (value.typeId() == QMetaType::LongLong)
        sqlite3_result_int64(context, value.toLongLong());
    else
        sqlite3_result_double(context, value.toDouble());
    return SQLITE_OK;
}

const sqlite3_module kRowsModule = {
    .iVersion = 0,
    .xCreate = Connect,
    .xConnect = Connect,
    .xBestIndex = BestIndex,
    .xDisconnect = Disconnect,
    .xDestroy = Destroy,
    .xOpen = Open,
    .xClose = Close,
    .xFilter = Filter,
    .xNext = Next,
    .xEof = Eof,
    .xColumn = Column,
    .xRowid = RowId,
};

bool SameColumns(const QList<db::ColumnDef> &held, const QList<db::ColumnDef> &made)
{
    return std::equal(held.begin(), held.end(), made.begin(), made.end(), [](const auto &a, const auto &b) {
        return a.name == b.name && a.type == b.type && a.size == b.size;
    });
}

} // namespace

void RegisterMemoryTables(db::Connection &scratch)
{
    sqlite3 *handle = db::SqliteHandle(scratch);
    auto *registry = new Registry;
    {
        const QMutexLocker locked(&registriesLock);
        registries.insert(handle, registry);
    }
    const auto forget = [](void *aux) {
        const QMutexLocker locked(&registriesLock);
        registries.removeIf([aux](const auto &entry) { return entry.value() == aux; });
        delete static_cast<Registry *>(aux);
    };
    if (sqlite3_create_module_v2(handle, kModule, &kRowsModule, registry, forget) != SQLITE_OK)
        db::ThrowSqliteError(handle, QString::fromLatin1(kModule));
}

void MakeMemoryTable(db::Connection &scratch, RowsByColumn rows)
{
    Q_ASSERT(rows.keptAsTheyAre());
    const db::TableDef layout = rows.layout();
    Registry *registry = nullptr;
    {
        const QMutexLocker locked(&registriesLock);
        registry = registries.value(db::SqliteHandle(scratch));
    }
    Q_ASSERT(registry);
    const QString name = layout.name.toLower();
    auto made = std::make_shared<const Rows>(std::move(rows));
    // A table of these columns already there (its rows go when it is dropped) takes the new rows.
    if (const auto held = registry->tables.constFind(name);
        held != registry->tables.cend() && SameColumns((*held)->definitions(), layout.columns)) {
        registry->tables.insert(name, std::move(made));
        return;
    }
    scratch.executeDirect(u"DROP TABLE IF EXISTS temp.%1"_s.arg(layout.name));
    scratch.executeDirect(u"DROP TABLE IF EXISTS main.%1"_s.arg(layout.name));
    registry->tables.insert(name, std::move(made));
    scratch.executeDirect(u"CREATE VIRTUAL TABLE temp.%1 USING %2"_s.arg(layout.name, QString::fromLatin1(kModule)));
    scratch.forgetSchema();
}

} // namespace kalvo::client
