#pragma once
// The client's main window: its menus, tool bars, navigator, caption and
// status bar; the start-up that connects to the server and logs the operator
// in; the login state every other window reads; the right check; and the
// closing question, asked once a closing backup is registered.
//
// Every command runs under the application-wide failure handler: it forms
// its right name from the caption of the item clicked, asks HasRight, and
// opens its window through the window registry. An item or button whose
// windows are not registered is disabled; a button that clicks an item (or
// opens the goods menu) follows that item's state, and a menu whose items
// are all disabled is disabled itself.

#include "client/shell/client_settings.h"
#include "client/shell/login_state.h"
#include "client/shell/window_registry.h"

#include <QMainWindow>

class QLabel;
class QMenu;

namespace kalvo::client {

struct DialogContext;
class Navigator;
class Tdata;

class TFmain : public QMainWindow
{
    Q_OBJECT

public:
    TFmain(Tdata &data, ClientSettings &settings, const WindowRegistry &windows, QWidget *parent = nullptr);
    ~TFmain() override;

    const LoginState &login() const { return login_; }
    InstallationRole role() const { return settings_.role(); }
    ClientSettings &settings() { return settings_; }
    Tdata &data() { return data_; }
    const WindowRegistry &windows() const { return windows_; }
    bool FirstActivation = true;

    bool HasRight(const QString &rightName, bool showRefusal);
    // Whether the client shares its server's data folder (the backups and the
    // exchange work on files there); a network client does not and is told
    // "此版本不能进行此项操作。".
    bool SharesServerFolder();
    // Opens a registered window modally; answers the fields it gives back.
    WindowResult OpenWindow(const WindowCall &call);
    // What a TFdialog opened by a window needs of the main window.
    DialogContext dialogContext();
    // Shows TFdialog in `mode`; answers its Answers (empty: cancelled).
    QStringList ShowDialog(const QString &mode, const QStringList &defaults = {});
    // Sends a short message through the server ("sendsms"); answers its reply:
    // a refusal (reply::IsSmsRefusal) or the gateway's reply, ":ok" in it when sent.
    QString SendSms(const QString &numbers, const QString &text);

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
    bool confirmServerLocation(ServerLocation &location);
    void setCaption();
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
