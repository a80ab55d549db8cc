#pragma once
// The server's window: the database connection settings, this machine's
// addresses, the clients connected and the account sets, with a
// notification-area icon. Saving the connection settings or enabling a set
// stores the choice and ends the server, which the operator starts again;
// closing it while clients are connected asks first.

#include <QMainWindow>
#include <functional>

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
    Q_OBJECT

public:
    ServerWindow(ServerSettings &settings, AccountSets &accountSets, QWidget *parent = nullptr);

    // Where the window reads the number of connected clients (none without it).
    void setConnectionCount(std::function<int()> count);
    void fillAccountSets();
    // Shows the server as an icon in the notification area where there is one, else as a window.
    void showInTray();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildConnectionGroup();
    QWidget *buildAddressGroup();
    void showConnectionCount();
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
    QLabel *clients_;
    QSystemTrayIcon *tray_;
    std::function<int()> connectionCount_ = [] { return 0; };
};

// The addresses by which clients on the network reach this machine (no
// loopback, no link-local ones), as text.
QStringList LocalIpAddresses();

} // namespace kalvo::server
