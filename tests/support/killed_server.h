#pragma once
// The server program as a child process on a data folder of its own, for
// the tests that kill it (SIGKILL) in the middle of a call: the set is saved
// while the server is stopped, each run starts from the saved set, and after
// each kill the server starts again and answers from the set, and the set
// equals the one before the call or the one after an unkilled call, never a mix.
// The set is SQLite's "common" unless a fixture names another engine; on
// PostgreSQL it is a database of its own on the test server.

#include "platform/db/engine.h"
#include "tests/support/server_process.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kalvo::test {

class KilledServerTest : public testing::Test
{
protected:
    // A data folder whose 超级用户 has a password; the server has run once.
    void SetUp() override;
    void TearDown() override;

    virtual db::Engine engine() const { return db::Engine::SQLite; }
    QString data() const { return folder_.filePath("data"); }
    // The set's database, for fixtures and checks while the server is stopped.
    db::ConnectionSettings setDatabase() const;

    // Every row of every table of the set, a stored password counted only as
    // a hash (its salt is new each time).
    QByteArray setDigest() const;

    // The set while the server is stopped; every run starts from it.
    void saveSet();

    // Calls `method` once without a kill, then kills it at `kills` moments
    // spread over that call's duration; after each restart the server serves
    // and the set is as before or as after. Some kill comes before the
    // commit: when none of those did, kills at earlier moments follow until one does.
    void expectKillsLeaveBeforeOrAfter(const QString &method, const QStringList &arguments, int kills = 10);

    // Why 超级用户 cannot log in on the running server and read through a
    // provider; empty when he can.
    QString providerReadRefusal() const;
    // Whether the pg_restore that the server ran for the set still runs after
    // the server was killed.
    bool childOutlivedKill() const;

    // Checked after each restart of expectKillsLeaveBeforeOrAfter: a provider
    // read works (for calls that keep 超级用户's password).
    bool providerReadAfterRestart_ = false;

    // The business date the calls run on (setparam after the login); none when empty.
    QString businessDate_;

private:
    void restoreSet();
    // Whether the running server answers a client from the set.
    bool serves() const;
    // Starts the server on the saved set and calls `method` as 超级用户,
    // killed after `milliseconds` unless negative; the reply, or "lost".
    QString callKilledAfter(const QString &method, const QStringList &arguments, qint64 milliseconds);
    // Calls `method` killed after `moment` ms and checks the restarted
    // server and the set; answers whether the set is as before.
    bool killLeavesBeforeOrAfter(const QString &method, const QStringList &arguments, qint64 moment,
                                 const QByteArray &before, const QByteArray &after);

    QTemporaryDir folder_;
    std::unique_ptr<ServerProcess> server_;
    QString code_;             // of the set on PostgreSQL
    QString installationMark_; // the set's database comment, which the saved copy lacks
    qint64 callTime_ = 0;      // of the last call, in milliseconds
};

} // namespace kalvo::test
