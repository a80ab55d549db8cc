// backupset: a consistent, checked copy of the caller's set in the session's
// folder under ../snapshot, for an operator with "数据备份权限"; the folder
// goes at the next backupset, at the session's end and at server start.
// A copy taken while another session audits documents keeps the books'
// invariants.

#include "common/replies.h"
#include "platform/db/data_folder.h"
#include "server/posting/books_check.h"
#include "server/server_app.h"
#include "server/snapshot/account_set_snapshot.h"
#include "tests/platform/remote/remote_test_support.h"
#include "tests/server/posting/posting_fixture.h"
#include "tests/support/disk_full_of_writes.h"
#include "tests/support/server_method_test.h"

#include <QDir>
#include <QProcess>
#include <optional>

namespace backupset_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

QString SnapshotRoot(const test::TestServer &server)
{
    return db::SnapshotFolder(server.dataFolder());
}

// The set's tables with their row counts, as "table rows".
QStringList RowCounts(db::Connection &db)
{
    QStringList counts;
    // A table name cannot be a bound parameter, so it goes into the statement's text; the names
    // come from the database itself.
    for (const QString &table : db.tables())
        counts << table + u' ' + db.query(u"SELECT COUNT(*) FROM %1"_s.arg(table)).first().text(0);
    // Sorted, so that the lists of two databases compare equal whatever order their tables are
    // listed in.
    counts.sort();
    return counts;
}

// Runs pg_restore with `args`; answers its exit code and standard output.
std::pair<int, QByteArray> PgRestore(const QStringList &args)
{
    QProcess restore;
    // The connection details come from the environment, so the arguments name at most a database.
    restore.setProcessEnvironment(server::PostgresEnvironment(*test::PostgresServer()));
    restore.start(u"pg_restore"_s, args);
    // -1 sets no time limit: a pg_restore that hangs holds up the test.
    restore.waitForFinished(-1);
    // A crash answers -1, so a check for exit code 0 fails on it too.
    return {restore.exitStatus() == QProcess::NormalExit ? restore.exitCode() : -1, restore.readAllStandardOutput()};
}

class BackupsetTest : public test::ServerMethodTest
{
protected:
    QString code() const { return server_->app().settings().enabledAccountSet()->code; }
};

TEST_P(BackupsetTest, CopiesTheSetIntoTheSessionsFolder)
{
    AddRow("store", {{"name", "总店"}});
    const QString path = Call("backupset");
    const QString suffix = GetParam() == db::Engine::SQLite ? ".gdb" : ".pgdump";
    EXPECT_EQ(QFileInfo(path).fileName(), code() + suffix);
    EXPECT_TRUE(QDir::isAbsolutePath(path));
    // section(0, -2) drops the last part of the folder's path: "/d/snapshot/7" becomes
    // "/d/snapshot". The copy thus lies exactly one folder below the root.
    EXPECT_EQ(QFileInfo(path).absolutePath().section(u'/', 0, -2), SnapshotRoot(*server_));
    // The mask leaves the read bits of group and others; 0 means that neither can list the
    // session's folder.
    EXPECT_EQ(QFile::permissions(QFileInfo(path).absolutePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);
    if (GetParam() == db::Engine::SQLite) {
        // The SQLite copy is itself a database, so it is opened over a second connection and
        // compared, table by table, with the live set.
        db::ConnectionSettings copySettings;
        copySettings.database = path;
        db::Connection copy(copySettings);
        EXPECT_EQ(copy.query("PRAGMA quick_check").first().text(0), "ok");
        EXPECT_EQ(RowCounts(copy), RowCounts(*db_));
    } else {
        // --list prints the archive's table of contents without connecting to a database, so the
        // dump is read but not restored here.
        const auto [exitCode, listing] = PgRestore({"--list", path});
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(listing.contains("TABLE DATA public store")) << listing.toStdString();
    }

    // The next copy replaces the first; the folder goes with the session.
    const QString again = Call("backupset");
    // The same session and the same set give the same path, and the folder then holds that one
    // file.
    EXPECT_EQ(again, path);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{code() + suffix});
    // The server learns that the client has gone some time after the reset, so the emptied root is
    // waited for, not checked at once.
    admin_.reset();
    EXPECT_TRUE(remote::test::WaitUntil([&] { return QDir(SnapshotRoot(*server_)).isEmpty(); }));
}

TEST_P(BackupsetTest, NeedsTheBackupRight)
{
    const auto without = Operator("张三", "库存查询权限=true");
    EXPECT_EQ(without->call("backupset", {}), reply::kNoRight);
    // The refusal leaves no session folder behind.
    EXPECT_TRUE(QDir(SnapshotRoot(*server_)).isEmpty());
    const auto holder = Operator("李四", "数据备份权限=true");
    EXPECT_TRUE(QFileInfo(holder->call("backupset", {})).isFile());
}

TEST_P(BackupsetTest, AFolderThatCannotBeMadeAnswersTheFailure)
{
    // The folder has to go first: a file cannot be created under a name that a directory holds.
    QDir(SnapshotRoot(*server_)).removeRecursively();
    QFile blocker(SnapshotRoot(*server_));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // Only the start is compared, as the name of the session's own folder follows the last slash.
    EXPECT_TRUE(Call("backupset")
                    .startsWith("帐套数据备份失败：服务器不能建立复制帐套用的文件夹 " + SnapshotRoot(*server_) + "/"));
    EXPECT_EQ(Call("getzt").isEmpty(), false) << "the session goes on";
}

TEST_P(BackupsetTest, ACopyOnAFullDiskSaysSo)
{
    if (GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "the copy of a PostgreSQL set is pg_dump's";
    // Lives to the end of the test, so the check for leftovers runs before it is undone.
    const test::DiskFullOfWrites full(SnapshotRoot(*server_));
    EXPECT_EQ(Call("backupset"), "帐套数据备份失败：服务器的磁盘已满或无法写入。");
    EXPECT_TRUE(QDir(SnapshotRoot(*server_)).isEmpty()) << "nothing of the copy is left";
}

TEST_P(BackupsetTest, ServerStartRemovesCopiesOfAnEarlierRun)
{
    const QString left = SnapshotRoot(*server_) + "/99";
    ASSERT_TRUE(QDir().mkpath(left));
    // The temporary QFile closes at the end of the line and leaves an empty file, so the old
    // folder has content when the server starts.
    QFile(left + "/common.gdb").open(QIODevice::WriteOnly);
    // A second server application on the same data folder stands for the next run; startUp is the
    // step under test.
    server::ServerApp again(server_->dataFolder());
    again.startUp();
    EXPECT_TRUE(QDir(SnapshotRoot(*server_)).isEmpty());
    // Tells an emptied root from one that was removed along with its content.
    EXPECT_TRUE(QFileInfo(SnapshotRoot(*server_)).isDir());
}

INSTANTIATE_TEST_SUITE_P(Engines, BackupsetTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// The books of `snapshot`, opened as a database of its own (a dump is
// restored into a scratch database first).
class SnapshotBooks
{
public:
    // A ".gdb" copy is opened in place and scratch_ stays empty. Other copies are taken for
    // PostgreSQL dumps and restored first. A failed restore is recorded as a test failure, but
    // construction goes on to connect.
    explicit SnapshotBooks(const QString &snapshot)
    {
        if (snapshot.endsWith(".gdb")) {
            db::ConnectionSettings settings;
            settings.database = snapshot;
            db_ = std::make_unique<db::Connection>(settings);
            return;
        }
        scratch_.emplace(db::Engine::PostgreSQL);
        const QString target = "--dbname=" + scratch_->settings().database;
        // Without owners and grants the restore does not depend on the roles that the dumped set
        // names.
        EXPECT_EQ(PgRestore({"--no-owner", "--no-privileges", target, snapshot}).first, 0);
        db_ = scratch_->connect();
    }
    db::Connection &db() { return *db_; }

private:
    // Declared before db_, so it is destroyed after it: the connection closes before the scratch
    // database goes.
    std::optional<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Connection> db_;
};

class SnapshotDuringAuditsTest : public test::PostingTest
{};

TEST_P(SnapshotDuringAuditsTest, ACopyTakenWhileAnotherSessionAuditsKeepsTheInvariants)
{
    f().openMonth();
    constexpr int kDocuments = 60;
    QList<qint64> purchases;
    // Varies the purchases in a cycle of six: i % 3 sets the first and third arguments together, i
    // % 2 the last. For example, i = 4 gives addPurchase(2, 5, 10, 0) and i = 5 gives
    // addPurchase(3, 5, 15, 5).
    for (int i = 0; i < kDocuments; ++i)
        purchases << f().addPurchase(1 + i % 3, 5, 5 + 5 * (i % 3), i % 2 ? 5 : 0);
    test::CheckWhileAuditing(f(), purchases, [&](int audited) {
        const QString path = f().client().call("backupset", {});
        // A failed backup answers a message in place of a path, so the reply is shown as the
        // failure. ASSERT_ macros return no value and cannot be used in a lambda that answers a
        // bool.
        if (!QFileInfo(path).isFile()) {
            ADD_FAILURE() << path.toStdString();
            return false;
        }
        // Each copy is checked before the next replaces it.
        SnapshotBooks books(path);
        EXPECT_EQ(server::posting::BooksViolations(books.db()), QStringList()) << "after " << audited << " audits";
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, SnapshotDuringAuditsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace backupset_test
