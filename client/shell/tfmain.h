#pragma once
// The client's main window: its menus, tool bars, navigator, caption and
// status bar; the start-up that connects to the server and logs the operator
// in; the login state every other window reads; the right check; and the
// closing question, asked once a closing backup is registered. It is the
// ClientContext its windows are handed.
//
// Every command runs under the application-wide failure handler: it forms
// its right name from the caption of the item clicked, asks HasRight, and
// opens its window through the window registry. An item or button whose
// windows are not registered is disabled; a button that clicks an item (or
// opens the goods menu) follows that item's state, and a menu whose items
// are all disabled is disabled itself.

#include "client/shell/client_context.h"

#include <QMainWindow>

class QLabel;
class QMenu;

namespace kalvo::client {

class Navigator;
class Tdata;

class TFmain : public QMainWindow, public ClientContext
{
    Q_OBJECT

public:
    TFmain(Tdata &data, ClientSettings &settings, const WindowRegistry &windows, QWidget *parent = nullptr);
    ~TFmain() override;

    const LoginState &login() const override { return login_; }
    void ChangeWorkDate(const QString &workDate) override;
    InstallationRole role() const { return settings_.role(); }
    ClientSettings &settings() override { return settings_; }
    RemoteData &data() override;
    db::Connection &settingsDatabase() override;
    db::Connection &scratchDatabase() override;
    QString dataFolder() const override;
    const WindowRegistry &windows() const override { return windows_; }
    QWidget *windowParent() override { return this; }
    bool FirstActivation = true;

    bool HasRight(const QString &rightName, bool showRefusal) override;
    bool SharesServerFolder() override;
    WindowResult OpenWindow(const WindowCall &call) override;
    DialogContext dialogContext() override;
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {}) override;
    QString SendSms(const QString &numbers, const QString &text) override;

    // Menu items by component name ("N14"), and the first whose caption is
    // `caption`, the pop-up menu's before the main menu's.
    QAction *item(const QString &name) const;
    QAction *findItemByCaption(const QString &caption) const;
    // Runs an item's command as a click does, hidden or not; a disabled item does nothing.
    void clickItem(const QString &name);
    void PopUpGoodsMenu();

    QStringList statusPanelTexts() const;
    QString currentNavigatorPage() const;

    // The start-up: connect, title, log in; then the first activation.
    void FormShow();
    // Ends the program when nobody is logged in; shows the start-up reminders once.
    void FormActivate();
    // "重新登录" and "更换帐套".
    void N153Click();
    void N158Click();
    // "本机安装类型", for 超级用户: the till's role, shown at once; a network
    // client's server is asked for at its next start.
    void ChooseInstallationRole();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildButtons();
    void buildStatusBar();
    bool enabled(const QString &name) const;
    // The item a button clicks, or the goods menu's entry; nullptr for a button with a command of its own.
    const QAction *followedAction(const QString &button) const;
    const Command *commandOf(const QString &name) const;
    void run(const QString &name, const QString &caption);

    void startUp();
    // The role's exchange menu and caption.
    void showRole();
    bool reachNetworkServer(ServerLocation &location);
    bool connectTo(const ServerLocation &location);
    bool reachServer(const ServerLocation &location);
    bool confirmServerLocation(ServerLocation &location);
    void logIn();
    bool askWorkDate();
    // Tells the server who works on which date; answers the set's code and name.
    QStringList setparam();
    void updateStatusBar();
    void showReminders();
    // The closing question; false when the operator cancels the closing.
    bool offerBackup();
    void backUpOnClosing();

    Tdata &data_;
    ClientSettings &settings_;
    const WindowRegistry &windows_;
    LoginState login_;
    Navigator *navigator_ = nullptr;
    QMenu *goodsMenu_ = nullptr;
    QHash<QString, QAction *> items_;
    QList<QAction *> itemOrder_;
    QList<QLabel *> statusPanels_;
    bool shown_ = false;
};

} // namespace kalvo::client
