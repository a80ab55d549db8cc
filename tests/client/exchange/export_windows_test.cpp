// The export windows against a real server whose data folder the client
// shares: the refusals before the file dialog, the archive of the staged
// files, the markers read before the server's call, the package check
// against a server on another folder, the lock, and the option rows.

#include "client/exchange/dial_up_notes.h"
#include "client/exchange/exchange_lock.h"
#include "client/exchange/exchange_windows.h"
#include "client/exchange/tfdcalldata.h"
#include "client/exchange/tffdtozb.h"
#include "platform/archive/archive_listing.h"
#include "platform/db/data_folder.h"
#include "platform/db/table_file.h"
#include "platform/dialup/fake_dial_up.h"
#include "platform/widgets/date_picker_button.h"
#include "platform/widgets/date_typing.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/inserted_row.h"
#include "tests/support/test_databases.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace export_windows_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Keys into the systemset table: the two groups are values of its mkey column, the three markers
// values of its name column. A marker's row holds an id as text.
const QString kBranchGroup = u"分店导出数据到总部"_s;
const QString kOfficeGroup = u"导出公司数据"_s;
const QString kLastDocument = u"最后一张业务单据的标识"_s;
const QString kLastPartner = u"最后一个客商的标识"_s;
const QString kLastCaseRecord = u"最后一个客户病历的标识"_s;

// The single byte is filler, as the tests look at names only. A failed ASSERT leaves this helper
// but not the test that called it.
void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Lists plain files in name order, so the result can be compared with a literal list. Subfolders
// do not show up, even one that is named like a data file.
QStringList FileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The names an archive stores, without their folders.
QStringList ArchivedNames(const QString &archive)
{
    // Stored names use backslashes, and the last section is the bare name: "a\customer.db" gives
    // "customer.db", and a name without a folder stays as it is. Sorting takes the order of
    // packing out of the comparison.
    QStringList names;
    for (const archive::ArchivedFile &file : archive::ListArchive(archive))
        names << file.storedName.section(u'\\', -1);
    names.sort();
    return names;
}

// On each engine: PostgreSQL only where a server is named (SetUp skips otherwise).
class ExportWindowTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The constructor runs before SetUp, where an engine can be skipped, so the base fixture gets
    // its engine through UsableEngine rather than directly from the parameter.
    ExportWindowTest() : ShellFixture(test::UsableEngine(GetParam()))
    {
        client::RegisterExchangeWindows(windows_, [] { return std::make_unique<dialup::FakeDialUp>(); });
        // The faked chooser answers with the id of a row that is really in the store table. For id
        // 7 its ChosenRows reads [{"id":"7","name":"东门分店"}], which is what choosing a branch then
        // returns to the window.
        const qint64 store = test::InsertRow(*accountSet(), u"store"_s, {{u"name"_s, u"东门分店"_s}});
        fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s},
                                   {u"ChosenRows"_s, u"[{\"id\":\"%1\",\"name\":\"东门分店\"}]"_s.arg(store)}});
    }

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // A main window on a data folder that the server shares.
    std::unique_ptr<client::TFmain> sharedMain()
    {
        // The answers to the log-in and the work date are queued before startUp, which needs them.
        // The start is checked with EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        driver_.then(test::LogInAs(u"超级用户"_s, test::kTestPassword)).then(test::ConfirmWorkDate(u"2026-12-14"_s));
        auto main = std::make_unique<client::TFmain>(shared_, settings_, windows_);
        EXPECT_TRUE(startUp(*main));
        return main;
    }

    QString outFolder() const { return db::OutTempFolder(server_.dataFolder()); }
    QString archive(const QString &name) const { return archives_.filePath(name); }

    // Keeps a missing row (nullopt) apart from an empty or "0" value. Tests rely on this to tell
    // an export that never began from one that failed and left its marker at "0".
    std::optional<QString> setting(const QString &mkey, const QString &name)
    {
        const db::RowSet rows =
            accountSet()->query(u"SELECT f_value FROM systemset WHERE mkey = ? AND name = ?"_s, {mkey, name});
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first().text(0));
    }
    // The id counters lie in the same table under their own mkey, named after the table they
    // count. A missing counter gives an empty string, which still differs from a missing marker,
    // so two absent rows cannot compare as equal.
    QString counter(const QString &table) { return setting(u"标识"_s, table).value_or(QString()); }

    // Writes the kind as number and as type and dates the document on the work date the tests log
    // in with. The audited flag is the text "true" or "false", and the new row's id is returned.
    qint64 document(const QString &kind, const QString &audited)
    {
        return test::InsertRow(
            *accountSet(), u"maincheck"_s,
            {{u"number"_s, kind}, {u"djtype"_s, kind}, {u"rq"_s, u"2026-12-14"_s}, {u"ifcheck"_s, audited}});
    }

    static void check(client::ExportFrame &window, const QString &control)
    {
        // A click runs the button's handlers, as a user's would, which setting the state directly
        // might not. It also toggles: a check box that is already on would be turned off, and a
        // disabled button ignores it.
        auto *button = window.findChild<QAbstractButton *>(control);
        ASSERT_NE(button, nullptr) << control.toStdString();
        button->click();
    }

    // A shown branch export window whose branch store is chosen.
    std::unique_ptr<client::TFfdtozb> branchWindow(client::TFmain &main)
    {
        // SpeedButton6Click goes through the faked chooser set up in the constructor, so the
        // window comes back with the branch "东门分店" filled in and can get past the check for a
        // branch name.
        auto window = std::make_unique<client::TFfdtozb>(main, std::make_unique<dialup::FakeDialUp>());
        window->show();
        window->SpeedButton6Click();
        return window;
    }

    // A second client state whose data folder is the server's own, so files the server stages are
    // visible to the client. It keeps its known servers in a file of its own within the client's
    // folder.
    client::Tdata shared_{server_.dataFolder(),
                          remote::TrustStore::OnFirstUse(clientFolder_.filePath(u"shared_known_servers"_s))};
    QTemporaryDir archives_;
};

TEST_P(ExportWindowTest, AnUnauditedRetailDocumentRefusesBeforeAnythingIsStaged)
{
    auto main = sharedMain();
    document(u"零售单"_s, u"false"_s);
    QDir().mkpath(outFolder());
    Touch(outFolder() + u"/customer.db"_s);
    auto window = branchWindow(*main);
    prompter_.queueFileName(archive(u"branch.bck"_s));
    window->SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(), QStringList{client::kUnauditedDocuments});
    EXPECT_EQ(FileNames(outFolder()), QStringList{u"customer.db"_s});
    // Taking a file name from the prompter by hand returns the queued one. Had the click opened
    // the save dialog, that answer would have been used up.
    EXPECT_EQ(ui::CurrentPrompter().saveFileName({}, {}, {}), archive(u"branch.bck"_s)) << "no dialog was shown";
    EXPECT_TRUE(window->isEnabled());
}

TEST_P(ExportWindowTest, TheBranchNameAndTheFileDialogComeBeforeTheCleanUp)
{
    auto main = sharedMain();
    QDir().mkpath(outFolder());
    Touch(outFolder() + u"/customer.db"_s);
    // This window never had a branch chosen, so the click must end at the missing name. The second
    // half chooses one and cancels the dialog instead. The old customer.db outlives both, because
    // the clean-up waits for a file name.
    client::TFfdtozb unnamed(*main, std::make_unique<dialup::FakeDialUp>());
    unnamed.show();
    unnamed.SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(), QStringList{client::kNoBranchName});

    prompter_.clear();
    auto window = branchWindow(*main);
    prompter_.queueFileName(QString()); // cancelled
    window->SpeedButton4Click();
    EXPECT_TRUE(prompter_.texts().isEmpty());
    EXPECT_EQ(FileNames(outFolder()), QStringList{u"customer.db"_s});
    // The marker's row must be absent altogether. After an export that reached the server and
    // failed, other tests find it present with "0".
    EXPECT_FALSE(setting(kBranchGroup, kLastDocument)) << "the server was not called";
}

TEST_P(ExportWindowTest, TheBranchPacksItsStagedFilesKeepsThemAndAdvancesItsMarkers)
{
    auto main = sharedMain();
    // A retail template and a purchase order stay unaudited here and must not stop the export,
    // while the retail document is audited. Only the type "零售单" itself led to the refusal in the
    // earlier test.
    document(u"零售单模板"_s, u"false"_s);
    document(u"采购订单"_s, u"false"_s);
    document(u"零售单"_s, u"true"_s);
    test::InsertRow(*accountSet(), u"customer"_s, {{u"name"_s, u"甲"_s}});
    QDir().mkpath(outFolder());
    // stale.db must be gone after the export and must not be packed. old.BCK is an archive by its
    // extension, whatever the case of the letters, so the clean-up spares it and the packing
    // leaves it out.
    Touch(outFolder() + u"/stale.db"_s);
    Touch(outFolder() + u"/old.BCK"_s);
    auto window = branchWindow(*main);
    check(*window, u"CheckBox1"_s);
    check(*window, u"RadioButton5"_s);
    // The name is given without an extension and the archive is then looked for as branch.bck, so
    // the window has to add it.
    prompter_.queueFileName(archive(u"branch"_s));
    window->SpeedButton4Click();

    EXPECT_EQ(prompter_.texts(), QStringList{client::kExportDone});
    const QStringList staged{u"customer.db"_s, u"detailcheck.db"_s, u"maincheck.db"_s};
    EXPECT_EQ(ArchivedNames(archive(u"branch.bck"_s)), staged);
    EXPECT_EQ(FileNames(outFolder()), QStringList(staged) << u"old.BCK"_s) << "the branch keeps its staged files";
    // No document button was clicked, so this marker moves by the window's preset choice. The
    // partner marker moves through CheckBox1 and RadioButton5, and the case record marker stays at
    // "0" because CheckBox6 is off.
    EXPECT_EQ(setting(kBranchGroup, kLastDocument), counter(u"maincheck"_s));
    EXPECT_EQ(setting(kBranchGroup, kLastPartner), counter(u"customer"_s));
    EXPECT_EQ(setting(kBranchGroup, kLastCaseRecord), u"0"_s);
    EXPECT_EQ(setting(kBranchGroup, u"导出目录"_s), archives_.path());
    EXPECT_TRUE(window->isEnabled());
}

TEST_P(ExportWindowTest, TheHeadOfficeDeletesItsStagedFilesAndAdvancesBothGoodsMarkers)
{
    auto main = sharedMain();
    const qint64 goods = test::InsertRow(*accountSet(), u"goods"_s, {{u"name"_s, u"镜片"_s}});
    test::InsertRow(*accountSet(), u"storegoods"_s, {{u"goodsid"_s, goods}});
    client::TFdcalldata window(*main, std::make_unique<dialup::FakeDialUp>());
    window.show();
    check(window, u"CheckBox2"_s);
    check(window, u"RadioButton4"_s);
    prompter_.queueFileName(archive(u"office.bck"_s));
    window.SpeedButton4Click();

    EXPECT_EQ(prompter_.texts(), QStringList{client::kExportDone});
    EXPECT_TRUE(ArchivedNames(archive(u"office.bck"_s)).contains(u"t_blob.db"_s));
    // Unlike the branch, the head office empties the out folder once the archive is written. Its
    // t_blob.db is therefore looked for in the archive, not in the folder.
    EXPECT_TRUE(FileNames(outFolder()).isEmpty());
    EXPECT_EQ(setting(kOfficeGroup, u"最后一个商品的标识"_s), counter(u"goods"_s));
    EXPECT_EQ(setting(kOfficeGroup, u"最后一个库存商品的标识"_s), counter(u"storegoods"_s));
    EXPECT_EQ(setting(kOfficeGroup, u"最后一个客商的标识"_s), u"0"_s);
}

TEST_P(ExportWindowTest, AFailedArchiveKeepsTheStagedFilesAndTheMarkers)
{
    auto main = sharedMain();
    document(u"零售单"_s, u"true"_s);
    client::TFdcalldata window(*main, std::make_unique<dialup::FakeDialUp>());
    window.show();
    // The folder "missing" is never created, so the server's call succeeds and the packing fails.
    // Deleting the staged files and moving the markers both have to wait for a finished archive;
    // otherwise these documents would be left out of the next export of new ones.
    prompter_.queueFileName(archive(u"missing/office.bck"_s));
    window.SpeedButton4Click();
    EXPECT_FALSE(prompter_.texts().contains(client::kExportDone));
    EXPECT_TRUE(FileNames(outFolder()).contains(u"t_blob.db"_s));
    EXPECT_EQ(setting(kOfficeGroup, kLastDocument), u"0"_s);
    EXPECT_TRUE(window.isEnabled());
}

TEST_P(ExportWindowTest, AFalseReplyPacksNothingAndMovesNoMarker)
{
    auto main = sharedMain();
    document(u"零售单"_s, u"true"_s);
    // A folder where the server writes its documents' file: its export fails.
    QDir().mkpath(outFolder() + u"/maincheck.db"_s);
    auto window = branchWindow(*main);
    prompter_.queueFileName(archive(u"branch.bck"_s));
    window->SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(), QStringList{client::kExportFailed});
    EXPECT_FALSE(QFile::exists(archive(u"branch.bck"_s)));
    // A marker that moved here would count the document as sent although no archive holds it.
    EXPECT_EQ(setting(kBranchGroup, kLastDocument), u"0"_s);
    EXPECT_TRUE(window->isEnabled());
}

TEST_P(ExportWindowTest, ADocumentSavedDuringTheExportGoesWithTheNextOne)
{
    auto main = sharedMain();
    document(u"零售单"_s, u"true"_s);
    auto window = branchWindow(*main);
    qint64 saved = 0;
    // The hook runs after the server has staged its files, so this document is too late for the
    // first archive. The marker must therefore come from a counter read before the call: if the
    // first document has id 1 and this one id 2, it must say 1.
    window->afterServerCall = [&] { saved = document(u"批发单"_s, u"true"_s); };
    prompter_.queueFileName(archive(u"first.bck"_s));
    window->SpeedButton4Click();
    ASSERT_EQ(prompter_.texts(), QStringList{client::kExportDone});
    EXPECT_EQ(setting(kBranchGroup, kLastDocument), QString::number(saved - 1));

    // Without this the second export would save a further document and overwrite the id in saved,
    // which the last check looks for.
    window->afterServerCall = nullptr;
    prompter_.queueFileName(archive(u"second.bck"_s));
    window->SpeedButton4Click();
    QList<qint64> exported;
    // The branch keeps its staged files, so the second package can be read from the out folder
    // without unpacking the archive.
    for (const db::Row &row : db::ReadTableFile(outFolder() + u"/maincheck.db"_s).rows)
        exported << row.integer(u"id");
    EXPECT_TRUE(exported.contains(saved));
}

TEST_P(ExportWindowTest, AServerOnAnotherFolderFailsThePackageCheck)
{
    auto main = loggedIn(); // its data folder is not the server's
    auto window = branchWindow(*main);
    prompter_.queueFileName(archive(u"branch.bck"_s));
    window->SpeedButton4Click();
    // The message is the same as for a reply of false, but here the server did its work in its own
    // folder. The client looks in another one, finds no fresh files and must neither pack nor move
    // the marker.
    EXPECT_EQ(prompter_.texts(), QStringList{client::kExportFailed});
    EXPECT_FALSE(QFile::exists(archive(u"branch.bck"_s)));
    EXPECT_EQ(setting(kBranchGroup, kLastDocument), u"0"_s);
}

TEST_P(ExportWindowTest, ASecondExchangeOnTheInstallationIsTurnedAway)
{
    auto main = sharedMain();
    // Held until the test ends, on the same data folder as the window's client. The window must
    // ask for the lock before it cleans the out folder, or the customer.db below would be gone.
    client::ExchangeLock running(server_.dataFolder());
    ASSERT_TRUE(running.take());
    QDir().mkpath(outFolder());
    Touch(outFolder() + u"/customer.db"_s);
    auto window = branchWindow(*main);
    prompter_.queueFileName(archive(u"branch.bck"_s));
    window->SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(), QStringList{client::kExchangeBusy});
    EXPECT_EQ(FileNames(outFolder()), QStringList{u"customer.db"_s});
}

TEST_P(ExportWindowTest, ANetworkClientIsRefusedBeforeTheDialog)
{
    auto main = sharedMain();
    // Changed after the log-in, so the start-up is not affected. The single expected message also
    // shows that opening the window and choosing a branch raise none.
    store_.setValue(u"role"_s, u"网络"_s);
    auto window = branchWindow(*main);
    prompter_.queueFileName(archive(u"branch.bck"_s));
    window->SpeedButton4Click();
    EXPECT_EQ(prompter_.texts(), QStringList{u"此版本不能进行此项操作。"_s});
    EXPECT_FALSE(QFile::exists(archive(u"branch.bck"_s)));
}

TEST_P(ExportWindowTest, TheOptionsAreStoredOnCloseAndRestoredOnShow)
{
    auto main = sharedMain();
    {
        client::TFfdtozb window(*main, std::make_unique<dialup::FakeDialUp>());
        window.show();
        EXPECT_FALSE(window.findChild<QLineEdit *>(u"Edit4"_s)->isEnabled());
        EXPECT_EQ(window.findChild<QLineEdit *>(u"Edit1"_s)->text(), u"2026-12-14"_s);
        check(window, u"CheckBox6"_s);
        check(window, u"RadioButton14"_s);
        check(window, u"RadioButton2"_s);
        // Emitting the signal stands in for picking a day in the calendar. The numbers do not
        // match: DateTimePicker4 fills Edit5.
        Q_EMIT window.findChild<widgets::DatePickerButton *>(u"DateTimePicker4"_s)->datePicked(QDate(2006, 3, 15));
        EXPECT_EQ(window.findChild<QLineEdit *>(u"Edit5"_s)->text(), u"2006-03-15"_s);
        // Rejecting the dialog is what stores the rows, so they are read back only after this
        // block. The second window below is a new object and can know the choices from the table
        // alone.
        window.reject();
    }
    EXPECT_EQ(setting(kBranchGroup, u"导出哪些客户病历"_s), u"某段时期的病历"_s);
    EXPECT_EQ(setting(kBranchGroup, u"导出哪些业务单据"_s), u"全部单据"_s);
    EXPECT_EQ(setting(kBranchGroup, u"是否导出往来客商"_s), u"false"_s);

    client::TFfdtozb window(*main, std::make_unique<dialup::FakeDialUp>());
    window.show();
    EXPECT_TRUE(window.findChild<QCheckBox *>(u"CheckBox6"_s)->isChecked());
    EXPECT_TRUE(window.findChild<QRadioButton *>(u"RadioButton2"_s)->isChecked());
    // These boxes open up because the restored RadioButton14 stands for a period. RadioButton2
    // means all documents, so Edit1 stays disabled.
    for (const QString &control : {u"Edit4"_s, u"Edit5"_s, u"DateTimePicker3"_s, u"DateTimePicker4"_s})
        EXPECT_TRUE(window.findChild<QWidget *>(control)->isEnabled()) << control.toStdString();
    EXPECT_FALSE(window.findChild<QLineEdit *>(u"Edit1"_s)->isEnabled());
    EXPECT_EQ(window.findChild<QLineEdit *>(u"Edit3"_s)->text(), QString()) << "no branch chosen yet";

    client::TFdcalldata office(*main, std::make_unique<dialup::FakeDialUp>());
    office.show();
    office.reject();
    QStringList names;
    // The markers share the group's mkey and are filtered out by their common beginning. Sorting
    // by id gives the order of insertion, which must be the form's row order. Nothing was clicked
    // in this window, so closing it writes all twelve rows regardless.
    for (const db::Row &row : accountSet()->query(
             u"SELECT name FROM systemset WHERE mkey = ? AND name NOT LIKE '最后%' ORDER BY id"_s, {kOfficeGroup}))
        names << row.text(0);
    EXPECT_EQ(names, (QStringList{u"是否导出往来客商"_s, u"导出哪些客商"_s, u"导出哪些业务单据"_s,
                                  u"是否导出库存商品"_s, u"导出哪些商品"_s, u"是否导出内部职员"_s, u"导出哪些职员"_s,
                                  u"是否导出会计科目"_s, u"导出哪些科目"_s, u"是否导出客户病历"_s,
                                  u"导出哪些客户病历"_s, u"是否导出用户权限及密码"_s}));
}

TEST_P(ExportWindowTest, BothWindowsAreRegisteredAndShowTheirDesign)
{
    EXPECT_TRUE(windows_.hasWindow(u"TFfdtozb"_s));
    EXPECT_TRUE(windows_.hasWindow(u"TFdcalldata"_s));
    auto main = sharedMain();
    auto branch = branchWindow(*main);
    EXPECT_EQ(branch->findChild<QLineEdit *>(u"Edit3"_s)->text(), u"东门分店"_s);
    EXPECT_EQ(branch->size(), QSize(610, 454));
    EXPECT_EQ(branch->windowTitle(), u"导出数据到总部"_s);
    EXPECT_EQ(branch->findChild<QLabel *>(u"Label2"_s)->text(), client::DialUpNotesOf(u"TFfdtozb"_s).opening);
    EXPECT_TRUE(branch->findChild<QLineEdit *>(u"Edit3"_s)->isReadOnly());
    // The periods' boxes are date boxes: they take typed dates beside their calendars.
    for (const QString &name : {u"Edit1"_s, u"Edit2"_s, u"Edit4"_s, u"Edit5"_s})
        EXPECT_TRUE(widgets::DateTyping::of(branch->findChild<QLineEdit *>(name))) << name.toStdString();
    test::SaveScreenshot(*branch, u"exchange_fdtozb.png"_s);
    client::TFdcalldata office(*main, std::make_unique<dialup::FakeDialUp>());
    office.show();
    EXPECT_EQ(office.size(), QSize(596, 460));
    EXPECT_EQ(office.windowTitle(), u"导出总部的数据"_s);
    // The button exists on this form too but stays hidden, as the head office's export names no
    // branch.
    EXPECT_FALSE(office.findChild<QWidget *>(u"SpeedButton6"_s)->isVisible());
    test::SaveScreenshot(office, u"exchange_dcalldata.png"_s);
}

// Runs each test once per engine; an engine that cannot be used here is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace export_windows_test
