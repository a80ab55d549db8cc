/*
 * Runs a writer's work in a transaction and turns each Refusal or DbError into a reply text; other
 * exceptions pass through to the caller. The work may run up to three times, so it must not keep
 * effects outside the database between runs.
 */
#include "server/writers/write_transaction.h"

#include "platform/db/db_error.h"

#include <QLoggingCategory>

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcWriters, "kalvo.writers")

constexpr int kAttempts = 3;

} // namespace

QString RunWrite(db::Connection &db, db::TransactionMode mode, const QString &failureReply,
                 const std::function<QString()> &work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction transaction(db, mode);
            const QString reply = work();
            // Commit stays inside the try, so a conflict reported only at commit is retried too.
            // On an exception the transaction is destroyed before the handler runs.
            transaction.commit();
            return reply;
        } catch (const Refusal &refusal) {
            return refusal.reply;
        } catch (const db::DbError &e) {
            // Busy on attempts 1 and 2 loops again; on attempt 3 the failure reply is given.
            const bool again = e.kind() == db::ErrorKind::Busy && db.engine() == db::Engine::PostgreSQL
                               && attempt < kAttempts;
            if (!again) {
                qCInfo(lcWriters).noquote() << "write rolled back:" << e.message();
                return failureReply;
            }
        }
    }
}

} // namespace kalvo::server
