#include "platform/db/sqlite_guard.h"

#include "platform/db/db_error.h"
#include "platform/db/dialect.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace kalvo::db {
namespace {

void InMethod(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_int(context, *static_cast<const int *>(sqlite3_user_data(context)));
}

const int kPlain = 1;
const int kGuarded = 0;

const GuardOperator &OperatorOf(sqlite3_context *context)
{
    return *static_cast<const GuardOperator *>(sqlite3_user_data(context));
}

QString TextArgument(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text) : QString();
}

void Holds(sqlite3_context *context, int, sqlite3_value **arguments)
{
    sqlite3_result_int(context, OperatorOf(context).holds(TextArgument(arguments[0])));
}

void OperatorId(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_int64(context, OperatorOf(context).id);
}

using SqlFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

void Register(sqlite3 *handle, const QString &name, int arguments, const void *data, SqlFunction function)
{
    const int rc =
        sqlite3_create_function_v2(handle, name.toUtf8().constData(), arguments, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                                   const_cast<void *>(data), function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(ErrorKind::Connection,
                      u"cannot register %1: %2"_s.arg(name, QString::fromUtf8(sqlite3_errstr(rc))));
}

bool HasTable(sqlite3 *handle, const QString &table)
{
    return sqlite3_table_column_metadata(handle, "main", table.toUtf8().constData(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
}

QString Lower(const char *name)
{
    return name ? QString::fromUtf8(name).toLower() : QString();
}

bool IsSqliteTable(const char *table)
{
    return table && qstrnicmp(table, "sqlite_", 7) == 0;
}

// SQLite asks for an update of the schema table when a pragma function such
// as pragma_table_info reads it; a real write of it is refused by SQLite
// itself while writable_schema is off, and PRAGMA is refused here.
bool IsSchemaTable(const char *table)
{
    return table && qstricmp(table, "sqlite_master") == 0;
}

// Read-only pragmas that the data layer itself runs on a guarded connection.
bool IsSchemaInfoPragma(const char *pragma)
{
    return pragma && (qstricmp(pragma, "table_info") == 0 || qstricmp(pragma, "table_xinfo") == 0);
}

// A write of an SQLite table, or through the view of the rows an operator reads
// of a table (only the server's own writes, which name the table itself, write those).
bool MayWrite(const char *table, const char *database)
{
    return !IsSqliteTable(table) && qstricmp(database, "temp") != 0;
}

// A guard trigger: a client's statement cannot make one (DDL is refused).
bool IsGuardTrigger(const char *accessor)
{
    return accessor && QString::fromUtf8(accessor).startsWith(kGuardTriggerPrefix);
}

bool IsUnsafeFunction(const char *function)
{
    return function && (qstricmp(function, "load_extension") == 0 || qstricmp(function, "fts3_tokenizer") == 0);
}

} // namespace

void RegisterPlainGuardFunctions(sqlite3 *handle)
{
    static const GuardOperator everyRight{.everyRight = true};
    Register(handle, kInMethodFunction, 0, &kPlain, InMethod);
    Register(handle, kHoldsFunction, 1, &everyRight, Holds);
    Register(handle, kOperatorFunction, 0, &everyRight, OperatorId);
}

SqliteGuard::SqliteGuard(sqlite3 *handle, std::shared_ptr<const GuardPolicy> policy,
                         std::shared_ptr<const GuardOperator> guardOperator)
    : handle_(handle), policy_(std::move(policy)), operator_(std::move(guardOperator))
{
    if (!operator_)
        operator_ = std::make_shared<const GuardOperator>(GuardOperator{.everyRight = !policy_});
    registerFunctions();
    if (!policy_)
        return;
    shadowOwnRows();
    sqlite3_set_authorizer(handle_, &SqliteGuard::Authorize, this);
}

void SqliteGuard::registerFunctions()
{
    Register(handle_, kInMethodFunction, 0, policy_ ? &kGuarded : &kPlain, InMethod);
    Register(handle_, kHoldsFunction, 1, operator_.get(), Holds);
    Register(handle_, kOperatorFunction, 0, operator_.get(), OperatorId);
}

// A temporary view of the rows the operator reads in place of each table
// that he reads only some rows of; the authorizer lets the table be read
// through it alone.
void SqliteGuard::shadowOwnRows()
{
    for (auto it = policy_->readGuards.cbegin(); it != policy_->readGuards.cend(); ++it) {
        if (!it->showsSome() || operator_->holds(it->right) || !HasTable(handle_, it.key()))
            continue;
        QStringList shown;
        if (!it->ownerColumn.isEmpty())
            shown << u"%1 = %2"_s.arg(it->ownerColumn, QString::number(operator_->id));
        if (!it->sharedRows.isEmpty())
            shown << u'(' + it->sharedRows + u')';
        // The view's writes reach the authorizer, which refuses them, as SQLite
        // lets a view be written only where a trigger takes the write.
        QStringList statements = {
            u"CREATE TEMP VIEW %1 AS SELECT * FROM main.%1 WHERE %2"_s.arg(it.key(), shown.join(u" OR "_s))};
        for (const QString &event : {u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s})
            statements
                << u"CREATE TEMP TRIGGER kalvo_view_%1_%2 INSTEAD OF %2 ON %1 BEGIN SELECT RAISE(ABORT, %3); END"_s.arg(
                       it.key(), event, QuoteLiteral(kServerOnlyRefusal));
        for (const QString &statement : statements) {
            char *error = nullptr;
            if (sqlite3_exec(handle_, statement.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
                const QString message = QString::fromUtf8(error);
                sqlite3_free(error);
                throw DbError(ErrorKind::Connection, u"cannot shadow %1: %2"_s.arg(it.key(), message));
            }
        }
    }
}

SqliteGuard::~SqliteGuard()
{
    if (policy_)
        sqlite3_set_authorizer(handle_, nullptr, nullptr);
}

int SqliteGuard::Authorize(void *self, int action, const char *a, const char *b, const char *database,
                           const char *accessor)
{
    return static_cast<const SqliteGuard *>(self)->authorize(action, a, b, database, accessor);
}

int SqliteGuard::authorizeRead(const QString &table, const QString &column, const char *database,
                               const char *accessor) const
{
    if (policy_->hides(table, column))
        return SQLITE_DENY;
    const auto guard = policy_->readGuards.constFind(table);
    // A guard trigger reads the operator's rights rows as they stand, to decide his write.
    if (guard == policy_->readGuards.cend() || operator_->holds(guard->right) || IsGuardTrigger(accessor))
        return SQLITE_OK;
    // The rows he reads, through the view of them: the view's own columns, or
    // the table inside it; or any row, to find the one that a write the server built names.
    const bool throughView = qstricmp(database, "temp") == 0 || (accessor && Lower(accessor) == table);
    return guard->showsSome() && (throughView || builtWrite_) ? SQLITE_OK : SQLITE_DENY;
}

int SqliteGuard::authorize(int action, const char *a, const char *b, const char *database, const char *accessor) const
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_READ: return authorizeRead(Lower(a), Lower(b), database, accessor);
    case SQLITE_FUNCTION: return IsUnsafeFunction(b) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_INSERT: return MayWrite(a, database) && policy_->mayInsert(Lower(a)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DELETE: return MayWrite(a, database) && policy_->mayDelete(Lower(a)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_UPDATE:
        if (IsSchemaTable(a))
            return SQLITE_OK;
        return MayWrite(a, database) && policy_->mayUpdate(Lower(a), Lower(b)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return ownControl_ ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA: return IsSchemaInfoPragma(a) ? SQLITE_OK : SQLITE_DENY;
    default: // DDL, ATTACH, DETACH, ANALYZE, REINDEX, virtual tables
        return SQLITE_DENY;
    }
}

} // namespace kalvo::db
