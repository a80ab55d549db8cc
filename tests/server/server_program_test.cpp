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

    // Starts the headless server on the data folder; true once it serves. A
    // free port another test took meanwhile is replaced by another one.
    bool start()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (startOnFreePort())
                return true;
            if (!errors_.contains("already in use"))
                return false;
        }
        return false;
    }

    bool startOnFreePort()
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

    struct Run {
        int code;
        QString out, err;
    };
    // Runs an administration command with `input` on standard input.
    Run run(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess command;
        command.start(QStringLiteral(KALVO_SERVER_PROGRAM), QStringList{"--data-dir", data()} + arguments);
        command.write(input);
        command.closeWriteChannel();
        command.waitForFinished(60000);
        return {command.exitCode(), QString::fromUtf8(command.readAllStandardOutput()),
                QString::fromUtf8(command.readAllStandardError())};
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
    for (const char *name : {"data", "outtemp", "intemp", "autobackup", "snapshot"})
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

TEST_F(ServerProgramTest, AHeadlessServerWithoutAPasswordSaysHowToSetIt)
{
    ASSERT_TRUE(start()) << errors_.toStdString();
    server_.waitForReadyRead(2000);
    errors_ += QString::fromUtf8(server_.readAllStandardError());
    EXPECT_TRUE(errors_.contains("--set-password 超级用户")) << errors_.toStdString();
    stop();
    EXPECT_EQ(run({"--set-password", "超级用户"}, "first\n").code, 0);
    errors_.clear();
    ASSERT_TRUE(start());
    EXPECT_FALSE(errors_.contains("--set-password")) << errors_.toStdString();
}

TEST_F(ServerProgramTest, TheAdministratorsCommands)
{
    const Run help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char *option : {"--data-dir", "--port", "--headless", "--set-password", "--set", "--create-set",
                               "--enable-set", "--delete-set", "--database", "--db-host", "--db-port", "--db-user",
                               "--sms-setting", "--set-sms-account", "--sms-fake", "--statement-limit"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    EXPECT_EQ(run({"--no-such-option"}).code, 2);

    EXPECT_EQ(run({"--create-set", "branch", "分店"}, "\n").code, 1); // no password, no set
    EXPECT_EQ(run({"--create-set", "branch", "分店"}, "branch-pw\n").code, 0);
    for (const char *set : {"branch", "分店"}) // by code and by name
        EXPECT_EQ(run({"--set-password", "超级用户", "--set", set}, "again\n").code, 0) << set;
    EXPECT_EQ(run({"--set-password", "超级用户", "--set", "nosuch"}, "x\n").code, 1);

    EXPECT_EQ(run({"--sms-setting", "host", "sms.example.com"}).code, 0);
    EXPECT_EQ(run({"--sms-setting", "port", "7001"}).code, 1);
    EXPECT_EQ(run({"--set-sms-account", "shop", "--set", "branch"}, "sms-pw\n").code, 0);
    EXPECT_EQ(run({"--set-sms-account", "shop"}, "\n").code, 1);

    for (const char *limit : {"0", "-5", "abc"})
        EXPECT_EQ(run({"--statement-limit", limit}).code, 1) << limit;
    EXPECT_EQ(run({"--statement-limit", "12.5"}).code, 0);

    const Run refused = run({"--database", "postgresql", "--db-host", "127.0.0.1", "--db-port", "1", "--db-user", "x"},
                            "wrong\n");
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("不能连接PostgreSQL")) << refused.err.toStdString();
    EXPECT_EQ(run({"--database", "sqlite"}).code, 0);

    const Run deleted = run({"--delete-set", "branch"});
    EXPECT_EQ(deleted.code, 0);
    EXPECT_EQ(QDir(folder_.filePath("autobackup")).entryList({"branch_*.gdb"}).size(), 1);
}

} // namespace
