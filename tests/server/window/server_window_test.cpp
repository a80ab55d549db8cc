// The server window's account-set actions, with its questions answered by a script.

#include "platform/db/data_folder.h"
#include "platform/help/context_help.h"
#include "platform/help/help_desk.h"
#include "platform/help/help_window.h"
#include "platform/remote/client.h"
#include "platform/remote/server_thread.h"
#include "platform/remote/tls_identity.h"
#include "platform/ui/scripted_prompter.h"
#include "server/accountset/account_sets.h"
#include "server/server_app.h"
#include "server/settings/server_settings.h"
#include "server/window/first_password.h"
#include "server/window/server_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace server_window_test {

using namespace kalvo;
using ui::Button;

// Fills the fields of the next modal dialog and presses its button, once it shows;
// `look` sees the dialog first (a screenshot).
void AnswerNextDialog(
    const QStringList &fields, const char *button, std::function<void(QWidget &)> look = [](QWidget &) {})
{
    // The zero timer fires once an event loop runs, which here is the modal dialog's own loop. So
    // this must be called before the step that opens the dialog, since that step does not return
    // while the dialog is up. The captures are copies because the function has returned by then.
    QTimer::singleShot(0, [=] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        // Texts go to the line edits by position in the dialog's child order, not by object name.
        // Surplus texts or surplus edits are left alone, so an empty list just presses the button.
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
        for (qsizetype i = 0; i < fields.size() && i < edits.size(); ++i)
            edits[i]->setText(fields[i]);
        // The look comes after the filling and before the click, because the click may close the
        // dialog.
        look(*dialog);
        dialog->findChild<QPushButton *>(button)->click();
    });
}

// Writes the widget's picture as `name` under KALVO_SCREENSHOT_DIR, making the folder when it is
// missing. A picture that cannot be saved fails the test but lets it go on.
void SaveScreenshot(QWidget &widget, const QString &name)
{
    QDir().mkpath(KALVO_SCREENSHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QStringLiteral(KALVO_SCREENSHOT_DIR "/") + name));
}

// Runs the real window on a fresh data folder with two sets: the enabled default one in grid row 0
// and 分店 (branch) in row 1. The tests address the sets by these row numbers, so the order in SetUp
// matters.
class ServerWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db::EnsureDataFolders(folder_.filePath("data")));
        settings_ = std::make_unique<server::ServerSettings>(folder_.filePath("data"));
        sets_ = std::make_unique<server::AccountSets>(*settings_);
        sets_->ensureEnabledSet();
        // An empty answer means success; otherwise the text says what went wrong, and the
        // assertion shows it.
        ASSERT_EQ(sets_->create("分店", "branch", "pw"), "");
        window_ = std::make_unique<server::ServerWindow>(*settings_, *sets_);
    }
    QTableWidget *Grid() { return window_->findChild<QTableWidget *>("StringGrid1"); }
    // A cell without an item reads as empty text, so the tests can look at the blank row below the
    // sets without touching a null item.
    QString Cell(int row, int column)
    {
        const QTableWidgetItem *item = Grid()->item(row, column);
        return item ? item->text() : QString();
    }
    void Click(const char *button) { window_->findChild<QPushButton *>(button)->click(); }

    // Members are destroyed from the last to the first, so the window goes before the sets and
    // settings it refers to, and the folder on disk goes last.
    QTemporaryDir folder_;
    std::unique_ptr<server::ServerSettings> settings_;
    std::unique_ptr<server::AccountSets> sets_;
    std::unique_ptr<server::ServerWindow> window_;
    ui::ScriptedPrompter prompter_;
    // Declared after `prompter_` because it holds on to it. Both exist before SetUp builds the
    // window, so its questions already reach the script.
    ui::ScopedPrompter scoped_{prompter_};
};

TEST_F(ServerWindowTest, TheGridListsTheSetsWithAnEmptyRowBelow)
{
    EXPECT_EQ((QStringList{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3)}),
              (QStringList{"1", "默认帐套", "common", "√"}));
    EXPECT_EQ((QStringList{Cell(1, 1), Cell(1, 2), Cell(1, 3)}), (QStringList{"分店", "branch", ""}));
    // Two sets and at least one blank row make three or more.
    EXPECT_GE(Grid()->rowCount(), 3);
    EXPECT_EQ(Cell(2, 1), "");
}

TEST_F(ServerWindowTest, TheEnabledSetIsNeverDeleted)
{
    Grid()->setCurrentCell(0, 1);
    Click("SpeedButton4");
    EXPECT_EQ(prompter_.texts(), QStringList{"当前启用的帐套不能被删除。"});
    EXPECT_EQ(settings_->accountSets().size(), 2);
}

TEST_F(ServerWindowTest, DeletingNamesTheSetAsksTwiceAndKeepsACopy)
{
    Grid()->setCurrentCell(1, 1);
    // Queued answers are used in order: Yes to the first question, No to the second. The first
    // round thus proves that one Yes is not enough: two questions were put and both sets are still
    // there.
    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::No);
    Click("SpeedButton4");
    EXPECT_EQ(prompter_.texts().value(0), "确定要删除帐套【分店】吗？");
    EXPECT_EQ(prompter_.texts().size(), 2);
    EXPECT_EQ(settings_->accountSets().size(), 2);

    prompter_.queueAnswer(Button::Yes);
    prompter_.queueAnswer(Button::Yes);
    Click("SpeedButton4");
    EXPECT_EQ(settings_->accountSets().size(), 1);
    // With the branch set gone, row 1 is the blank row again.
    EXPECT_EQ(Cell(1, 1), "");
    // The closing message names the copy's path. The copy lies in `autobackup` beside the `data`
    // folder, and its name starts with the set's file name.
    EXPECT_TRUE(prompter_.texts().last().contains(folder_.filePath("autobackup/branch_")));
    EXPECT_EQ(QDir(folder_.filePath("autobackup")).entryList({"branch_*.gdb"}).size(), 1);
}

TEST_F(ServerWindowTest, ANewSetGetsThePasswordOfItsSuperUser)
{
    // Two dialogs follow one another here: the names first, then the password. This timer runs
    // inside the loop of the first one.
    QTimer::singleShot(0, [this] {
        QWidget *names = QApplication::activeModalWidget();
        ASSERT_TRUE(names);
        names->findChild<QLineEdit *>("edit1")->setText("二店");
        names->findChild<QLineEdit *>("edit2")->setText("second");
        // Queued before Return is pressed, because that opens the password dialog and does not
        // come back until it closes. The other way round, nothing would fill the second dialog and
        // the test would hang.
        AnswerNextDialog({"new-pw", "new-pw"}, "SpeedButton1");
        names->findChild<QLineEdit *>("edit2")->returnPressed();
    });
    Click("SpeedButton1");
    // The two sets of SetUp fill rows 0 and 1, so the new one lands in row 2.
    EXPECT_EQ(Cell(2, 2), "second");
    EXPECT_TRUE(sets_->superUserHasPassword("second"));
}

TEST_F(ServerWindowTest, TheFirstPasswordIsAskedTwiceAndAMismatchIsRefused)
{
    // The default set was made without a password, unlike the branch set, which SetUp gave one.
    // Without this state the dialog would not open and the timer below would find nothing.
    ASSERT_TRUE(sets_->enabledSetWithoutPassword());
    QTimer::singleShot(0, [this] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit *>("Edit1")->setText("first-pw");
        dialog->findChild<QLineEdit *>("Edit2")->setText("other-pw");
        SaveScreenshot(*dialog, "first_password.png");
        dialog->findChild<QPushButton *>("SpeedButton1")->click(); // refused: the dialog stays
        EXPECT_EQ(prompter_.texts().value(0), "两次输入的密码不一致，请重新输入。");
        // The refused dialog is still the active modal one, so this queued answer finds it again
        // and overwrites both fields with matching texts. It must come after the refusal has been
        // checked, as it ends the dialog.
        AnswerNextDialog({"first-pw", "first-pw"}, "SpeedButton1");
    });
    EXPECT_TRUE(server::AskForTheFirstPassword(*sets_));
    EXPECT_FALSE(sets_->enabledSetWithoutPassword());
    // No answer is queued for this call, so a dialog opened by mistake would leave the test
    // waiting.
    EXPECT_TRUE(server::AskForTheFirstPassword(*sets_)); // nothing asked once a password exists

    // A server on this fresh data folder now lets 超级用户 in with it.
    server::ServerApp app(folder_.filePath("data"));
    ASSERT_EQ(app.startUp(), "");
    const remote::TlsIdentity identity = remote::LoadOrCreateTlsIdentity(folder_.filePath("data"));
    const remote::ServerThread serving(identity, app.sessionFactory());
    // The client accepts just the certificate that the serving thread presents, read from the same
    // data folder.
    remote::Client client(remote::TrustStore::Only(identity.certificate));
    client.connectTo("127.0.0.1", serving.port());
    EXPECT_EQ(client.call("login", {"超级用户", "first-pw"}), "true");
}

TEST_F(ServerWindowTest, ClosingWithClientsConnectedAsksFirst)
{
    int clients = 2;
    // The counter is captured by reference, so setting `clients` to 0 further down changes what
    // the window is told when it closes.
    window_->setConnectionCount([&clients] { return clients; });
    EXPECT_TRUE(window_->findChild<QLabel *>("Label6")->text().contains("2"));
    window_->show();
    // No keeps the window open while 2 clients are connected. With 0 clients the second close goes
    // through unasked, which is why the number of texts stays at 1.
    prompter_.queueAnswer(Button::No);
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(prompter_.texts().value(0).contains("2个客户端"));
    clients = 0;
    EXPECT_TRUE(window_->close());
    EXPECT_EQ(prompter_.texts().size(), 1);
}

TEST_F(ServerWindowTest, EnablingTheEnabledSetDoesNothing)
{
    // Row 0 is the default set, which is already enabled, so the button has nothing to change and
    // nothing to ask.
    Grid()->setCurrentCell(0, 1);
    Click("SpeedButton5");
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_F(ServerWindowTest, ShowsTheAddressesToConnectToWithAScreenshot)
{
    const QString addresses = window_->findChild<QLabel *>("Label5")->text();
    // The loopback address is of no use to a client on another machine, so the label must leave it
    // out.
    EXPECT_FALSE(addresses.contains("127.0.0.1"));
    for (const QString &address : server::LocalIpAddresses())
        EXPECT_TRUE(addresses.contains(address));
    window_->setConnectionCount([] { return 3; });
    window_->resize(760, 420);
    window_->show();
    SaveScreenshot(*window_, "server_window.png");
}

TEST_F(ServerWindowTest, HelpOpensTheContentsOfTheServersGuide)
{
    help::HelpDesk guide(QStringLiteral(KALVO_GUIDE_DIR "/kalvo-server.qhc"), folder_.filePath("search"));
    help::ContextHelp contextHelp(guide);
    QAction *helpItem = nullptr;
    // Looks through the first menu of the bar by the item's visible text, so renaming or moving
    // the item means changing this search.
    for (QAction *item : window_->menuBar()->actions()[0]->menu()->actions()) {
        if (item->text() == "帮助...")
            helpItem = item;
    }
    ASSERT_TRUE(helpItem);
    EXPECT_EQ(helpItem->shortcut(), QKeySequence(Qt::Key_F1));
    helpItem->trigger();
    ASSERT_TRUE(guide.window());
    EXPECT_TRUE(guide.window()->isVisible());
    EXPECT_EQ(guide.window()->page().host(), "org.kalvo.server");
    EXPECT_EQ(guide.window()->page().fileName(), "index.html");
}

// The server's own application loads Qt's Chinese texts, whatever LANG says.
TEST_F(ServerWindowTest, TheContextMenuOfAnInputFieldIsChinese)
{
    QLineEdit *field = window_->findChild<QLineEdit *>();
    ASSERT_TRUE(field);
    // Qt hands the ownership of this menu to the caller, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QStringList texts;
    // Qt puts the shortcut after a tab in an action's text. Cutting there turns "复制(&C)\tCtrl+C"
    // into "复制(&C)", which can be compared as a whole.
    for (const QAction *action : menu->actions())
        texts << action->text().section(u'\t', 0, 0);
    EXPECT_TRUE(texts.contains("撤消(&U)")) << texts.join(' ').toStdString();
    EXPECT_TRUE(texts.contains("复制(&C)")) << texts.join(' ').toStdString();
    EXPECT_FALSE(texts.contains("&Copy"));
    // The menu is not shown, so it has to be given its proper size before its picture is taken.
    menu->adjustSize();
    SaveScreenshot(*menu, "server_field_menu.png");
}

} // namespace server_window_test
