// The backups of the main window against a real server on each engine:
// "数据备份" packs the server's checked copy of the set, "备份配置文件" the
// layout tables, the backup on closing writes ../autobackup; the refusals
// come before any file dialog, and a failed backup keeps the old archive.

#include "client/shell/backup_commands.h"
#include "common/replies.h"
#include "platform/archive/archive_listing.h"
#include "platform/archive/backup_file.h"
#include "platform/db/data_folder.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QDir>
#include <QProcess>
#include <unistd.h>

namespace backup_commands_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Clicks the backup items of a logged-in main window and looks at what the user is told and what
// lands on disk. A scripted prompter stands in for the dialogs: a test queues a file name or an
// answer, clicks, then reads the texts shown. N134 packs the server's copy of the account set,
// N212 the layout tables of the client, and closing with Yes writes a dated archive beside the
// data folder. Archives are listed or unpacked again to compare their contents with the live data.
// The tests run once per database engine.
const QString kDone = u"数据备份完成。"_s;

// ASSERT_TRUE needs a function returning void, and on failure it leaves this function only; the
// calling test goes on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so compare with a text that is not empty.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine to run on: PostgreSQL only where a server is named (SetUp skips otherwise).
class BackupCommandsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The backups are registered in the constructor, before a test opens its main window and
    // clicks N134 or N212.
    BackupCommandsTest() : ShellFixture(test::UsableEngine(GetParam())) { client::RegisterBackups(windows_); }
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // The method shares its name with the archive namespace. A name before :: is not looked up
    // among functions, so archive::ListArchive still finds the namespace.
    QString archive(const QString &name) const { return archives_.filePath(name); }
    QString snapshotRoot() const { return db::SnapshotFolder(server_.dataFolder()); }
    // Gives a path next to the client's data folder: with data in /t/data, the name autobackup
    // gives /t/autobackup.
    QString clientBeside(const QString &name) const { return QDir::cleanPath(data_.dataFolder() + "/../" + name); }
    // The next file name asked for: proof that no dialog took the one queued.
    QString unusedFileName() { return ui::CurrentPrompter().saveFileName({}, {}, {}); }
    // Unpacks `archiveName` into a fresh folder; answers its path.
    QString unpack(const QString &archiveName)
    {
        const QString folder = archives_.filePath("unpacked");
        // What an earlier call unpacked is removed first, so an old file cannot pass for a new
        // one.
        QDir(folder).removeRecursively();
        archive::TBackupFile backup;
        EXPECT_TRUE(backup.Restore(archiveName, folder));
        return folder;
    }
    QStringList storedNames(const QString &archiveName)
    {
        // The names keep the order of the archive, so comparing the list checks the order as well.
        QStringList names;
        for (const archive::ArchivedFile &file : archive::ListArchive(archiveName))
            names << file.storedName;
        return names;
    }

    QTemporaryDir archives_;
};

TEST_P(BackupCommandsTest, DataBackupPacksTheServersCopyOfTheSet)
{
    auto main = loggedIn();
    // The name has to be queued before the click, which asks for it at once. It has no extension
    // here; the archive is expected as books.bck.
    prompter_.queueFileName(archive("books"));
    main->clickItem("N134");
    EXPECT_EQ(prompter_.texts(), QStringList{kDone});
    const QString code = main->login().AccountSetCode;
    // The copy has the form of the engine: a database file for SQLite, a dump for PostgreSQL.
    const QString suffix = GetParam() == db::Engine::SQLite ? ".gdb" : ".pgdump";
    EXPECT_EQ(storedNames(archive("books.bck")), QStringList{code + suffix});
    const QString copy = unpack(archive("books.bck")) + "/" + code + suffix;
    if (GetParam() == db::Engine::SQLite) {
        db::ConnectionSettings settings;
        settings.database = copy;
        db::Connection restored(settings);
        // quick_check gives the single row ok when SQLite finds the file sound. The row counts
        // after it show that the copy also holds the live data.
        EXPECT_EQ(restored.query("PRAGMA quick_check").first().text(0), "ok");
        auto live = accountSet();
        for (const char *table : {"userinfo", "rightinfo", "systemset", "subject"}) {
            const QString count = u"SELECT COUNT(*) FROM %1"_s.arg(table);
            EXPECT_EQ(restored.query(count).first().integer(0), live->query(count).first().integer(0)) << table;
        }
    } else {
        const db::ConnectionSettings pg = *test::PostgresServer();
        QProcess list;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PGPASSWORD", pg.password);
        list.setProcessEnvironment(environment);
        // --list prints the contents of the dump without restoring it. The TABLE DATA entry shows
        // that rows were packed, not just the table's definition.
        list.start("pg_restore", {"--list", copy});
        ASSERT_TRUE(list.waitForFinished(60000));
        EXPECT_EQ(list.exitCode(), 0);
        EXPECT_TRUE(list.readAllStandardOutput().contains("TABLE DATA public userinfo"));
    }
    main->close();
    // The server clears its copy after the window has closed, at its own pace, so the check waits
    // for the folder to become empty.
    EXPECT_TRUE(test::WaitFor([&] { return QDir(snapshotRoot()).isEmpty(); })) << "the copy goes with the session";
}

TEST_P(BackupCommandsTest, AFailedBackupKeepsTheOldArchive)
{
    auto main = loggedIn();
    WriteFile(archive("books.bck"), "the archive of yesterday");
    // A file where the server makes its copies: the copy fails.
    QDir(snapshotRoot()).removeRecursively();
    WriteFile(snapshotRoot(), "in the way");
    prompter_.queueFileName(archive("books.bck"));
    main->clickItem("N134");
    // The folder named in the message lies below the snapshot root, which is now a plain file, so
    // it cannot be created.
    const QString why = u"帐套数据备份失败：服务器不能建立复制帐套用的文件夹 %1/1。"_s.arg(snapshotRoot());
    EXPECT_EQ(prompter_.texts(), QStringList{why});
    EXPECT_EQ(ReadFile(archive("books.bck")), "the archive of yesterday");
    // The old archive must be the one file there: a failed backup leaves no partial file beside
    // it.
    EXPECT_EQ(QDir(archives_.path()).entryList(QDir::Files), QStringList{"books.bck"});
    // The window must be usable again after a failure.
    EXPECT_TRUE(main->isEnabled());
}

// A folder that takes no new file is named with the reason, in Chinese (not a floppy disk's text).
TEST_P(BackupCommandsTest, ABackupIntoAFolderThatTakesNoFileSaysWhichAndWhy)
{
    auto main = loggedIn();
    struct Case {
        QString folder;
        QString reason;
    };
    // This folder is not created at all, so the reason is that it does not exist.
    QList<Case> cases{{archive("gone"), u"文件或文件夹不存在。"_s}};
    if (geteuid() != 0) { // root writes into every folder
        ASSERT_TRUE(QDir().mkpath(archive("locked")));
        // Without the write right the folder can be entered and listed but takes no new file.
        QFile::setPermissions(archive("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        cases.append({archive("locked"), u"没有权限（文件夹 "_s + archive("locked")});
    }
    for (const Case &c : cases) {
        // The texts and names of the case before are dropped, so that the count of one message
        // below belongs to this click.
        prompter_.clear();
        prompter_.queueFileName(c.folder + "/books.bck");
        main->clickItem("N134");
        ASSERT_EQ(prompter_.texts().size(), 1) << c.folder.toStdString();
        // The beginning alone is compared, because the reason for the locked folder goes on after
        // the folder's name.
        EXPECT_TRUE(prompter_.texts()[0].startsWith(u"无法写入文件夹 %1：%2"_s.arg(c.folder, c.reason)))
            << prompter_.texts()[0].toStdString();
        EXPECT_TRUE(main->isEnabled());
    }
}

TEST_P(BackupCommandsTest, TheRightIsAskedBeforeTheFileDialog)
{
    // The last two arguments are empty, so this operator is added without rights.
    addOperator(2, "张三", "pw2", {}, {});
    auto main = loggedIn("张三", "pw2");
    for (const char *item : {"N134", "N212"}) {
        prompter_.clear();
        prompter_.queueFileName(archive("never"));
        main->clickItem(item);
        EXPECT_EQ(prompter_.texts(), QStringList{reply::kNoRight}) << item;
        // A dialog would have used up the queued name. Getting it back proves that none was
        // opened, and it empties the queue for the next item.
        EXPECT_EQ(unusedFileName(), archive("never")) << item;
    }
}

TEST_P(BackupCommandsTest, ANetworkClientBacksUpOnlyTheLayouts)
{
    auto main = loggedIn();
    // One row each makes sure that readset and printset are not empty; writeset is expected to
    // hold rows already.
    data_.Dbsetdata().execute("INSERT INTO readset (rname, setname) VALUES ('进货查询', '条件')");
    data_.Dbsetdata().execute("INSERT INTO printset (pname, setname) VALUES ('进货单打印', '上部')");
    // The role is changed after the login and takes effect at the next click: the account set is
    // refused before a file name is asked for, while the layouts can still be packed.
    store_.setValue("role", "网络");
    prompter_.queueFileName(archive("never"));
    main->clickItem("N134");
    EXPECT_EQ(prompter_.texts(), QStringList{"此版本不能进行此项操作。"});
    EXPECT_EQ(unusedFileName(), archive("never"));

    prompter_.clear();
    prompter_.queueFileName(archive("layouts.bck"));
    main->clickItem("N212");
    EXPECT_EQ(prompter_.texts(), QStringList{kDone});
    EXPECT_EQ(storedNames(archive("layouts.bck")), QStringList({"writeset.db", "readset.db", "printset.db"}));
    const QString folder = unpack(archive("layouts.bck"));
    for (const char *table : {"writeset", "readset", "printset"}) {
        db::ConnectionSettings settings;
        // Each table was packed as a database of its own, holding a table of the same name.
        settings.database = folder + "/" + table + ".db";
        db::Connection copy(settings);
        const QString count = u"SELECT COUNT(*) FROM %1"_s.arg(table);
        const qint64 rows = data_.Dbsetdata().query(count).first().integer(0);
        EXPECT_EQ(copy.query(count).first().integer(0), rows) << table;
        // Without this, two empty tables would count as a good copy.
        EXPECT_GT(rows, 0) << table;
    }
}

TEST_P(BackupCommandsTest, ClosingWithYesWritesTheBackupOfTheBusinessDate)
{
    // The archive is named after the business date of the login, 2006-03-15, not after today.
    const QString closing = clientBeside("autobackup/backup2006-03-15.bck");
    // The network client has to come first. Both rounds look at the same path, and the single
    // machine leaves a file there that would make the network client's check fail.
    for (const bool networkClient : {true, false}) {
        SCOPED_TRACE(networkClient ? "network client" : "single machine");
        client::ProgramEndCapture programEnd;
        // Both rounds log in without a role; the network client gets it afterwards.
        store_.remove("role");
        auto main = loggedIn(u"超级用户"_s, test::kTestPassword, "2006-03-15");
        if (networkClient)
            store_.setValue("role", "网络");
        // Closing asks its question at once, so the answer is queued beforehand.
        prompter_.queueAnswer(ui::Button::Yes);
        EXPECT_TRUE(main->close());
        // The program ends in both rounds, but only the single machine writes an archive.
        EXPECT_EQ(QFileInfo::exists(closing), !networkClient);
        EXPECT_TRUE(client::ProgramEndRequested());
    }
    EXPECT_EQ(storedNames(closing).size(), 1);
    // The rights of group and others to read or to enter. None of them may be set on the backup
    // folder or on the archive inside it.
    constexpr auto kOthers =
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(clientBeside("autobackup")) & kOthers, 0) << "the backup folder holds books";
    EXPECT_EQ(QFile::permissions(closing) & kOthers, 0);
}

// Makes one instance of each test per engine; SetUp skips those whose engine cannot be had.
INSTANTIATE_TEST_SUITE_P(Engines, BackupCommandsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace backup_commands_test
