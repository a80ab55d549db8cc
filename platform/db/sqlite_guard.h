#pragma once
// The SQLite side of guarded connections (guard.h): the functions
// `kalvo_in_method()` and the operator's on every connection, and the
// authorizer of a guarded one. SQLite asks the authorizer while it prepares a
// statement, for each table and column the statement touches. A table that
// an operator reads only his own rows of is shadowed by a temporary view of
// those rows, through which alone the authorizer lets the table be read.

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

    // While it lives, the connection's own BEGIN, COMMIT and ROLLBACK pass.
    class OwnControl
    {
    public:
        explicit OwnControl(SqliteGuard *guard) : guard_(guard)
        {
            if (guard_)
                guard_->ownControl_ = true;
        }
        ~OwnControl()
        {
            if (guard_)
                guard_->ownControl_ = false;
        }
        OwnControl(const OwnControl &) = delete;
        OwnControl &operator=(const OwnControl &) = delete;

    private:
        SqliteGuard *guard_;
    };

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
};

// Registers the guard triggers' functions as a plain connection of the
// server answers them (in a method, every right), on a connection the data
// layer does not own, such as a benchmark's baseline.
void RegisterPlainGuardFunctions(sqlite3 *handle);

} // namespace kalvo::db
