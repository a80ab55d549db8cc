#pragma once
// The SQLite side of guarded connections (guard.h): the function
// `kalvo_in_method()` on every connection, and the authorizer of a guarded
// one. SQLite asks the authorizer while it prepares a statement, for each
// table and column the statement touches.

#include "platform/db/guard.h"

#include <memory>

struct sqlite3;

namespace kalvo::db {

class SqliteGuard
{
public:
    // Registers `kalvo_in_method()` on `handle`, answering !policy; with a
    // policy, installs the authorizer.
    SqliteGuard(sqlite3 *handle, std::shared_ptr<const GuardPolicy> policy);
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
    static int Authorize(void *self, int action, const char *a, const char *b, const char *database, const char *);
    int authorize(int action, const char *a, const char *b) const;

    sqlite3 *handle_;
    std::shared_ptr<const GuardPolicy> policy_;
    bool ownControl_ = false;
};

} // namespace kalvo::db
