// One PostgreSQL set, one server, with the server program as an
// administrator runs it: a set whose database another installation made is
// refused until adopted, a second server refuses a set that one serves, and
// the sets of a folder from before installation ids become that folder's.

#include "platform/db/database_admin.h"
#include "platform/remote/client.h"
#include "platform/remote/tls_identity.h"
#include "tests/support/server_process.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace set_ownership_test {

using namespace Qt::StringLiterals;

using kalvo::test::ServerProcess;

// A data folder with a set of its own, enabled, on the PostgreSQL test server.
class SetOwnershipTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(kalvo::db::Engine::PostgreSQL);
        static int counter = 0;
        code_ = u"kalvo_owned_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
        ASSERT_TRUE(first_.usePostgres());
        const auto created = first_.run({"--create-set", code_, "店" + code_}, "owned-pw\n");
        ASSERT_EQ(created.code, 0) << created.err.toStdString();
        ASSERT_EQ(first_.run({"--enable-set", code_}).code, 0);
    }

    void TearDown() override
    {
        first_.stop();
        second_.stop();
        if (!code_.isEmpty())
            kalvo::db::DropDatabase(set());
    }

    QString folder(const char *name) const { return root_.filePath(QString::fromLatin1(name)); }
    kalvo::db::ConnectionSettings set() const
    {
        kalvo::db::ConnectionSettings database = *kalvo::test::PostgresServer();
        database.database = code_;
        return database;
    }

    // The first folder copied as the second, without the files named.
    void copyFirstFolder(const QStringList &leftOut) const
    {
        const QDir from(folder("first"));
        for (QDirIterator it(from.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            const QString relative = from.relativeFilePath(file);
            if (leftOut.contains(relative) || relative == u"server.lock")
                continue;
            const QString target = QDir(folder("second")).filePath(relative);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(file, target)) << relative.toStdString();
        }
    }

    static bool Serves(const ServerProcess &server, const QString &data)
    {
        kalvo::remote::Client client(
            kalvo::remote::TrustStore::Only(kalvo::remote::LoadOrCreateTlsIdentity(data).certificate));
        client.connectTo(u"127.0.0.1"_s, server.port());
        return !client.call("operatorlist").isEmpty();
    }

    QTemporaryDir root_;
    QString code_;
    ServerProcess first_{folder("first")};
    ServerProcess second_{folder("second")};
};

TEST_F(SetOwnershipTest, AnotherInstallationsSetIsRefusedUntilAdopted)
{
    copyFirstFolder({u"installation-id"_s}); // a folder of its own, on the same database server

    ASSERT_FALSE(second_.start());
    const QString refusal = u"server: 不能启动：帐套“%1”的数据库不是本服务器的安装建立的，本服务器不使用它；"
                            "确认要接管它，请运行 server --adopt-set %1。"_s.arg(code_);
    EXPECT_TRUE(second_.errors().contains(refusal)) << second_.errors().toStdString();
    EXPECT_EQ(second_.run({"--adopt-set", "店" + code_}).code, 0);
    ASSERT_TRUE(second_.start()) << second_.errors().toStdString();
    EXPECT_TRUE(Serves(second_, folder("second")));
    second_.stop();

    // The set is the adopter's now.
    EXPECT_FALSE(first_.start());
    EXPECT_TRUE(first_.errors().contains(u"--adopt-set %1"_s.arg(code_))) << first_.errors().toStdString();
}

TEST_F(SetOwnershipTest, ASecondServerRefusesASetThatOneServes)
{
    copyFirstFolder({}); // the same installation, as a copied folder is
    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();

    EXPECT_FALSE(second_.start());
    EXPECT_TRUE(second_.errors().contains(
        u"server: 不能启动：帐套“%1”正由另一个服务器使用，本服务器不能同时使用它。"_s.arg(code_)))
        << second_.errors().toStdString();
    EXPECT_TRUE(Serves(first_, folder("first")));

    first_.kill(); // its lock goes with its connection
    ASSERT_TRUE(second_.start()) << second_.errors().toStdString();
    EXPECT_TRUE(Serves(second_, folder("second")));
}

TEST_F(SetOwnershipTest, TheSetsOfAFolderFromBeforeInstallationIdsBecomeItsOwn)
{
    ASSERT_TRUE(QFile::remove(QDir(folder("first")).filePath(u"installation-id"_s)));
    kalvo::db::CommentDatabase(set(), {});
    ASSERT_EQ(kalvo::db::DatabaseComment(set()), QString());

    ASSERT_TRUE(first_.start()) << first_.errors().toStdString();
    EXPECT_TRUE(Serves(first_, folder("first")));
    QFile id(QDir(folder("first")).filePath(u"installation-id"_s));
    ASSERT_TRUE(id.open(QIODevice::ReadOnly));
    EXPECT_EQ(kalvo::db::DatabaseComment(set()), u"kalvo installation "_s + QString::fromLatin1(id.readAll().trimmed()));
}

} // namespace set_ownership_test
