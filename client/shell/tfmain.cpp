/*
 * Runs the client's main window from connecting and logging in to closing. Menus and buttons share
 * one path: a click goes to run, which follows a button to the menu item it stands for, finds the
 * command, checks the right and executes it. The first showing queues FormShow, which reaches a
 * server, logs in and then lets FormActivate show the reminders. The login state is shared by the
 * rights checks, the dialogs and the status bar, and an empty operator name means that nobody is
 * logged in. Failed or cancelled start steps ask for the program's end, which later steps and
 * closeEvent look at.
 */
#include "client/shell/tfmain.h"

#include "client/core/account_settings.h"
#include "client/shell/certificate_question.h"
#include "client/core/client_log.h"
#include "client/shell/commands.h"
#include "client/shell/failure_handler.h"
#include "client/shell/installation_role_dialog.h"
#include "client/shell/login_settings.h"
#include "client/shell/menu_tree.h"
#include "client/shell/navigator.h"
#include "client/shell/program_end.h"
#include "client/core/server_unreachable.h"
#include "client/shell/session_modes.h"
#include "client/core/sms_sending.h"
#include "client/shell/startup_reminders.h"
#include "client/shell/submenu_state.h"
#include "client/core/tdata.h"
#include "client/shell/tfdatapathset.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "common/wire_lists.h"
#include "platform/ui/prompter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The navigator's "商品信息": it opens the goods pop-up menu.
const QString kGoodsButton = u"OutlookBtn5"_s;

// The company name goes in front in brackets; an empty one, as in the constructor before a server
// is reached, leaves the caption without brackets.
QString MainCaption(InstallationRole role, const QString &companyName)
{
    const QString caption = u"《Vendaro》Esmond"_s + RoleWord(role) + u"V6.2"_s;
    return companyName.isEmpty() ? caption : u"【"_s + companyName + u"】"_s + caption;
}

// Collects the names that some entry gives as its parent; buildMenus makes a menu of an entry
// found here and a plain command of the others.
QSet<QString> Submenus()
{
    QSet<QString> parents;
    for (const MenuEntry &entry : MenuTree())
        parents.insert(entry.parent);
    return parents;
}

bool IsCommandButton(const QString &name)
{
    return name.startsWith(u"SpeedButton") || name.startsWith(u"OutlookBtn");
}

// Enables `button` while `action` is enabled.
void Follow(QToolButton &button, const QAction &action)
{
    // The button is also the connection's context object, so the connection ends with the button
    // and the captured reference is not used after it. The call below sets the first state, since
    // changed only tells of later ones.
    const auto follow = [&button, &action] { button.setEnabled(action.isEnabled()); };
    QObject::connect(&action, &QAction::changed, &button, follow);
    follow();
}

} // namespace

TFmain::TFmain(Tdata &data, ClientSettings &settings, const WindowRegistry &windows, QWidget *parent)
    : QMainWindow(parent), data_(data), settings_(settings), windows_(windows)
{
    setObjectName(u"Fmain"_s);
    setWindowTitle(MainCaption(settings_.role(), {}));
    // The order matters: the buttons follow menu actions, so the menus come first, and
    // buildButtons searches this window's children, so the tool bars and the navigator must
    // already sit in it.
    buildMenus();
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeTopToolBar());
    layout->addWidget(MakeSecondToolBar());
    navigator_ = new Navigator;
    layout->addWidget(navigator_, 1);
    setCentralWidget(central);
    buildButtons();
    buildStatusBar();
    // Esc closes the main window wherever the focus is.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(1024, 720);
}

TFmain::~TFmain() = default;

void TFmain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(kMainMenu);
    goodsMenu_ = new QMenu(this);
    goodsMenu_->setObjectName(kPopupMenu);
    const QSet<QString> submenus = Submenus();
    QHash<QString, QMenu *> menus{{kPopupMenu, goodsMenu_}};
    // The tree must list a parent before its children. A submenu whose parent is not yet known
    // lands on the menu bar, but a separator or a command needs its parent's menu at once and
    // would dereference a null pointer.
    for (const MenuEntry &entry : MenuTree()) {
        QMenu *parentMenu = menus.value(entry.parent);
        QAction *action = nullptr;
        if (IsSeparator(entry)) {
            action = parentMenu->addSeparator();
        } else if (submenus.contains(entry.name)) {
            auto *menu = new QMenu(entry.caption, this);
            menu->setObjectName(entry.name);
            action = parentMenu ? parentMenu->addMenu(menu) : bar->addMenu(menu);
            menus.insert(entry.name, menu);
        } else {
            action = parentMenu->addAction(entry.caption);
            action->setShortcut(entry.shortcut);
            action->setEnabled(enabled(entry.name));
            // A copy for the handler, which outlives the loop. The caption is read from the action
            // only at the click, so run gets the text shown at that moment.
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name, action] { run(name, action->text()); });
        }
        action->setObjectName(entry.name);
        action->setVisible(!entry.hidden);
        items_.insert(entry.name, action);
        // The hash finds an item by name but has no order; this list keeps the tree's order for
        // the search by caption.
        itemOrder_.append(action);
    }
    for (QMenu *menu : std::as_const(menus))
        FollowItems(*menu);
}

void TFmain::buildButtons()
{
    for (QToolButton *button : findChildren<QToolButton *>()) {
        const QString name = button->objectName();
        if (!IsCommandButton(name))
            continue;
        // A button that stands for a menu item takes its state from that item and keeps following
        // it; any other gets its state once, from its own command.
        if (const QAction *action = followedAction(name))
            Follow(*button, *action);
        else
            button->setEnabled(enabled(name));
        connect(button, &QToolButton::clicked, this, [this, name, button] { run(name, button->text()); });
    }
}

void TFmain::buildStatusBar()
{
    statusBar()->setObjectName(u"StatusBar1"_s);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel;
        statusPanels_.append(panel);
        statusBar()->addWidget(panel, 1);
    }
}

const QAction *TFmain::followedAction(const QString &button) const
{
    // The goods button opens a whole menu, so it follows that menu's own action and not a single
    // item.
    if (button == kGoodsButton)
        return goodsMenu_->menuAction();
    return item(ItemClicks().value(button));
}

// A command registered with the windows wins over a shell command of the same name. The result
// points into the table that holds it and is nullptr when neither knows the name.
const Command *TFmain::commandOf(const QString &name) const
{
    if (const Command *registered = windows_.command(name))
        return registered;
    const auto it = ShellCommands().constFind(name);
    return it == ShellCommands().cend() ? nullptr : &*it;
}

bool TFmain::enabled(const QString &name) const
{
    // A name that clicks another is as enabled as its target, followed until a name clicks nothing
    // further. The click table must therefore have no circles, or this call would not end; run
    // follows the same chain through clickItem.
    const QString clicked = ItemClicks().value(name);
    if (!clicked.isEmpty())
        return enabled(clicked);
    const Command *command = commandOf(name);
    return command && windows_.canRun(*command);
}

void TFmain::run(const QString &name, const QString &caption)
{
    Guarded([&] {
        const QString clicked = ItemClicks().value(name);
        if (!clicked.isEmpty()) {
            clickItem(clicked);
            return;
        }
        const Command *command = commandOf(name);
        // Checked again at the click, since run can be reached by name as well as from a button;
        // an unknown or unavailable command does nothing and shows no message.
        if (!command || !windows_.canRun(*command))
            return;
        // The right is derived from the command and the caption of what was clicked. An empty
        // result means that no right is needed; otherwise the command decides whether a refusal is
        // shown.
        const QString right = RightName(command->right, caption);
        if (!right.isEmpty() && !HasRight(right, command->right.showRefusal))
            return;
        CommandContext context{*this, caption};
        command->run(context);
    });
}

// For actions that a network client cannot do: it gets the message and false, the other roles get
// true without one.
bool TFmain::SharesServerFolder()
{
    if (role() != InstallationRole::NetworkClient)
        return true;
    ui::ShowMessage(u"此版本不能进行此项操作。"_s);
    return false;
}

bool TFmain::HasRight(const QString &rightName, bool showRefusal)
{
    return client::HasRight(data_, login_.OperatorName, rightName, showRefusal);
}

RemoteData &TFmain::data()
{
    return data_;
}

db::Connection &TFmain::settingsDatabase()
{
    return data_.Dbsetdata();
}

db::Connection &TFmain::scratchDatabase()
{
    return data_.Dbywdata();
}

QString TFmain::dataFolder() const
{
    return data_.dataFolder();
}

// A window that is not registered answers an empty result, the same as one that gives nothing
// back.
WindowResult TFmain::OpenWindow(const WindowCall &call)
{
    const WindowOpener *opener = windows_.opener(call.window);
    return opener ? (*opener)(*this, call) : WindowResult();
}

DialogContext TFmain::dialogContext()
{
    // The work date is copied, so an open dialog keeps the date it was opened with. The two
    // functions hold this window, so the context must not outlive it.
    return {data_, login_.WorkDate, [this](const WindowCall &call) { return OpenWindow(call); },
            [this](const QString &window) { return windows_.hasWindow(window); }};
}

QStringList TFmain::ShowDialog(const QString &mode, const QStringList &defaults)
{
    return RunDialog(dialogContext(), mode, defaults, this);
}

QString TFmain::SendSms(const QString &numbers, const QString &text)
{
    return client::SendSms(data_, numbers, text);
}

QAction *TFmain::item(const QString &name) const
{
    return items_.value(name);
}

QAction *TFmain::findItemByCaption(const QString &caption) const
{
    // The first match in menu order wins when two items carry the same caption; separators are
    // passed over.
    for (QAction *action : itemOrder_)
        if (!action->isSeparator() && action->text() == caption)
            return action;
    return nullptr;
}

void TFmain::clickItem(const QString &name)
{
    // Asks the command tables and not the action, and runs with the item's own text, so a click
    // from code gets the same right check as one in the menu. A hidden item can be run this way
    // too.
    if (const QAction *action = item(name); action && enabled(name))
        run(name, action->text());
}

void TFmain::PopUpGoodsMenu()
{
    const auto *button = findChild<QToolButton *>(kGoodsButton);
    goodsMenu_->popup(button->mapToGlobal(button->rect().center()));
}

QStringList TFmain::statusPanelTexts() const
{
    QStringList texts;
    for (const QLabel *panel : statusPanels_)
        texts << panel->text();
    return texts;
}

QString TFmain::currentNavigatorPage() const
{
    return navigator_->currentPage();
}

void TFmain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // Put off until the event loop runs again, because the start opens modal dialogs and the show
    // event should be finished first. The flag keeps a later showing from starting the client
    // again.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFmain::FormShow()
{
    Guarded([this] { startUp(); });
    // Called however the start went: without a login the operator name is still empty, and
    // FormActivate then asks for the program's end.
    FormActivate();
}

void TFmain::startUp()
{
    navigator_->selectSection(0);
    const InstallationRole role = settings_.role();
    ServerLocation location;
    // A network client must have its server before the local databases are opened, and its
    // location is saved only after a connection has succeeded. For the other roles the location
    // stays as constructed.
    if (role == InstallationRole::NetworkClient) {
        if (!reachNetworkServer(location)) {
            RequestProgramEnd();
            return;
        }
        settings_.saveServerLocation(location);
    }
    data_.openLocalDatabases();
    // A network client is already connected here and skips this; the other roles make their first
    // attempt now.
    if (!data_.connectedToServer() && !reachServer(location)) {
        RequestProgramEnd();
        return;
    }
    settings_.saveProgramFolder(QCoreApplication::applicationDirPath());
    // Needs the connection, since the caption asks the server for the company name. It reads the
    // role anew, because reachServer may just have changed it.
    showRole();
    // Either way ends in a login. Cancelling the choice of a set returns without one, and
    // FormActivate then ends the program.
    if (ChoosesSetFirst(ReadLoginSettings(data_.Dbsetdata())))
        N158Click();
    else
        logIn();
}

void TFmain::showRole()
{
    const InstallationRole role = settings_.role();
    item(u"N146"_s)->setVisible(role == InstallationRole::HeadOffice);
    item(u"N147"_s)->setVisible(role == InstallationRole::Branch);
    setWindowTitle(MainCaption(role, data_.call(u"companyname"_s)));
}

void TFmain::ChooseInstallationRole()
{
    if (login_.OperatorName != kSuperUser) {
        ui::ShowMessage(reply::kOnlySuperUser);
        return;
    }
    const InstallationRole was = settings_.role();
    InstallationRoleDialog dialog(was, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const InstallationRole role = dialog.chosen();
    if (role == was)
        return; // 确定 on the role it has: a network till keeps its server
    // Saved before showRole, which reads the role from the settings and not from the dialog.
    settings_.saveRole(role);
    showRole();
    if (role == InstallationRole::NetworkClient) {
        settings_.forgetServerLocation(); // the next start asks for the server
        ui::ShowMessage(
            u"本机的安装类型已改为“网络客户端”：下次启动时，在“服务器地址设置”中填写服务器的地址和端口。"_s);
    } else if (was == InstallationRole::NetworkClient) {
        ui::ShowMessage(u"本机不再是网络客户端：下次启动时连接这台电脑上的服务器。"_s);
    }
}

// A network client reaches the server it connected to before without asking;
// the server-address window asks for one when it has none yet, or when that
// one cannot be reached now. False when no server is confirmed.
bool TFmain::reachNetworkServer(ServerLocation &location)
{
    const bool known = settings_.hasServerLocation();
    location = settings_.readServerLocation();
    // A known server is tried first; when it does not answer, the dialog opens with that same
    // location filled in, so the operator corrects it instead of typing it again.
    if (known) {
        if (connectTo(location))
            return true;
        ui::ShowMessage(u"连不上服务器 %1（端口 %2）。请确认服务器在运行；服务器换了地址或端口时，"
                        "在“服务器地址设置”中改正。"_s.arg(location.target())
                            .arg(settings_.port()));
    }
    return confirmServerLocation(location);
}

// Connects to the server at `location`; false, with the reason in the log, when nobody answers there.
bool TFmain::connectTo(const ServerLocation &location)
{
    // Only an unreachable server becomes false. Other exceptions leave this method, so they do not
    // lead to the question about the server's address.
    try {
        ConnectAskingAboutANewCertificate(data_, location.target(), settings_.port());
        return true;
    } catch (const ServerUnreachable &e) {
        qCWarning(lcClient).noquote() << "cannot connect to" << location.target() << ':' << e.detail();
    }
    return false;
}

// Connects to the server of the settings. A till that cannot reach it may
// name its server in the server-address window, and is a network client from
// then on; false when it does not.
bool TFmain::reachServer(const ServerLocation &location)
{
    if (connectTo(location))
        return true;
    if (!ui::AskYesNo(kRunServerFirst + u"\n如果服务器在另一台电脑上，要设置它的地址和端口吗？"_s))
        return false;
    // Starts from the stored location, because the one passed in holds nothing read from the
    // settings for a role that is not a network client.
    ServerLocation chosen = settings_.readServerLocation();
    if (!confirmServerLocation(chosen))
        return false;
    // Both are stored only after the dialog has connected; from the next start this machine takes
    // the network client's way through reachNetworkServer.
    settings_.saveServerLocation(chosen);
    settings_.saveRole(InstallationRole::NetworkClient);
    return true;
}

// Fills the dialog from the location and changes it only when confirmed; otherwise the location
// and the stored port stay as they were. A confirmed dialog has already connected, so the callers
// do not connect again. The port is saved here, the location by the callers.
bool TFmain::confirmServerLocation(ServerLocation &location)
{
    TFdatapathset dialog(data_, settings_.port(), this);
    dialog.ServerAddress = location.address;
    dialog.ServerHost = location.host;
    dialog.ConnectBy = location.connectBy;
    dialog.exec();
    if (!dialog.Confirmed)
        return false;
    location = {dialog.ServerAddress, dialog.ServerHost, dialog.ConnectBy};
    settings_.savePort(dialog.Port);
    return true;
}

void TFmain::logIn()
{
    const QStringList answers = ShowDialog(kLoginMode);
    if (answers.isEmpty()) {
        RequestProgramEnd();
        return;
    }
    // Kept before the work date is asked. When that is cancelled the name stays set, but the end
    // has been requested, so FormActivate still shows no reminders.
    login_.OperatorName = answers[0];
    if (!askWorkDate())
        return;
    // Needs both the operator and the work date, so it comes after the two dialogs. A reply that
    // is too short gives empty texts through value.
    const QStringList reply = setparam();
    login_.AccountSetCode = reply.value(0);
    login_.AccountSetName = reply.value(1);
    login_.MoneyDecimals = AccountSettings(data_).moneyDecimals();
    updateStatusBar();
}

bool TFmain::askWorkDate()
{
    const QStringList answers = ShowDialog(kWorkDateMode);
    if (answers.isEmpty()) {
        RequestProgramEnd();
        return false;
    }
    login_.WorkDate = answers[0];
    return true;
}

// Sends the operator and the work date as one piped argument and splits the reply the same way:
// the set's code comes first, then its name.
QStringList TFmain::setparam()
{
    return ReadPipeList(data_.call(u"setparam"_s, {WritePipeList({login_.OperatorName, login_.WorkDate})}));
}

void TFmain::ChangeWorkDate(const QString &workDate)
{
    login_.WorkDate = workDate;
    // Tells the server the new date; the reply is dropped, since the account set stays the same.
    setparam();
    updateStatusBar();
}

// Changes the operator while keeping the work date and the account set. Cancelling ends the
// program and does not go back to the former operator.
void TFmain::N153Click()
{
    const QStringList answers = ShowDialog(kLoginMode);
    if (answers.isEmpty()) {
        RequestProgramEnd();
        return;
    }
    login_.OperatorName = answers[0];
    setparam();
    updateStatusBar();
}

void TFmain::N158Click()
{
    const LoginSettings stored = ReadLoginSettings(data_.Dbsetdata());
    const QStringList choice = ShowDialog(kChooseSetMode, {stored.lastChosenSet, stored.chooseSetFirst});
    // Cancelling here changes nothing, as the server has not been called yet. Cancelling the login
    // below ends the program, because by then the server has been asked to change the set.
    if (choice.isEmpty())
        return;
    const QString chosen = data_.call(u"setzt"_s, {choice[0]}) == reply::kTrue ? choice[0] : QString();
    StoreLoginSettings(data_.Dbsetdata(), {choice[0], choice.value(1)});
    const QStringList answers = ShowDialog(kLoginMode);
    if (answers.isEmpty()) {
        RequestProgramEnd();
        return;
    }
    login_.AccountSetName = chosen;
    login_.OperatorName = answers[0];
    // The date is asked only when there is none, as at the start; a change of set during work
    // keeps the date in use. It must be known before setparam sends it.
    if (login_.WorkDate.isEmpty() && !askWorkDate())
        return;
    login_.AccountSetCode = setparam().value(0);
    login_.MoneyDecimals = AccountSettings(data_).moneyDecimals();
    updateStatusBar();
}

void TFmain::updateStatusBar()
{
    const QStringList texts = StatusPanelTexts(login_);
    // Panels beyond the end of the list are cleared, because value answers an empty text there.
    for (qsizetype i = 0; i < statusPanels_.size(); ++i)
        statusPanels_[i]->setText(texts.value(i));
}

void TFmain::FormActivate()
{
    if (login_.OperatorName.isEmpty()) {
        RequestProgramEnd();
        return;
    }
    if (!FirstActivation || ProgramEndRequested())
        return;
    // Cleared before the reminders run, so that another activation while one of their windows is
    // open does not start them a second time.
    FirstActivation = false;
    Guarded([this] { showReminders(); });
}

void TFmain::showReminders()
{
    const db::RowSet settings = AccountSettings(data_).read(DataSetProvider1, ReminderSettings());
    for (const Reminder &reminder : StartupReminders(settings, login_.WorkDate)) {
        // Asked before each reminder, because a window opened by the one before may have led to
        // the program's end.
        if (ProgramEndRequested())
            return;
        // A reminder without its right is left out silently. One that names a menu item is clicked
        // like that item, and only without an item is its query window opened.
        if (!reminder.right.isEmpty() && !HasRight(reminder.right, false))
            continue;
        if (!reminder.item.isEmpty())
            clickItem(reminder.item);
        else if (windows_.hasWindow(reminder.query.window))
            OpenWindow(reminder.query);
    }
}

void TFmain::closeEvent(QCloseEvent *event)
{
    // With the end already requested or nobody logged in, the window closes without the backup
    // question.
    if (ProgramEndRequested() || login_.OperatorName.isEmpty()) {
        event->accept();
        return;
    }
    // Nobody is offered a backup before one is there to run.
    if (windows_.closingBackup() && !offerBackup()) {
        event->ignore();
        return;
    }
    // Comes after the backup, which is handed this window and with it the connection. Requesting
    // the end afterwards lets a further close event pass through the first branch without asking
    // again.
    data_.disconnectFromServer();
    event->accept();
    RequestProgramEnd();
}

// False only for Cancel, which keeps the window open. After Yes the client closes whether or not a
// backup was made.
bool TFmain::offerBackup()
{
    const ui::Button answer =
        ui::CurrentPrompter().ask(u"是否让系统自动备份数据。"_s, ui::kCaptionConfirm, ui::Icon::Question,
                                  {ui::Button::Yes, ui::Button::No, ui::Button::Cancel}, ui::Button::No);
    if (answer == ui::Button::Cancel)
        return false;
    if (answer == ui::Button::Yes)
        Guarded([this] { backUpOnClosing(); });
    return true;
}

// On a network client and for an operator without the right, the client ends without a backup.
void TFmain::backUpOnClosing()
{
    if (settings_.role() == InstallationRole::NetworkClient || !HasRight(kBackupRight, false))
        return;
    // Called without a test of its own, because closeEvent offers the backup only when one is
    // registered.
    windows_.closingBackup()(*this);
}

} // namespace kalvo::client
