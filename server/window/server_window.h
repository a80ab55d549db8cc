#pragma once
// The server's window: the database connection settings, this machine's
// address and the account sets, with a notification-area icon. Saving the
// connection settings or enabling a set stores the choice and ends the
// server, which the operator starts again.

#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QSystemTrayIcon;
class QTableWidget;

namespace kalvo::server {

class AccountSets;
class ServerSettings;

class ServerWindow : public QMainWindow
{
public:
    ServerWindow(ServerSettings &settings, AccountSets &accountSets, QWidget *parent = nullptr);

    void fillAccountSets();
    // Shows the server as an icon in the notification area where there is one, else as a window.
    void showInTray();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildConnectionGroup();
    QWidget *buildAccountSetGroup();
    void buildMenu();
    void showEngineFields();
    void saveConnectionSettings();
    void createAccountSet();
    void enableAccountSet();
    void deleteAccountSet();
    QString selectedSetName() const;

    ServerSettings &settings_;
    AccountSets &accountSets_;
    QComboBox *engine_;
    QLineEdit *host_;
    QSpinBox *port_;
    QLineEdit *role_;
    QLineEdit *password_;
    QTableWidget *grid_;
    QSystemTrayIcon *tray_;
};

// The first address this machine's host name resolves to, as text; empty when none.
QString LocalIpAddress();

} // namespace kalvo::server
