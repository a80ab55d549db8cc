#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "server/accountset/account_set_usage.h"
#include "server/accountset/account_sets.h"
#include "server/settings/server_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo;
using namespace kalvo::server;

TEST(AccountSetCode, OnlySafeNames)
{
    EXPECT_EQ(NormalizedSetCode("Shop_2026"), "shop_2026");
    for (const char *bad : {"", "a b", "../x", "a.gdb", "商店", "postgres", "Template1", "x;drop"})
        EXPECT_FALSE(NormalizedSetCode(bad)) << bad;
    EXPECT_FALSE(NormalizedSetCode(QString(64, u'a')));
    EXPECT_TRUE(NormalizedSetCode(QString(63, u'a')));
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
    QString File(const QString &code) { return folder_.filePath("data/" + code + ".gdb"); }

    QTemporaryDir folder_;
    std::unique_ptr<ServerSettings> settings_;
    std::unique_ptr<AccountSets> sets_;
};

TEST_F(AccountSetsTest, AFreshServerGetsTheDefaultSet)
{
    sets_->ensureEnabledSet();
    const auto enabled = settings_->enabledAccountSet();
    ASSERT_TRUE(enabled);
    EXPECT_EQ(enabled->code, "common");
    EXPECT_EQ(enabled->name, "默认帐套");
    EXPECT_TRUE(sets_->holdsAccountSet("common"));
    sets_->ensureEnabledSet(); // nothing more the second time
    EXPECT_EQ(settings_->accountSets().size(), 1);
}

TEST_F(AccountSetsTest, AnExistingDefaultDatabaseIsKept)
{
    {
        db::ConnectionSettings create;
        create.database = File("common");
        create.createIfMissing = true;
        db::Connection c(create);
        c.executeDirect("CREATE TABLE keepme (a INTEGER)");
    }
    sets_->ensureEnabledSet();
    db::ConnectionSettings open;
    open.database = File("common");
    EXPECT_TRUE(db::Connection(open).hasTable("keepme"));
}

TEST_F(AccountSetsTest, CreateEnableDelete)
{
    sets_->ensureEnabledSet();
    EXPECT_EQ(sets_->create("分店", "Branch1", ""), "密码不能为空。");
    EXPECT_FALSE(QFile::exists(File("branch1")));
    EXPECT_EQ(sets_->create("分店", "Branch1", "pw"), "");
    EXPECT_TRUE(QFile::exists(File("branch1")));
    EXPECT_TRUE(sets_->superUserHasPassword("branch1"));
    EXPECT_FALSE(sets_->superUserHasPassword("common"));
    EXPECT_EQ(sets_->create("分店", "other", "pw"), "已经存在相同的帐套。");
    EXPECT_EQ(sets_->create("另一个", "BRANCH1", "pw"), "已经存在相同的帐套。");
    EXPECT_NE(sets_->create("坏名字", "a/b", "pw"), "");

    QFile leftover(File("leftover"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("keep");
    leftover.close();
    EXPECT_EQ(sets_->create("残留", "leftover", "pw"), "帐套创建失败，可能已存在相同名称的数据库，请换个数据库名称再试一次。");
    EXPECT_EQ(QFile(File("leftover")).size(), 4);

    EXPECT_EQ(sets_->remove("默认帐套"), "当前启用的帐套不能被删除。");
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
    settings_->withSettings([](db::Connection &c) {
        for (const db::Row &row : c.query("SELECT f_value FROM systemset"))
            EXPECT_FALSE(row.text(0).contains("very secret"));
    });
}
