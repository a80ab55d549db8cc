#include "platform/db/sqlite_guard.h"

#include "platform/db/db_error.h"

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

bool IsUnsafeFunction(const char *function)
{
    return function && (qstricmp(function, "load_extension") == 0 || qstricmp(function, "fts3_tokenizer") == 0);
}

} // namespace

SqliteGuard::SqliteGuard(sqlite3 *handle, std::shared_ptr<const GuardPolicy> policy)
    : handle_(handle), policy_(std::move(policy))
{
    const int rc = sqlite3_create_function_v2(
        handle_, kInMethodFunction.toUtf8().constData(), 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
        const_cast<int *>(policy_ ? &kGuarded : &kPlain), InMethod, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(ErrorKind::Connection,
                      u"cannot register %1: %2"_s.arg(kInMethodFunction, QString::fromUtf8(sqlite3_errstr(rc))));
    if (policy_)
        sqlite3_set_authorizer(handle_, &SqliteGuard::Authorize, this);
}

SqliteGuard::~SqliteGuard()
{
    if (policy_)
        sqlite3_set_authorizer(handle_, nullptr, nullptr);
}

int SqliteGuard::Authorize(void *self, int action, const char *a, const char *b, const char *, const char *)
{
    return static_cast<const SqliteGuard *>(self)->authorize(action, a, b);
}

int SqliteGuard::authorize(int action, const char *a, const char *b) const
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_READ: return policy_->hides(Lower(a), Lower(b)) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_FUNCTION: return IsUnsafeFunction(b) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_INSERT: return !IsSqliteTable(a) && policy_->mayInsert(Lower(a)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_DELETE: return !IsSqliteTable(a) && policy_->mayDelete(Lower(a)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_UPDATE:
        if (IsSchemaTable(a))
            return SQLITE_OK;
        return !IsSqliteTable(a) && policy_->mayUpdate(Lower(a), Lower(b)) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return ownControl_ ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA: return IsSchemaInfoPragma(a) ? SQLITE_OK : SQLITE_DENY;
    default: // DDL, ATTACH, DETACH, ANALYZE, REINDEX, virtual tables
        return SQLITE_DENY;
    }
}

} // namespace kalvo::db
