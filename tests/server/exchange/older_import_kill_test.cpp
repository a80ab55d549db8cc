// drbeforedata against the server program, killed (SIGKILL) at moments
// spread over the import: after each restart every table of the set is as
// before the import or as after it, never in between.

#include "platform/db/connection.h"
#include "platform/remote/client.h"
#include "platform/remote/tls_identity.h"
#include "platform/secrets/passwords.h"
#include "tests/server/exchange/older_data_set.h"
#include "tests/support/paradox_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

using namespace kalvo;

namespace {

constexpr int kDocuments = 4000;
constexpr int kLinesPerDocument = 5;
constexpr int kKills = 10;
const QString kPassword = "secret";

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class OlderImportKillTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start());
        stop();
        ASSERT_EQ(run({"--set-password", "超级用户"}, kPassword.toUtf8() + "\n"), 0);
        test::WriteOlderDataSet(older_.path());
        WriteManyDocuments();
    }
    void TearDown() override { stop(); }

    QString data() const { return folder_.filePath("data"); }
    QString setFile() const { return QDir(data()).filePath("common.gdb"); }

    bool start()
    {
        server_.setProgram(QStringLiteral(KALVO_SERVER_PROGRAM));
        server_.setReadChannel(QProcess::StandardError);
        port_ = FreePort();
        server_.setArguments({"--data-dir", data(), "--headless", "--port", QString::number(port_)});
        server_.start();
        QString errors;
        while (server_.waitForReadyRead(20000)) {
            errors += QString::fromUtf8(server_.readAllStandardError());
            if (errors.contains("serving"))
                return true;
        }
        return false;
    }
    void stop()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(10000)) {
                server_.kill();
                server_.waitForFinished();
            }
        }
    }
    int run(const QStringList &arguments, const QByteArray &input)
    {
        QProcess command;
        command.start(QStringLiteral(KALVO_SERVER_PROGRAM), QStringList{"--data-dir", data()} + arguments);
        command.write(input);
        command.closeWriteChannel();
        command.waitForFinished(60000);
        return command.exitCode();
    }

    // The documents and lines that make the import take a while.
    void WriteManyDocuments()
    {
        QList<QVariantList> documents, lines;
        for (int id = 1; id <= kDocuments; ++id) {
            documents.append({id, QString("%1").arg(id, 6, 10, QChar('0')), "销售单", 0, id * 1.5, "配镜", "说明"});
            for (int line = 0; line < kLinesPerDocument; ++line)
                lines.append({(id - 1) * kLinesPerDocument + line + 1, id, 1, 0.1 * line});
        }
        using test::Alpha, test::Double, test::Long, test::Memo;
        test::WriteParadoxTable(older_.filePath("maincheck.db"),
                                {Long("id"), Alpha("number"), Alpha("djtype"), Double("skje"), Double("sfmoney"),
                                 Alpha("use"), Memo("description")},
                                documents);
        test::WriteParadoxTable(older_.filePath("detailcheck.db"),
                                {Long("id"), Long("checkid"), Long("goodsid"), Double("number")}, lines);
    }

    std::unique_ptr<remote::Client> logIn()
    {
        const remote::TlsIdentity identity = remote::LoadOrCreateTlsIdentity(data());
        auto client = std::make_unique<remote::Client>(remote::TrustStore::Only(identity.certificate));
        client->connectTo("127.0.0.1", port_);
        if (client->call("login", {"超级用户", kPassword}) != "true")
            return nullptr;
        return client;
    }

    // Every row of every table, a stored password counted only as a hash (its salt is new each time).
    QByteArray SetDigest()
    {
        db::ConnectionSettings settings;
        settings.database = setFile();
        db::Connection set(settings);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &table : set.tables()) {
            const db::RowSet rows = set.query(QString("SELECT * FROM %1 ORDER BY 1").arg(table));
            hash.addData(table.toUtf8());
            for (const db::Row &row : rows)
                for (qsizetype i = 0; i < rows.columnCount(); ++i) {
                    const QString text = row.text(i);
                    hash.addData((secrets::IsPasswordHash(text) ? QString("hash") : text).toUtf8() + '|');
                }
        }
        return hash.result();
    }

    // The set's files while the server is stopped, to start every run from the same set.
    void SaveSet() { QFile::copy(setFile(), folder_.filePath("saved.gdb")); }
    void RestoreSet()
    {
        for (const char *side : {"-wal", "-shm"})
            QFile::remove(setFile() + side);
        QFile::remove(setFile());
        QFile::copy(folder_.filePath("saved.gdb"), setFile());
    }

    // Starts the server on the saved set and the import; answers the reply, or "lost" when the server died.
    QString ImportKilledAfter(qint64 milliseconds)
    {
        RestoreSet();
        if (!start())
            return "no start";
        auto client = logIn();
        if (!client)
            return "no login";
        const qint64 pid = server_.processId();
        std::thread killer;
        if (milliseconds >= 0)
            killer = std::thread([=] {
                QThread::msleep(quint64(milliseconds));
                ::kill(pid_t(pid), SIGKILL);
            });
        QString reply;
        QElapsedTimer call;
        call.start();
        try {
            reply = client->call("drbeforedata", {older_.path(), "paradox"});
        } catch (const std::exception &) {
            reply = "lost";
        }
        callTime_ = call.elapsed();
        if (killer.joinable())
            killer.join();
        server_.waitForFinished(milliseconds >= 0 ? 30000 : 0);
        stop();
        return reply;
    }

    QTemporaryDir folder_;
    QTemporaryDir older_;
    QProcess server_;
    quint16 port_ = 0;
    qint64 callTime_ = 0; // of the last import, in milliseconds
};

TEST_F(OlderImportKillTest, AKilledImportLeavesTheSetAsBeforeOrAsAfter)
{
    SaveSet();
    const QByteArray before = SetDigest();
    ASSERT_EQ(ImportKilledAfter(-1), "true");
    const qint64 duration = callTime_;
    const QByteArray after = SetDigest();
    ASSERT_NE(before, after);

    int asBefore = 0;
    for (int i = 0; i < kKills; ++i) {
        const qint64 moment = duration * (2 * i + 1) / (2 * kKills);
        const QString reply = ImportKilledAfter(moment);
        ASSERT_TRUE(start()) << "no restart after a kill at " << moment << " ms";
        stop();
        const QByteArray digest = SetDigest();
        EXPECT_TRUE(digest == before || digest == after) << "killed at " << moment << " ms, reply " << reply.toStdString();
        asBefore += digest == before;
    }
    EXPECT_GT(asBefore, 0) << "no kill came before the commit";
}

} // namespace
