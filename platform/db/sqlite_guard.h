#pragma once
// The SQLite side of guarded connections (guard.h): the functions
// `kalvo_in_method()` and the operator's on every connection, and the
// authorizer of a guarded one. SQLite asks the authorizer while it prepares a
// statement, for each table and column the statement touches. A table that
// an operator reads only some rows of is shadowed by a temporary view of
// those rows, through which alone the authorizer lets the table be read; the
// view takes no writes, so the table takes only those that the server builds
// (a provider's apply: Connection::executeBuilt), not a client's statements.

#include "platform/db/guard.h"

#include <memory>

struct sqlite3;

namespace kalvo::db {

class SqliteGuard
{
public:
    // Registers `kalvo_in_method()` on `handle`, answering !policy, and the
    // functions of `guardOperator` (of one who holds every right without a
    // policy, of one who holds none without an operator); with a policy,
    // installs the authorizer.
    SqliteGuard(sqlite3 *handle, std::shared_ptr<const GuardPolicy> policy,
                std::shared_ptr<const GuardOperator> guardOperator);
    ~SqliteGuard();
    SqliteGuard(const SqliteGuard &) = delete;
    SqliteGuard &operator=(const SqliteGuard &) = delete;

    bool guarded() const { return policy_ != nullptr; }

    // While one lives, a permission of the guard (if any) holds.
    class Permit
    {
    public:
        Permit(SqliteGuard *guard, bool SqliteGuard::*permission) : guard_(guard), permission_(permission)
        {
            if (guard_)
                guard_->*permission_ = true;
        }
        ~Permit()
        {
            if (guard_)
                guard_->*permission_ = false;
        }
        Permit(const Permit &) = delete;
        Permit &operator=(const Permit &) = delete;

    private:
        SqliteGuard *guard_;
        bool SqliteGuard::*permission_;
    };
    // The connection's own BEGIN, COMMIT and ROLLBACK pass.
    static Permit OwnControl(SqliteGuard *guard) { return {guard, &SqliteGuard::ownControl_}; }
    // A write that the server built (a provider's apply) reads the rows of a
    // table that the operator sees only some of, to find the one it writes.
    static Permit BuiltWrite(SqliteGuard *guard) { return {guard, &SqliteGuard::builtWrite_}; }

private:
    static int Authorize(void *self, int action, const char *a, const char *b, const char *database,
                         const char *accessor);
    int authorize(int action, const char *a, const char *b, const char *database, const char *accessor) const;
    int authorizeRead(const QString &table, const QString &column, const char *database, const char *accessor) const;
    void registerFunctions();
    void shadowOwnRows();

    sqlite3 *handle_;
    std::shared_ptr<const GuardPolicy> policy_;
    std::shared_ptr<const GuardOperator> operator_;
    bool ownControl_ = false;
    bool builtWrite_ = false;
};

// Registers the guard triggers' functions as a plain connection of the
// server answers them (in a method, every right), on a connection the data
// layer does not own, such as a benchmark's baseline.
void RegisterPlainGuardFunctions(sqlite3 *handle);

} // namespace kalvo::db
