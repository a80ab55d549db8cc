#include "server/transaction/write_transaction.h"

#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/settings_row.h"
#include "server/transaction/refusal.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <optional>

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcWrites, "kalvo.writes")

// The longest pause before a run again, in milliseconds: the pauses grow from
// kFirstPauseMs, doubling, up to it.
constexpr int kFirstPauseMs = 8;
constexpr int kLongestPauseMs = 256;

// A PostgreSQL transaction that lost a serialization race or a deadlock:
// running it again can succeed. One that waited for a lock as long as a
// statement may is answered at once, as on SQLite.
bool LostRace(const db::Connection &db, const db::DbError &error)
{
    return error.kind() == db::ErrorKind::Busy && db.engine() == db::Engine::PostgreSQL && !db::WaitedOutLock(error);
}

// Waits a random time before attempt `attempt` + 1, so that the writers that
// lost to each other do not meet again at once.
void PauseAfterLostRace(int attempt)
{
    const int longest = std::min(kLongestPauseMs, kFirstPauseMs << std::min(attempt, 6));
    QThread::msleep(QRandomGenerator::global()->bounded(longest / 2, longest + 1));
}

// A failure of the database itself rather than of the call's data: the user
// is told what happened (failure_text.h) instead of the method's failure reply.
bool IsOutage(db::ErrorKind kind)
{
    return kind == db::ErrorKind::Busy || kind == db::ErrorKind::Connection || kind == db::ErrorKind::Storage;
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
            if (!LostRace(db, e) || attempt == kWriteAttempts)
                throw;
            qCInfo(lcWrites).noquote() << "transaction runs again after:" << e.message();
        }
        PauseAfterLostRace(attempt);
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
    } catch (const db::SettingNotANumber &wrong) {
        return wrong.text();
    } catch (const Failure &failure) {
        qCWarning(lcWrites).noquote() << "write failed:" << failure.why;
        return failureReply;
    } catch (const db::DbError &e) {
        qCWarning(lcWrites).noquote() << "write rolled back:" << e.message();
        if (IsOutage(e.kind()))
            return db::FailureText(e.kind());
        return done && !done->commitFailure.isEmpty() ? done->commitFailure : failureReply;
    }
}

} // namespace kalvo::server
