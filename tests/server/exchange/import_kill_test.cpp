// The import killed: the server program as a child process takes a large
// branch package and is killed at moments spread over the import's run.
// After each restart the account set is the one before the import or the
// one after it, never a mix.

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/table_file.h"
#include "platform/remote/client.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace kalvo;

namespace {

constexpr int kDocuments = 20000;
constexpr int kLinesPerDocument = 5;
constexpr int kPartners = 1000;
constexpr int kKills = 10;
const QString kPassword = QStringLiteral("kill-test");

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void CopyFiles(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString &file : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(file), QDir(to).filePath(file))) << file.toStdString();
}

class ImportKillTest : public testing::Test
{
protected:
    QString data() const { return folder_.filePath("data"); }
    QString setFile() const { return QDir(data()).filePath("common.gdb"); }

    void runAdmin(const QStringList &arguments, const QByteArray &input)
    {
        QProcess command;
        command.start(QStringLiteral(KALVO_SERVER_PROGRAM), QStringList{"--data-dir", data()} + arguments);
        command.write(input);
        command.closeWriteChannel();
        ASSERT_TRUE(command.waitForFinished(60000));
        ASSERT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
    }

    // Starts the server; true once it serves.
    bool start()
    {
        port_ = FreePort();
        server_.setProgram(QStringLiteral(KALVO_SERVER_PROGRAM));
        server_.setReadChannel(QProcess::StandardError);
        server_.setArguments({"--data-dir", data(), "--headless", "--port", QString::number(port_)});
        server_.start();
        QString errors;
        while (server_.waitForReadyRead(20000) || server_.state() == QProcess::Running) {
            errors += QString::fromUtf8(server_.readAllStandardError());
            if (errors.contains("serving"))
                return true;
            if (server_.state() != QProcess::Running)
                break;
        }
        return false;
    }

    void stop()
    {
        server_.terminate();
        server_.waitForFinished(30000);
    }

    void kill()
    {
        server_.kill(); // SIGKILL
        server_.waitForFinished(30000);
    }

    // drfddata through a client of its own; the reply, or the error when the server went away.
    QString import() const
    {
        remote::Client client(remote::TrustStore::OnlyCertificateFile(QDir(data()).filePath("server.crt")));
        try {
            client.connectTo(QStringLiteral("127.0.0.1"), port_);
            if (client.call("login", {"超级用户", kPassword}) != "true")
                return QStringLiteral("login refused");
            return client.call("drfddata");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }

    // Every row of every table of the set, hashed in id order.
    QByteArray digest() const
    {
        db::Connection db({db::Engine::SQLite, setFile()});
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QStringList tables = db.tables();
        tables.sort();
        for (const QString &table : tables) {
            hash.addData(table.toUtf8());
            for (const db::Row &row : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table)))
                for (qsizetype c = 0; c < db.columnsOf(table).size(); ++c)
                    hash.addData((row.text(c) + QChar(row.value(c).isNull() ? u'\x1' : u'\x2')).toUtf8());
        }
        return hash.result();
    }

    void writePackage()
    {
        db::Connection db({db::Engine::SQLite, setFile()});
        const QString in = db::InTempFolder(data());
        QDir().mkpath(in);
        const auto write = [&](const QString &table, int count, const std::function<QVariantMap(int)> &make) {
            db::RowSet rows(db.columnsOf(table));
            for (int i = 1; i <= count; ++i) {
                const QVariantMap values = make(i);
                QVariantList list;
                for (const db::Column &column : rows.columns())
                    list << values.value(column.name.toLower(), db::NullOf(column.type));
                rows.append(list);
            }
            db::WriteTableFile(QDir(in).filePath(table + ".db"), table, rows);
        };
        write("customer", kPartners, [](int i) {
            return QVariantMap{{"id", i}, {"number", QStringLiteral("FD%1").arg(i)}, {"name", "客户"}};
        });
        write("maincheck", kDocuments, [](int i) {
            return QVariantMap{{"id", i}, {"number", QStringLiteral("FD%1").arg(i, 8, 10, QLatin1Char('0'))},
                               {"djtype", "零售单"}, {"rq", "2026-03-01"}, {"customerid", 1 + i % kPartners},
                               {"cjmoney", i * 1.5}, {"ifcheck", "true"}};
        });
        write("detailcheck", kDocuments * kLinesPerDocument, [](int i) {
            return QVariantMap{{"id", i}, {"checkid", 1 + (i - 1) / kLinesPerDocument}, {"goodsid", 1 + i % 300},
                               {"number", 1.0}, {"je", 9.5}};
        });
    }

    QTemporaryDir folder_;
    QProcess server_;
    quint16 port_ = 0;
};

TEST_F(ImportKillTest, AKilledImportLeavesTheSetAsBeforeOrAsAfter)
{
    runAdmin({"--set-password", "超级用户"}, kPassword.toUtf8() + "\n");
    ASSERT_TRUE(start());
    stop();
    writePackage();
    const QString pristine = folder_.filePath("pristine");
    CopyFiles(data(), pristine);
    const QByteArray before = digest();

    ASSERT_TRUE(start());
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(import(), "true");
    const qint64 duration = timer.elapsed();
    stop();
    const QByteArray after = digest();
    ASSERT_NE(before, after);

    int killedBefore = 0, killedAfter = 0;
    for (int k = 1; k <= kKills; ++k) {
        CopyFiles(pristine, data());
        ASSERT_TRUE(start());
        QString reply;
        std::thread call([&] { reply = import(); });
        QThread::msleep(duration * k / (kKills + 1));
        kill();
        call.join();
        ASSERT_TRUE(start()) << "restart after kill " << k;
        stop();
        const QByteArray now = digest();
        EXPECT_TRUE(now == before || now == after) << "kill " << k << " at " << duration * k / (kKills + 1) << " ms";
        (now == before ? killedBefore : killedAfter) += 1;
    }
    std::printf("import of %d ms: %d kills left the set before, %d after\n", int(duration), killedBefore, killedAfter);
}

} // namespace
