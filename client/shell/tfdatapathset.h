#pragma once
// The server-address dialog of a network client: the server's IP address or
// host name and its port, confirmed only when a connection to it succeeds
// (the connection then stays open). A failed connection is told and the
// dialog stays open; a changed server certificate shows both fingerprints and
// asks whether to trust the new one. Cancel and Esc close it unconfirmed.

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kalvo::client {

class Tdata;

class TFdatapathset : public QDialog
{
    Q_OBJECT

public:
    TFdatapathset(Tdata &data, quint16 port, QWidget *parent = nullptr);

    // Set before showing and read back after.
    QString ServerAddress;
    QString ServerHost;
    QString ConnectBy;
    quint16 Port;
    bool Confirmed = false;

    void FormShow();
    // OK, also Enter in either box: tries the connection.
    void SpeedButton7Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(bool byAddress);
    // Connects to `server`; answers what to tell the operator when that
    // failed, nothing when connected.
    QString tryConnect(const QString &server, quint16 port, bool byAddress);

    Tdata &data_;
    QRadioButton *byAddress_;
    QRadioButton *byHost_;
    QLineEdit *address_;
    QLineEdit *host_;
    QLineEdit *port_;
};

} // namespace kalvo::client
