#include "server/transaction/write_transaction.h"

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "server/transaction/refusal.h"

#include <QLoggingCategory>
#include <optional>

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcWrites, "kalvo.writes")

constexpr int kAttempts = 3;

// A PostgreSQL transaction that lost a serialization race or a deadlock: running it again can succeed.
bool LostRace(const db::Connection &db, const db::DbError &error)
{
    return error.kind() == db::ErrorKind::Busy && db.engine() == db::Engine::PostgreSQL;
}

} // namespace

void InTransaction(db::Connection &db, db::TransactionMode mode, const std::function<void()> &work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction transaction(db, mode);
            work();
            transaction.commit();
            return;
        } catch (const db::DbError &e) {
            if (!LostRace(db, e) || attempt == kAttempts)
                throw;
            qCInfo(lcWrites).noquote() << "transaction runs again after:" << e.message();
        }
    }
}

QString RunWrite(db::Connection &db, db::TransactionMode mode, const QString &failureReply,
                 const std::function<WriteReply()> &work)
{
    std::optional<WriteReply> done; // set when the work has returned: only the commit remains
    try {
        InTransaction(db, mode, [&] {
            done.reset();
            done = work();
        });
        return done->reply;
    } catch (const Refusal &refusal) {
        return refusal.reply;
    } catch (const Failure &failure) {
        qCWarning(lcWrites).noquote() << "write failed:" << failure.why;
        return failureReply;
    } catch (const db::DbError &e) {
        qCInfo(lcWrites).noquote() << "write rolled back:" << e.message();
        if (e.kind() == db::ErrorKind::Busy) // another writer held the lock throughout: the user may try again
            return db::FailureText(e.kind());
        return done && !done->commitFailure.isEmpty() ? done->commitFailure : failureReply;
    }
}

} // namespace kalvo::server
