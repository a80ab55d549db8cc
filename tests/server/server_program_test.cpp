// The server program itself, started as an administrator starts it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class ServerProgramTest : public testing::Test
{
protected:
    QString data() const { return folder_.filePath("data"); }

    // Starts the headless server on the data folder; true once it serves.
    bool start()
    {
        server_.setProgram(QStringLiteral(KALVO_SERVER_PROGRAM));
        server_.setReadChannel(QProcess::StandardError);
        server_.setArguments({"--data-dir", data(), "--headless", "--port", QString::number(FreePort())});
        server_.start();
        while (server_.waitForReadyRead(20000) || server_.state() == QProcess::Running) {
            errors_ += QString::fromUtf8(server_.readAllStandardError());
            if (errors_.contains("serving"))
                return true;
            if (server_.state() != QProcess::Running)
                break;
        }
        server_.waitForFinished(5000);
        errors_ += QString::fromUtf8(server_.readAllStandardError());
        return false;
    }

    void stop()
    {
        server_.terminate();
        server_.waitForFinished(10000);
    }

    void TearDown() override
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished();
        }
    }

    QTemporaryDir folder_;
    QProcess server_;
    QString errors_;
};

constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST_F(ServerProgramTest, AFreshStartMakesEveryFolderAndFilePrivate)
{
    ASSERT_TRUE(start()) << errors_.toStdString();
    stop();
    for (const char *name : {"data", "outtemp", "intemp", "autobackup"})
        EXPECT_EQ(QFile::permissions(folder_.filePath(name)) & kOthers, 0) << name;
    const QStringList files = QDir(data()).entryList(QDir::Files);
    for (const char *expected : {"health.db", "common.gdb", "server.secret", "server.key", "server.crt"})
        EXPECT_TRUE(files.contains(expected)) << expected;
    for (const QString &file : files)
        EXPECT_EQ(QFile::permissions(QDir(data()).filePath(file)) & kOthers, 0) << file.toStdString();
}

TEST_F(ServerProgramTest, AKeyThatOthersCanReadStopsTheStart)
{
    ASSERT_TRUE(start()) << errors_.toStdString();
    stop();
    for (const char *key : {"server.secret", "server.key"}) {
        const QString path = QDir(data()).filePath(key);
        const auto mode = QFile::permissions(path);
        QFile::setPermissions(path, mode | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        errors_.clear();
        EXPECT_FALSE(start()) << key;
        EXPECT_EQ(server_.exitCode(), 1) << key;
        EXPECT_TRUE(errors_.contains("chmod 600 " + path)) << errors_.toStdString();
        QFile::setPermissions(path, mode);
    }
}

} // namespace
