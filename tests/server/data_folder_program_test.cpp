// The server program on a data folder it did not make: one made beforehand
// with access for others is made the owner's alone, or the log says why it
// cannot be; damaged settings are refused with how to start afresh, and the
// refused start leaves the files as it found them; files and folders that may
// not be written are told as such, never as damage.

#include "platform/db/connection.h"
#include "tests/support/immutable_file.h"
#include "tests/support/server_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace data_folder_program_test {

using kalvo::test::Immutable;
using kalvo::test::ServerProcess;

constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr auto kOpenToAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | kOthers;

class DataFolderProgramTest : public testing::Test
{
protected:
    QString data() const { return folder_.filePath("data"); }
    QString health() const { return QDir(data()).filePath("health.db"); }
    QString defaultSet() const { return QDir(data()).filePath("common.gdb"); }
    void write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The bytes of an SQLite database that holds only a table "systemset".
    QByteArray databaseWithoutLayouts() const
    {
        kalvo::db::ConnectionSettings settings;
        settings.database = folder_.filePath("other.db");
        settings.createIfMissing = true;
        {
            kalvo::db::Connection other(settings);
            other.execute("CREATE TABLE systemset (id INTEGER)");
            other.executeDirect("PRAGMA journal_mode=DELETE");
        }
        QFile file(settings.database);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A server ended while it read a database leaves that database's
    // write-ahead log; opening and closing it folds the log back in, as the
    // next start would, so that the folder alone decides what may be written.
    void foldLog(const QString &database) const
    {
        kalvo::db::ConnectionSettings settings;
        settings.database = database;
        kalvo::db::Connection{settings};
    }

    QTemporaryDir folder_;
    ServerProcess server_{data()};
};

TEST_F(DataFolderProgramTest, FoldersMadeBeforehandBecomeTheOwnersAlone)
{
    for (const char *name : {"data", "outtemp"}) {
        ASSERT_TRUE(QDir().mkpath(folder_.filePath(name)));
        ASSERT_TRUE(QFile::setPermissions(folder_.filePath(name), kOpenToAll));
    }
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    server_.stop();
    for (const char *name : {"data", "outtemp"})
        EXPECT_EQ(QFile::permissions(folder_.filePath(name)) & kOthers, 0) << name;
    EXPECT_FALSE(server_.errors().contains("chmod")) << server_.errors().toStdString();
}

// Run by a user who does not own the folder, the server cannot change it and says so.
TEST_F(DataFolderProgramTest, AFolderItCannotChangeIsNamedWithTheReasonAndTheMend)
{
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run the server as another user";
    for (const QString &folder : {folder_.path(), data()}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, kOpenToAll));
    }
    QProcess server;
    server.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", KALVO_SERVER_PROGRAM, "--data-dir",
                           data(), "--set-password", "超级用户"});
    server.write("pw\n");
    server.closeWriteChannel();
    ASSERT_TRUE(server.waitForFinished(60000));
    const QString err = QString::fromUtf8(server.readAllStandardError());
    EXPECT_EQ(server.exitCode(), 0) << err.toStdString() << " (it goes on, its own files being private)";
    EXPECT_TRUE(
        err.contains("文件夹 " + data() + " 的权限是 0777，其他用户可以进入；服务器无法把它改为 0700（没有权限）。"))
        << err.toStdString();
    EXPECT_TRUE(err.contains("chown nobody " + data() + " && chmod 700 " + data())) << err.toStdString();
}

TEST_F(DataFolderProgramTest, DamagedSettingsAreRefusedWithHowToStartAfresh)
{
    const struct {
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"", "文件是空的"},
        {"not a database at all", "它不是 SQLite 数据库"},
        {"SQLite format 3", "它不是 SQLite 数据库"}, // cut short
        {databaseWithoutLayouts(), "缺少表 writeset"},
    };
    ASSERT_TRUE(QDir().mkpath(data()));
    for (const auto &c : cases) {
        write(health(), c.bytes);
        for (const bool serve : {true, false}) {
            const QString err =
                serve ? (server_.start(), server_.errors()) : server_.run({"--set-password", "超级用户"}, "pw\n").err;
            EXPECT_TRUE(err.contains("服务器的设置数据库 " + health() + " 已损坏（" + c.reason + "）"))
                << err.toStdString();
            EXPECT_TRUE(err.contains("mv " + health() + " " + health() + ".damaged")) << err.toStdString();
            EXPECT_FALSE(err.contains("table not found")) << err.toStdString();
            server_.stop();
            EXPECT_EQ(server_.exitCode(), 1);
        }
        EXPECT_EQ(QFile(health()).size(), c.bytes.size()) << "the damaged file is left as it was";
        EXPECT_FALSE(QFile::exists(health() + "-wal")) << c.reason.toStdString();
        EXPECT_FALSE(QFile::exists(health() + "-shm")) << c.reason.toStdString();
    }
    // The advice, followed, starts afresh.
    ASSERT_TRUE(QFile::rename(health(), health() + ".damaged"));
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
}

// Settings that lack a table whose rows were delivered before are refused too, not served without it.
TEST_F(DataFolderProgramTest, SettingsLackingATableOfThisVersionAreRefused)
{
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    server_.stop();
    {
        kalvo::db::ConnectionSettings settings;
        settings.database = health();
        kalvo::db::Connection(settings).executeDirect("DROP TABLE readset");
    }
    EXPECT_FALSE(server_.start());
    EXPECT_TRUE(server_.errors().contains("服务器的设置数据库 " + health() + " 已损坏（缺少表 readset）"))
        << server_.errors().toStdString();
    EXPECT_FALSE(QFile::exists(health() + "-wal"));
}

TEST_F(DataFolderProgramTest, AnEmptySetFileStaysEmpty)
{
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    server_.stop();
    // the first server may leave its write-ahead log behind; only a new one counts
    QFile::remove(defaultSet() + "-wal");
    QFile::remove(defaultSet() + "-shm");
    write(defaultSet(), "");
    EXPECT_FALSE(server_.start());
    EXPECT_TRUE(server_.errors().contains("database file is empty")) << server_.errors().toStdString();
    EXPECT_EQ(QFile(defaultSet()).size(), 0);
    EXPECT_FALSE(QFile::exists(defaultSet() + "-wal"));
}

// A data folder or set file that may not be written (chattr +i) is said so,
// and never called damaged.
TEST_F(DataFolderProgramTest, FilesThatMayNotBeWrittenAreSaidSoAndNotCalledDamaged)
{
    ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
    server_.stop();
    {
        const Immutable set(defaultSet());
        if (!set.made())
            GTEST_SKIP() << "the file system or the user cannot make a file immutable";
        ASSERT_TRUE(server_.start()) << server_.errors().toStdString();
        server_.stop();
        EXPECT_TRUE(server_.errors().contains("帐套“默认帐套”的数据库 " + defaultSet() + " 只能读取，不能写入"))
            << server_.errors().toStdString();
    }
    foldLog(health());
    const QByteArray settings = [&] {
        QFile file(health());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    {
        const Immutable folder(data());
        ASSERT_TRUE(folder.made());
        EXPECT_FALSE(server_.start());
        const QString err = server_.errors();
        EXPECT_TRUE(err.contains("服务器的设置数据库 " + health() + " 无法写入")) << err.toStdString();
        EXPECT_FALSE(err.contains("已损坏")) << err.toStdString();
    }
    QFile file(health());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), settings);
}

} // namespace data_folder_program_test
