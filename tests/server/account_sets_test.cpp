/*
 * Exercises the life of account sets: the check of their codes, the default set of a fresh server,
 * creation, removal into the backup folder, and what happens to leftovers found under a new set's
 * code. Each fixture keeps its settings in a temporary folder and builds AccountSets on them; the
 * leftover tests also run on each engine, where the databases may lie on a PostgreSQL server
 * instead. The calls that can refuse answer with a message, and an empty string means success.
 * Most tests call ensureEnabledSet first, because removal treats the enabled set differently from
 * the others.
 */
#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "server/accountset/account_set_usage.h"
#include "server/accountset/account_sets.h"
#include "server/settings/server_settings.h"

#include "tests/server/moved_aside.h"
#include "tests/support/test_databases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace account_sets_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using namespace kalvo::server;

TEST(AccountSetCode, OnlySafeNames)
{
    // The longest accepted code has 63 letters; the list below refuses one of 64.
    for (const QString &good : {QString("Shop_2026"), QString(63, u'a')})
        EXPECT_EQ(SetCodeRefusal(good), "") << good.toStdString();
    for (const QString &bad : {QString(""), QString("a b"), QString("../x"), QString("a.gdb"), QString("商店"),
                               QString("x;drop"), QString(64, u'a')})
        EXPECT_TRUE(SetCodeRefusal(bad).startsWith("数据库名称只能使用英文字母")) << bad.toStdString();
    // "Template1" is refused as well as "postgres", so the reserved names are matched without
    // regard to case.
    for (const char *reserved : {"postgres", "Template1"})
        EXPECT_TRUE(SetCodeRefusal(reserved).contains("是PostgreSQL保留的名称")) << reserved;
}

class AccountSetsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db::EnsureDataFolders(folder_.filePath("data")));
        settings_ = std::make_unique<ServerSettings>(folder_.filePath("data"));
        sets_ = std::make_unique<AccountSets>(*settings_);
    }
    // Expects the code in lower case: a set created as "Branch1" is looked for in branch1.gdb.
    QString File(const QString &code) { return folder_.filePath("data/" + code + ".gdb"); }

    QTemporaryDir folder_;
    std::unique_ptr<ServerSettings> settings_;
    // Built from *settings_ and declared after it, so it is destroyed first.
    std::unique_ptr<AccountSets> sets_;
};

TEST_F(AccountSetsTest, AFreshServerGetsTheDefaultSet)
{
    sets_->ensureEnabledSet();
    const auto enabled = settings_->enabledAccountSet();
    ASSERT_TRUE(enabled);
    EXPECT_EQ(enabled->code, "common");
    EXPECT_EQ(enabled->name, "默认帐套");
    EXPECT_EQ(sets_->accountSetRefusal("common"), "");
    sets_->ensureEnabledSet(); // nothing more the second time
    EXPECT_EQ(settings_->accountSets().size(), 1);
}

TEST_F(AccountSetsTest, AnExistingDefaultDatabaseIsKept)
{
    {
        // The connection lives only in this inner block, so it is closed before ensureEnabledSet
        // meets the file.
        db::ConnectionSettings create;
        create.database = File("common");
        create.createIfMissing = true;
        db::Connection c(create);
        c.executeDirect("CREATE TABLE keepme (a INTEGER)");
    }
    sets_->ensureEnabledSet();
    db::ConnectionSettings open;
    open.database = File("common");
    // The table survives only if the existing file was taken over; a newly built set would not
    // have it.
    EXPECT_TRUE(db::Connection(open).hasTable("keepme"));
}

TEST_F(AccountSetsTest, CreateEnableDelete)
{
    sets_->ensureEnabledSet();
    // An empty password is refused before anything is built, as the missing file on the next line
    // shows.
    EXPECT_EQ(sets_->create("分店", "Branch1", ""), "密码不能为空。");
    EXPECT_FALSE(QFile::exists(File("branch1")));
    EXPECT_EQ(sets_->create("分店", "Branch1", "pw"), "");
    EXPECT_TRUE(QFile::exists(File("branch1")));
    EXPECT_TRUE(sets_->superUserHasPassword("branch1"));
    // The default set starts with a super user who has no password, while create insists on one.
    EXPECT_FALSE(sets_->superUserHasPassword("common"));
    // The name and the code must each be unique: here the name is taken and the code is free, on
    // the next line the reverse, with the code differing only in case.
    EXPECT_EQ(sets_->create("分店", "other", "pw"), "已经存在相同的帐套。");
    EXPECT_EQ(sets_->create("另一个", "BRANCH1", "pw"), "已经存在相同的帐套。");
    EXPECT_NE(sets_->create("坏名字", "a/b", "pw"), "");

    EXPECT_EQ(sets_->remove("默认帐套"), "当前启用的帐套不能被删除。");
    // Marks the set as in use under the number 77. This record is kept outside the fixture's
    // objects, so it has to be closed again below or it would outlast the test.
    AccountSetUsage::Open(77, "branch1");
    EXPECT_NE(sets_->remove("分店"), "");
    EXPECT_TRUE(QFile::exists(File("branch1")));
    AccountSetUsage::Close(77);
    EXPECT_EQ(settings_->findAccountSet("BRANCH1")->name, "分店"); // a set is found by its code too
}

TEST_F(AccountSetsTest, ADeletedSetIsMovedIntoTheBackupFolder)
{
    sets_->ensureEnabledSet();
    ASSERT_EQ(sets_->create("分店", "branch1", "pw"), "");
    {
        db::ConnectionSettings open;
        open.database = File("branch1");
        db::Connection c(open);
        c.execute("INSERT INTO store (id, name) VALUES (1, '一店')"); // still in the write-ahead log
    }
    QString movedTo;
    EXPECT_EQ(sets_->remove("branch1", &movedTo), "");
    EXPECT_FALSE(QFile::exists(File("branch1")));
    EXPECT_EQ(settings_->accountSets().size(), 1);
    // The autobackup folder lies beside the data folder, not inside it, and the moved file's name
    // starts with the code and an underscore.
    EXPECT_TRUE(movedTo.startsWith(folder_.filePath("autobackup/branch1_"))) << movedTo.toStdString();
    db::ConnectionSettings kept;
    kept.database = movedTo;
    EXPECT_EQ(db::Connection(kept).query("SELECT name FROM store").first().text(0), "一店");
}

TEST_F(AccountSetsTest, TheDatabasePasswordIsStoredSealed)
{
    DatabaseServer server;
    server.engine = db::Engine::PostgreSQL;
    server.host = "db.local";
    server.role = "kalvo";
    server.password = "very secret";
    settings_->saveDatabaseServer(server);
    const DatabaseServer read = settings_->databaseServer();
    EXPECT_EQ(read.password, "very secret");
    EXPECT_EQ(read.engine, db::Engine::PostgreSQL);
    // Looks at the raw stored rows, since databaseServer() above gives the password back in plain
    // form. contains() also catches it inside a longer value.
    settings_->withSettings([](db::Connection &c) {
        for (const db::Row &row : c.query("SELECT f_value FROM systemset"))
            EXPECT_FALSE(row.text(0).contains("very secret"));
    });
}

// What a creation finds under the code of the set it makes, on each engine.
class AccountSetLeftoversTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        ASSERT_TRUE(db::EnsureDataFolders(folder_.filePath("data")));
        settings_ = std::make_unique<ServerSettings>(folder_.filePath("data"));
        static std::atomic<int> counter{0};
        // On PostgreSQL the databases lie on a shared server, not in the temporary folder, so
        // their names must be unique. The process id separates test programs running at once and
        // the counter separates tests within one: the third test of process 4711 uses
        // kalvo_leftover_4711_3.
        code_ = u"kalvo_leftover_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter);
        if (GetParam() == db::Engine::PostgreSQL) {
            const db::ConnectionSettings pg = *test::PostgresServer();
            settings_->saveDatabaseServer({db::Engine::PostgreSQL, pg.host, pg.port, pg.user, pg.password});
        }
        sets_ = std::make_unique<AccountSets>(*settings_);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp stopped early at a failed assertion. settings_
        // may then be null too, and MovedAside would dereference it.
        if (!sets_)
            return;
        QList<db::ConnectionSettings> databases = MovedAside();
        // Both names are listed whether or not the test left such a database, so one that failed
        // halfway is cleared up as well.
        databases << Database(code_) << Database(code_ + ".new");
        for (const db::ConnectionSettings &database : databases)
            db::DropDatabase(database);
    }

    db::ConnectionSettings Database(const QString &name) const { return settings_->accountSetConnection(name); }

    // A database of `name` holding the table "keepme" with one row.
    void MakeDatabase(const QString &name)
    {
        // The connection opened next closes on return. PostgreSQL will not rename or drop a
        // database that still has sessions on it, so none may linger when create runs.
        db::CreateEmptyDatabase(Database(name));
        db::Connection c(Database(name));
        c.executeDirect("CREATE TABLE keepme (a INTEGER)");
        c.execute("INSERT INTO keepme (a) VALUES (7)");
    }

    QList<db::ConnectionSettings> MovedAside() const { return test::MovedAside(*settings_, code_); }

    QTemporaryDir folder_;
    QString code_;
    std::unique_ptr<ServerSettings> settings_;
    std::unique_ptr<AccountSets> sets_;
};

TEST_P(AccountSetLeftoversTest, AnUnlistedDatabaseIsMovedAsideAndAHalfBuiltOneDropped)
{
    MakeDatabase(code_);
    MakeDatabase(code_ + ".new");
    ASSERT_EQ(sets_->create("分店", code_, "pw"), "");
    EXPECT_EQ(sets_->accountSetRefusal(code_), "");
    EXPECT_TRUE(sets_->superUserHasPassword(code_));
    EXPECT_FALSE(db::DatabaseOrItsFilesExist(Database(code_ + ".new")));
    const QList<db::ConnectionSettings> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1);
    // The 7 written by MakeDatabase shows that the old database itself was moved, with its
    // contents.
    EXPECT_EQ(db::Connection(moved.first()).query("SELECT a FROM keepme").first().integer(0), 7);

    // A set listed under the code is never moved.
    EXPECT_EQ(sets_->create("另一个", code_, "pw"), "已经存在相同的帐套。");
    EXPECT_EQ(MovedAside().size(), 1);
}

TEST_P(AccountSetLeftoversTest, MovesAsideInTheSameSecondDoNotCollide)
{
    for (int i = 0; i < 3; ++i) {
        MakeDatabase(code_);
        ASSERT_EQ(sets_->create(QString("分店%1").arg(i), code_, "pw"), "") << i;
        ASSERT_EQ(sets_->remove(code_), "") << i;
    }
    // Each round moves two databases: create sets the leftover aside, then remove does the same
    // with the set just made. Three rounds give 3 x 2 = 6, and two moves that ended under one name
    // would make the count fall short.
    EXPECT_EQ(MovedAside().size(), 6); // each leftover and each deleted set, whatever the clock showed
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountSetLeftoversTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

TEST_F(AccountSetsTest, WhatIsNoDatabaseMovesAsideAsItIs)
{
    // Neither file holds a database, only the four bytes "keep", so they can be moved as files but
    // not opened.
    for (const char *suffix : {".gdb", ".gdb-wal"}) {
        QFile leftover(folder_.filePath(u"data/leftover"_s + suffix));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("keep");
    }
    EXPECT_EQ(sets_->create("残留", "leftover", "pw"), "");
    EXPECT_EQ(sets_->accountSetRefusal("leftover"), "");
    EXPECT_FALSE(QFile::exists(File("leftover") + "-wal"))
        << "a log of another file would be replayed into the new set";
    const QDir backup(folder_.filePath("autobackup"));
    const QStringList moved = backup.entryList({"leftover_*"}, QDir::Files);
    ASSERT_EQ(moved.size(), 2);
    // QDir sorts by name unless told otherwise, and a name comes before a longer one that begins
    // with it, so moved[0] is the file and moved[1] its log.
    EXPECT_TRUE(moved[1].startsWith(moved[0]) && moved[1].endsWith("-wal")) << "the log stays with its file";
    // Four bytes is the length of "keep": the file was not rewritten on its way.
    EXPECT_EQ(QFile(backup.filePath(moved[0])).size(), 4);
}

} // namespace account_sets_test
