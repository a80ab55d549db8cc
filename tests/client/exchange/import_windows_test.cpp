// The import windows on a real server, offscreen, with the prompter scripted:
// another site's server exports and its out folder is packed as its export
// window packs it; here the client unpacks the archive into the in folder it
// shares with its server (as on one machine) and asks for the merge.

#include "client/exchange/exchange_lock.h"
#include "client/exchange/exchange_windows.h"
#include "client/exchange/import_frame.h"
#include "client/shell/tfmyhint.h"
#include "platform/archive/backup_file.h"
#include "platform/db/counters.h"
#include "platform/db/data_folder.h"
#include "platform/dialup/fake_dial_up.h"
#include "tests/client/exchange/folder_files.h"
#include "tests/client/exchange/hand_made_archive.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace import_windows_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

const QString kBranchDone = u"分店的数据已完全导入系统。"_s;
const QString kHeadOfficeDone = u"总部的数据已完全导入系统。"_s;
// The name of the systemset row that remembers the folder of the last imported archive. Both
// imports use it, each under its own mkey.
const QString kImportFolder = u"导入目录"_s;

using kalvo::test::FolderNames;

void TouchEmpty(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The caption and mode of each progress window shown, in order.
class HintRecorder : public QObject
{
    Q_OBJECT

public:
    // A filter on the application sees the events of all its widgets, so progress windows are
    // caught although the import creates them itself and the test never holds a pointer to them.
    HintRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~HintRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    QStringList shown;

protected:
    // Adds an entry such as "验证数据/验证数据" each time a progress window is shown, so one shown twice
    // appears twice. Returning false lets the event go on to its window.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (const auto *hint = dynamic_cast<client::Tfmyhint *>(object))
                shown << hint->windowTitle() + u'/' + hint->HintMode();
        return false;
    }
};

// Another site: its server, a document to send, and its out folder packed
// into an archive as the export windows pack it.
class PeerSite
{
public:
    PeerSite()
    {
        const auto set = server_.app().settings().enabledAccountSet();
        // Connects straight to the peer server's own account set, so rows can be inserted without
        // going through its calls.
        db_ = std::make_unique<db::Connection>(server_.app().settings().accountSetConnection(set->code));
    }

    qint64 add(const QString &table, const QVariantMap &columns)
    {
        // The id comes from the table's counter, as the exports and their markers go by these ids.
        const qint64 id = db::NextTableId(*db_, table);
        QStringList names{u"id"_s};
        QVariantList values{id};
        // Names and values grow in step, in the map's key order. Columns name and number give
        // "INSERT INTO goods (id,name,number) VALUES (?,?,?)". The values are bound, but the table
        // and column names go into the text as they are, so they must be plain identifiers.
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        db_->execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, names.join(u','),
                                                              QStringList(names.size(), u"?"_s).join(u',')),
                     values);
        return id;
    }

    // Asks the peer's server for an export and packs all files it staged. The options have the
    // same form as the export window's argument, and the reply is the text "true", not a boolean.
    void exportInto(const QString &method, const QString &options, const QString &archive)
    {
        ASSERT_EQ(server_.logIn()->call(method, {options}), u"true"_s);
        const QDir out(db::OutTempFolder(server_.dataFolder()));
        QStringList files;
        for (const QString &name : out.entryList(QDir::Files))
            files << out.filePath(name);
        archive::TBackupFile pack;
        ASSERT_TRUE(pack.Backup(files, archive));
    }

private:
    // Declared before the connection, so the connection is closed before its server goes down.
    test::TestServer server_;
    std::unique_ptr<db::Connection> db_;
};

class ImportWindowsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    ImportWindowsTest() : ShellFixture(test::UsableEngine(GetParam()))
    {
        client::RegisterExchangeWindows(windows_, [] { return std::make_unique<dialup::FakeDialUp>(); });
    }

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        ASSERT_TRUE(archives_.isValid());
    }

    // A main window whose in folder is its server's, with a file an earlier
    // import left there and an archive kept there.
    std::unique_ptr<client::TFmain> besideServer(const QString &user = u"超级用户"_s,
                                                 const QString &password = test::kTestPassword)
    {
        auto main = loggedIn(user, password);
        // Makes the client's in folder a link to the server's, so what the client unpacks lies
        // where the server reads. The order matters: the target is created first, and the client's
        // own folder is removed because a link cannot be made over an existing name.
        const QString clientIn = db::InTempFolder(data_.dataFolder());
        EXPECT_TRUE(QDir().mkpath(in()));
        EXPECT_TRUE(QDir(clientIn).removeRecursively());
        EXPECT_TRUE(QFile::link(in(), clientIn));
        // The two files have opposite fates: an import has to clear away stale.db before it
        // unpacks and leave keep.bck alone. Tests that stop earlier expect to find both.
        TouchEmpty(in() + "/stale.db");
        TouchEmpty(in() + "/keep.bck");
        return main;
    }

    QString in() const { return db::InTempFolder(server_.dataFolder()); }
    QString archive(const QString &name) const { return archives_.filePath(name); }

    // A branch's package of one document, as its export window packs it.
    void branchArchive(const QString &path)
    {
        // The peer site lives only for this function, and the archive is all that remains of it.
        // Partner, document and detail row are added in this order because each later row stores
        // the id of the one before.
        PeerSite branch;
        const qint64 partner = branch.add("customer", {{"number", "P1"}, {"name", "甲"}, {"bp", ""}});
        const qint64 document = branch.add(
            "maincheck", {{"number", "F0001"}, {"djtype", "批发单"}, {"rq", "2026-01-05"}, {"customerid", partner}});
        branch.add("detailcheck", {{"checkid", document}, {"number", 2.0}, {"price", 2.5}});
        branch.exportInto("fdtozb", "|checkbox1=true|RadioButton4=true|RadioButton2=true", path);
    }

    // Imports through `kind`'s window, the open dialog answering `chosen`.
    void import(client::TFmain &main, const client::ImportKind &kind, const QString &chosen)
    {
        // An empty name stands for cancelling: nothing is queued, so the open dialog has no file
        // to return.
        if (!chosen.isEmpty())
            prompter_.queueFileName(chosen);
        client::ImportFrame window(main, kind, std::make_unique<dialup::FakeDialUp>(), &main);
        window.show();
        // The click returns when the import has ended, with success or not. The check after it
        // makes sure that the window is usable again on either path.
        window.findChild<QToolButton *>("SpeedButton4")->click();
        EXPECT_TRUE(window.isEnabled());
    }

    std::optional<QString> importFolderRow(const QString &mkey)
    {
        const db::RowSet rows =
            accountSet()->query("SELECT f_value FROM systemset WHERE mkey = ? AND name = ?", {mkey, kImportFolder});
        return rows.isEmpty() ? std::nullopt : std::optional<QString>(rows.first().text(0));
    }

    qint64 count(const QString &sql) { return accountSet()->query(sql).first().integer(0); }

    QTemporaryDir archives_;
};

TEST_P(ImportWindowsTest, TheMenuOpensEachWindowWithItsCaptionNoteAndPanel)
{
    const struct {
        const char *item;
        const char *caption;
        const char *note;
        const char *screenshot;
    } windows[] = {
        {"N145", "导入分店的数据", "注意：如果数据在分店的电脑上，请先使用拨号连接接通线路。",
         "exchange_getfddata.png"},
        {"N148", "导入总部的数据", "注意：如果数据在总部的电脑上，请先使用拨号连接接通线路。",
         "exchange_dralldata.png"},
    };
    auto main = loggedIn();
    for (const auto &w : windows) {
        // The handler is queued before the menu item is clicked, since the click does not return
        // while the dialog is open.
        driver_.then([&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), w.caption);
            EXPECT_EQ(dialog.size(), QSize(522, 121));
            // Equal minimum and maximum sizes mean that the dialog cannot be resized.
            EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
            EXPECT_EQ(dialog.findChild<QLabel *>("Label2")->text(), w.note);
            EXPECT_EQ(dialog.findChild<QToolButton *>("SpeedButton4")->text(), "导入数据(&I)");
            EXPECT_EQ(dialog.findChild<QToolButton *>("SpeedButton5")->text(), "退出(&Q)");
            EXPECT_FALSE(dialog.findChild<QToolButton *>("SpeedButton6")->isVisible());
            EXPECT_NE(dialog.findChild<QComboBox *>("ComboBox1"), nullptr);
            test::SaveScreenshot(dialog, w.screenshot);
            // Escape has to close the dialog, both as a check of its own and because clickItem
            // would otherwise never come back.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &escape);
            EXPECT_FALSE(dialog.isVisible());
        });
        main->clickItem(w.item);
        // Shows that the handler really ran; if no dialog had opened, its expectations would have
        // been passed over without a word.
        EXPECT_TRUE(driver_.done()) << w.item;
    }
    EXPECT_TRUE(driver_.unexpected().isEmpty());
}

TEST_P(ImportWindowsTest, CancellingChangesNeitherTheRowNorTheInFolder)
{
    auto main = besideServer();
    for (const client::ImportKind *kind : {&client::BranchArchiveImport(), &client::HeadOfficeArchiveImport()}) {
        // The row is compared with its own earlier state, so the test holds whether or not the row
        // existed before the cancelled import.
        const std::optional<QString> row = importFolderRow(kind->mkey);
        import(*main, *kind, {});
        EXPECT_EQ(importFolderRow(kind->mkey), row) << kind->window.toStdString();
        EXPECT_EQ(FolderNames(in()), (QStringList{"keep.bck", "stale.db"})) << kind->window.toStdString();
    }
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_P(ImportWindowsTest, AHeadOfficeMergesABranchsArchiveAndDeletesIt)
{
    auto main = besideServer();
    branchArchive(archive("branch.bck"));
    // Has to exist before the import starts. It then sees two windows in turn, the first for
    // unpacking and the second for checking the data.
    const HintRecorder hints;
    import(*main, client::BranchArchiveImport(), archive("branch.bck"));
    EXPECT_EQ(hints.shown, (QStringList{"数据导入/数据备份恢复", "验证数据/验证数据"}));
    EXPECT_EQ(prompter_.texts(), QStringList{kBranchDone});
    EXPECT_EQ(prompter_.shown().first().caption, "提示");
    // A branch's archive is deleted once its data is merged. The in folder is emptied as well, of
    // stale.db and of the unpacked files, and just the older archive stays.
    EXPECT_FALSE(QFile::exists(archive("branch.bck")));
    EXPECT_EQ(FolderNames(in()), QStringList{"keep.bck"});
    // The row keeps the archive's folder, not its full path.
    EXPECT_EQ(importFolderRow("导入分店数据"), archives_.path());
    EXPECT_EQ(count("SELECT COUNT(*) FROM maincheck WHERE number = 'F0001'"), 1);
}

TEST_P(ImportWindowsTest, ABranchMergesItsHeadOfficesArchiveAndKeepsIt)
{
    auto main = besideServer();
    {
        // The inner block ends the head office's server before the import begins, so the archive
        // is the only way its goods can reach this client.
        PeerSite headOffice;
        headOffice.add("goods", {{"number", "G1"}, {"name", "镜架"}, {"class", "/镜架"}});
        headOffice.exportInto("dcalldata",
                              "CheckBox1=true|RadioButton1=true|checkbox2=true|RadioButton3=true|checkbox3=true|"
                              "RadioButton5=true|checkbox4=true|RadioButton7=true|checkbox5=true|checkbox6=true|"
                              "RadioButton12=true|RadioButton10=true",
                              archive("head.bck"));
    }
    import(*main, client::HeadOfficeArchiveImport(), archive("head.bck"));
    EXPECT_EQ(prompter_.texts(), QStringList{kHeadOfficeDone});
    // The opposite of a branch's archive: the head office's file stays where it is after the
    // merge, while the in folder is cleared in the same way.
    EXPECT_TRUE(QFile::exists(archive("head.bck")));
    EXPECT_EQ(FolderNames(in()), QStringList{"keep.bck"});
    EXPECT_EQ(importFolderRow("导入公司数据"), archives_.path());
    EXPECT_EQ(count("SELECT COUNT(*) FROM goods WHERE number = 'G1'"), 1);
}

TEST_P(ImportWindowsTest, ADamagedArchiveStopsBeforeTheMergeAndStays)
{
    auto main = besideServer();
    branchArchive(archive("branch.bck"));
    const QByteArray whole = [&] {
        QFile file(archive("branch.bck"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const struct {
        const char *what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"cut short", whole.chopped(100), u"备份文件 %1 已损坏，无法读完。"_s.arg(archive("damaged.bck"))},
        {"no archive", "not an archive", u"%1 不是备份文件，或者它的开头已损坏。"_s.arg(archive("damaged.bck"))},
    };
    for (const auto &c : cases) {
        prompter_.clear();
        // The case before has already removed this file, so each round needs a new one to prove
        // that the clean-up ran.
        TouchEmpty(in() + "/stale.db");
        QFile file(archive("damaged.bck"));
        // Truncating matters in the second round, whose few bytes would otherwise be followed by
        // the rest of the first round's archive.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        import(*main, client::BranchArchiveImport(), archive("damaged.bck"));
        EXPECT_EQ(prompter_.texts(), QStringList{c.message}) << c.what;
        EXPECT_TRUE(QFile::exists(archive("damaged.bck"))) << c.what;
        // The partner P1 is part of the whole archive, so a count of 0 shows that the merge did
        // not run.
        EXPECT_EQ(count("SELECT COUNT(*) FROM customer WHERE number = 'P1'"), 0) << c.what;
        // The stale file went before the unpack; the file cut short never lands.
        EXPECT_FALSE(FolderNames(in()).contains("stale.db")) << c.what;
        EXPECT_FALSE(FolderNames(in()).contains("maincheck.db")) << c.what;
        // FolderNames lists hidden entries too, so a half-written file left behind under a name
        // with a leading dot would be found here.
        for (const QString &name : FolderNames(in()))
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
}

TEST_P(ImportWindowsTest, AnArchiveOfForeignNamesWritesNothingAndTheRefusalShowsAsItComes)
{
    auto main = besideServer();
    // Stored names that climb out of the folder or start at a drive or root. None of them may be
    // written, inside the in folder or outside it, and the server then finds no package to merge.
    test::WriteArchive(archive("foreign.bck"), {{"..\\x.db", "x"},
                                                {"..\\..\\customer.txt", "x"},
                                                {"c:\\windows\\system.ini", "x"},
                                                {"\\home\\shop\\.profile", "x"}});
    import(*main, client::BranchArchiveImport(), archive("foreign.bck"));
    EXPECT_EQ(prompter_.texts(), QStringList{"此数据包不是分店导出的数据。"});
    EXPECT_EQ(prompter_.shown().first().caption, "提示");
    EXPECT_TRUE(QFile::exists(archive("foreign.bck")));
    EXPECT_EQ(FolderNames(in()), QStringList{"keep.bck"});
    // From the in folder, "..\x.db" would land one level up. The client's folder is looked at as
    // well, because the client reaches the in folder through a link.
    EXPECT_FALSE(QFile::exists(in() + "/../x.db"));
    EXPECT_FALSE(QFile::exists(clientFolder_.filePath("x.db")));
}

TEST_P(ImportWindowsTest, AnotherExchangeHoldsTheLock)
{
    auto main = besideServer();
    branchArchive(archive("branch.bck"));
    // Taken on the client's data folder, which is not the server's in this fixture. The refusal
    // must come before the clean-up, so stale.db is still there afterwards.
    client::ExchangeLock other(data_.dataFolder());
    ASSERT_TRUE(other.take());
    import(*main, client::BranchArchiveImport(), archive("branch.bck"));
    EXPECT_EQ(prompter_.texts(), QStringList{client::kExchangeBusy});
    EXPECT_EQ(FolderNames(in()), (QStringList{"keep.bck", "stale.db"}));
    EXPECT_TRUE(QFile::exists(archive("branch.bck")));
}

TEST_P(ImportWindowsTest, RefusalsComeBeforeTheOpenDialog)
{
    // An operator for whom the right to import a branch's data is switched off. The inner block
    // ends this session before the next main window logs in.
    addOperator(2, u"张三"_s, u"pw2"_s, {}, {{"导入分店的数据", "false"}});
    {
        auto main = besideServer(u"张三"_s, u"pw2"_s);
        import(*main, client::BranchArchiveImport(), archive("never.bck"));
        EXPECT_EQ(prompter_.texts(), QStringList{"对不起，您没有此项操作的权限。"});
    }
    prompter_.clear();
    auto main = loggedIn();
    store_.setValue("role", "网络");
    import(*main, client::HeadOfficeArchiveImport(), archive("never2.bck"));
    EXPECT_EQ(prompter_.texts(), QStringList{"此版本不能进行此项操作。"});
    // Neither dialog took its file name.
    EXPECT_EQ(prompter_.openFileName({}, {}, {}), archive("never.bck"));
    // The names come back in the order they were queued, so the first one also outlasted the
    // clear() between the two halves, which empties the messages but not the queued answers.
    EXPECT_EQ(prompter_.openFileName({}, {}, {}), archive("never2.bck"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportWindowsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace import_windows_test

#include "import_windows_test.moc"
