/*
 * Measures one unkilled call to the server program, then repeats it with kills spread over that
 * time and compares digests of the database file. expectKillsLeaveBeforeOrAfter drives the run:
 * saveSet keeps the starting file, and callKilledAfter puts it back, starts the server, logs in
 * over TLS and makes the call. start() leaves the port in port_ for the client, and
 * callKilledAfter leaves the duration in callTime_, from which the kill moments are derived. The
 * file has to be copied, replaced and digested with the server stopped.
 */
#include "tests/server/exchange/killed_server.h"

#include "platform/db/connection.h"
#include "platform/remote/client.h"
#include "platform/remote/tls_identity.h"
#include "platform/secrets/passwords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <thread>

namespace kalvo::test {

namespace {

constexpr int kKills = 10;
const QString kPassword = QStringLiteral("kill-test");

quint16 FreePort()
{
    // Port 0 lets the system choose. The probe gives the port up when it goes out of scope, so the
    // number is free on return but not reserved.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

int RunAdmin(const QString &data, const QStringList &arguments, const QByteArray &input)
{
    QProcess command;
    command.start(QStringLiteral(KALVO_SERVER_PROGRAM), QStringList{"--data-dir", data} + arguments);
    command.write(input);
    // Closing the channel gives the command an end of input after the password line.
    command.closeWriteChannel();
    command.waitForFinished(60000);
    return command.exitCode();
}

} // namespace

void KilledServerTest::SetUp()
{
    ASSERT_TRUE(start());
    stop();
    ASSERT_EQ(RunAdmin(data(), {"--set-password", "超级用户"}, kPassword.toUtf8() + "\n"), 0);
}

QString KilledServerTest::setFile() const
{
    return QDir(data()).filePath("common.gdb");
}

bool KilledServerTest::start()
{
    // A port found free can be taken by another test's server before ours
    // binds it: then the server ends at once and another port is tried.
    for (int attempt = 0; attempt < 5; ++attempt) {
        server_.setProgram(QStringLiteral(KALVO_SERVER_PROGRAM));
        // waitForReadyRead watches the current read channel, so without this it would wait for
        // standard output and miss the "serving" message.
        server_.setReadChannel(QProcess::StandardError);
        port_ = FreePort();
        server_.setArguments({"--data-dir", data(), "--headless", "--port", QString::number(port_)});
        server_.start();
        QString errors;
        while (server_.waitForReadyRead(20000)) {
            // The output is collected, as one read may bring just a part of the word looked for.
            errors += QString::fromUtf8(server_.readAllStandardError());
            if (errors.contains("serving"))
                return true;
        }
        // The wait above ended without "serving": the process has ended or was silent for 20
        // seconds. Its last words are read after the wait, since they tell a taken port, which is
        // worth another attempt, from other failures.
        server_.waitForFinished();
        errors += QString::fromUtf8(server_.readAllStandardError());
        if (!errors.contains("cannot listen on port"))
            return false;
    }
    return false;
}

void KilledServerTest::stop()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(30000)) {
        server_.kill();
        server_.waitForFinished();
    }
}

QByteArray KilledServerTest::setDigest() const
{
    db::Connection set({db::Engine::SQLite, setFile()});
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables = set.tables();
    // Sorted names and ORDER BY make the digest depend on the content and not on the order in
    // which tables or rows are listed.
    tables.sort();
    for (const QString &table : tables) {
        const db::RowSet rows = set.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        hash.addData(table.toUtf8());
        for (const db::Row &row : rows)
            for (qsizetype i = 0; i < rows.columnCount(); ++i) {
                // NULL gets a mark of its own, so a value that changes between NULL and empty text
                // changes the digest.
                const QString text = row.value(i).isNull() ? QStringLiteral("\x1") : row.text(i);
                // The closing '|' keeps neighbouring values apart: "ab", "c" and "a", "bc" hash
                // differently.
                hash.addData((secrets::IsPasswordHash(text) ? QStringLiteral("hash") : text).toUtf8() + '|');
            }
    }
    return hash.result();
}

void KilledServerTest::saveSet()
{
    // QFile::copy does not overwrite, so an earlier copy must go first.
    QFile::remove(folder_.filePath("saved.gdb"));
    ASSERT_TRUE(QFile::copy(setFile(), folder_.filePath("saved.gdb")));
}

void KilledServerTest::restoreSet()
{
    // SQLite's side files belong to the database that a killed run left behind. Kept beside the
    // restored file, they could bring pages of that run back into it.
    for (const char *side : {"-wal", "-shm"})
        QFile::remove(setFile() + side);
    QFile::remove(setFile());
    QFile::copy(folder_.filePath("saved.gdb"), setFile());
}

QString KilledServerTest::callKilledAfter(const QString &method, const QStringList &arguments, qint64 milliseconds)
{
    restoreSet();
    if (!start())
        return QStringLiteral("no start");
    // The identity comes from the server's own data folder, and the client accepts no certificate
    // but this one.
    const remote::TlsIdentity identity = remote::LoadOrCreateTlsIdentity(data());
    remote::Client client(remote::TrustStore::Only(identity.certificate));
    QString reply;
    try {
        client.connectTo("127.0.0.1", port_);
        if (client.call("login", {"超级用户", kPassword}) != "true")
            return QStringLiteral("no login");
        const qint64 pid = server_.processId();
        std::thread killer;
        if (milliseconds >= 0)
            killer = std::thread([=] {
                QThread::msleep(quint64(milliseconds));
                ::kill(pid_t(pid), SIGKILL);
            });
        QElapsedTimer call;
        call.start();
        // The inner try keeps a lost connection from leaving this block before the join:
        // destroying a std::thread that is still joinable ends the whole test program.
        try {
            reply = client.call(method, arguments);
        } catch (const std::exception &) {
            reply = QStringLiteral("lost");
        }
        callTime_ = call.elapsed();
        if (killer.joinable())
            killer.join();
    } catch (const std::exception &) {
        reply = QStringLiteral("lost");
    }
    // After a kill this waits for the process to be gone; without one it merely polls, and stop()
    // ends the server.
    server_.waitForFinished(milliseconds >= 0 ? 30000 : 0);
    stop();
    return reply;
}

void KilledServerTest::expectKillsLeaveBeforeOrAfter(const QString &method, const QStringList &arguments)
{
    saveSet();
    const QByteArray before = setDigest();
    ASSERT_EQ(callKilledAfter(method, arguments, -1), "true");
    const qint64 duration = callTime_;
    const QByteArray after = setDigest();
    // A method that changes nothing would make the comparison in the loop meaningless.
    ASSERT_NE(before, after);

    int asBefore = 0;
    for (int i = 0; i < kKills; ++i) {
        // The middle of each of kKills equal slices: a call of 1000 ms is killed at 50, 150 and so
        // on up to 950 ms.
        const qint64 moment = duration * (2 * i + 1) / (2 * kKills);
        const QString reply = callKilledAfter(method, arguments, moment);
        // The restart lets the server recover the set before the digest is taken.
        ASSERT_TRUE(start()) << "no restart after a kill at " << moment << " ms";
        stop();
        const QByteArray digest = setDigest();
        EXPECT_TRUE(digest == before || digest == after)
            << method.toStdString() << " killed at " << moment << " ms, reply " << reply.toStdString();
        asBefore += digest == before;
    }
    std::printf("%s of %d ms: %d of %d kills left the set as before\n", qPrintable(method), int(duration), asBefore,
                kKills);
    EXPECT_GT(asBefore, 0) << "no kill came before the commit";
}

} // namespace kalvo::test
