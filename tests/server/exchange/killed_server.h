#pragma once
// The server program as a child process on a data folder of its own, for
// the tests that kill it (SIGKILL) in the middle of a call: the set is saved
// while the server is stopped, each run starts from the saved set, and after
// each kill and restart the set must equal the one before the call or the
// one after an unkilled call, never a mix.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalvo::test {

class KilledServerTest : public testing::Test
{
protected:
    // A data folder whose 超级用户 has a password; the server has run once.
    void SetUp() override;
    void TearDown() override { stop(); }

    QString data() const { return folder_.filePath("data"); }
    QString setFile() const;

    bool start();
    void stop();

    // Every row of every table of the set, a stored password counted only as
    // a hash (its salt is new each time).
    QByteArray setDigest() const;

    // The set's files while the server is stopped; every run starts from them.
    void saveSet();

    // Calls `method` once without a kill, then kills it at ten moments spread
    // over that call's duration; after each restart the set is as before or
    // as after. Some kill comes before the commit.
    void expectKillsLeaveBeforeOrAfter(const QString &method, const QStringList &arguments);

private:
    void restoreSet();
    // Starts the server on the saved set and calls `method` as 超级用户,
    // killed after `milliseconds` unless negative; the reply, or "lost".
    QString callKilledAfter(const QString &method, const QStringList &arguments, qint64 milliseconds);

    QTemporaryDir folder_;
    QProcess server_;
    quint16 port_ = 0;
    qint64 callTime_ = 0; // of the last call, in milliseconds
};

} // namespace kalvo::test
