/*
 * Asks for the server's IP address or host name and its port, and closes with success only after a
 * connection was made with them. The caller fills the public fields before showing the dialog, and
 * FormShow copies them into the boxes. OK, or Enter in a box, runs SpeedButton7Click, which checks
 * the port, connects through tryConnect and only then writes the fields back. After a failure the
 * dialog stays open and the fields keep their old values.
 */
#include "client/shell/tfdatapathset.h"

#include "client/shell/certificate_question.h"
#include "client/core/client_log.h"
#include "client/shell/client_settings.h"
#include "client/shell/failure_handler.h"
#include "client/core/server_unreachable.h"
#include "client/core/tdata.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/enter_key.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {

TFdatapathset::TFdatapathset(Tdata &data, quint16 port, QWidget *parent)
    : QDialog(parent),
      Port(port),
      data_(data),
      byAddress_(new QRadioButton(u"使用IP地址连接"_s)),
      byHost_(new QRadioButton(u"使用域名连接"_s)),
      address_(new QLineEdit),
      host_(new QLineEdit),
      port_(new QLineEdit)
{
    setWindowTitle(u"服务器地址设置"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    byAddress_->setObjectName(u"RadioButton1"_s);
    byHost_->setObjectName(u"RadioButton2"_s);
    address_->setObjectName(u"Edit1"_s);
    host_->setObjectName(u"Edit2"_s);
    port_->setObjectName(u"Edit3"_s);
    // Five digits suffice for 65535 but also admit 70000, so the range is still tested on OK.
    port_->setMaxLength(5);
    // This is the state that stays when ConnectBy holds neither known value, as FormShow then
    // chooses nothing.
    byAddress_->setChecked(true);
    host_->setEnabled(false);

    auto *group = new QGroupBox(u"请输入服务器的IP地址或域名和端口"_s);
    auto *grid = new QGridLayout(group);
    grid->addWidget(byAddress_, 0, 0, 1, 2);
    grid->addWidget(new QLabel(u"服务器的IP地址"_s), 1, 0);
    grid->addWidget(address_, 1, 1);
    grid->addWidget(byHost_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(u"服务器的域名"_s), 3, 0);
    grid->addWidget(host_, 3, 1);
    grid->addWidget(new QLabel(u"服务器的端口"_s), 4, 0);
    grid->addWidget(port_, 4, 1);

    auto *ok = new QPushButton(u"确定(&O)"_s);
    ok->setObjectName(u"SpeedButton7"_s);
    auto *cancel = new QPushButton(u"取消(&C)"_s);
    cancel->setObjectName(u"SpeedButton1"_s);
    // Buttons in a QDialog are auto-default, so Enter on a radio button would click one of them.
    // Here Enter acts only through the event filter of the boxes.
    for (QPushButton *button : {ok, cancel})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // clicked comes from the user only, not from setChecked, so FormShow has to call choose
    // itself.
    connect(byAddress_, &QRadioButton::clicked, this, [this] { choose(true); });
    connect(byHost_, &QRadioButton::clicked, this, [this] { choose(false); });
    // tryConnect lets some errors through, and an exception must not travel through Qt's event
    // loop. Both ways to this method therefore run inside Guarded.
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { SpeedButton7Click(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *box : {address_, host_, port_})
        box->installEventFilter(this);
}

// Runs at each show event, so typed texts that were not confirmed give way to the fields.
void TFdatapathset::FormShow()
{
    address_->setText(ServerAddress);
    host_->setText(ServerHost);
    port_->setText(QString::number(Port));
    if (ConnectBy == kConnectByIp) {
        byAddress_->setChecked(true);
        choose(true);
    } else if (ConnectBy == kConnectByHost) {
        byHost_->setChecked(true);
        choose(false);
    }
}

void TFdatapathset::SpeedButton7Click()
{
    const auto port = ParseWireInteger(port_->text().trimmed());
    // The range must be tested before the cast to quint16, which would turn 65536 into 0.
    if (!port || *port <= 0 || *port > 65535) {
        ui::ShowMessage(u"服务器的端口应是1到65535之间的数，请重新设置。"_s);
        port_->setFocus();
        port_->selectAll();
        return;
    }
    const bool byAddress = byAddress_->isChecked();
    QLineEdit *box = byAddress ? address_ : host_;
    const QString failure = tryConnect(box->text(), static_cast<quint16>(*port), byAddress);
    if (!failure.isEmpty()) {
        ui::ShowMessage(failure);
        box->setFocus();
        return;
    }
    (byAddress ? ServerAddress : ServerHost) = box->text();
    // Of the two server fields only the one in use was overwritten, so the other is still offered
    // when the user switches.
    ConnectBy = byAddress ? kConnectByIp : kConnectByHost;
    Port = static_cast<quint16>(*port);
    Confirmed = true;
    accept();
}

void TFdatapathset::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Watches the three line edits. Answering true ends the key press here, so neither the box nor the
// dialog handles it again.
bool TFdatapathset::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (widgets::IsEnterKey(key)) {
            Guarded([this] { SpeedButton7Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFdatapathset::choose(bool byAddress)
{
    // The boxes are switched before the focus moves, because a disabled widget does not take it.
    address_->setEnabled(byAddress);
    host_->setEnabled(!byAddress);
    (byAddress ? address_ : host_)->setFocus();
}

QString TFdatapathset::tryConnect(const QString &server, quint16 port, bool byAddress)
{
    // Without this an earlier connection could still be open at the final test and make a failed
    // attempt look like a success. It also means that a failed attempt leaves the client
    // disconnected.
    data_.disconnectFromServer();
    try {
        ConnectAskingAboutANewCertificate(data_, server.trimmed(), port);
    } catch (const ServerUnreachable &e) {
        // The detail goes to the log alone; the user gets the general text at the end, since no
        // connection is open then.
        qCWarning(lcClient).noquote() << "cannot connect to" << server << ':' << e.detail();
    } catch (const remote::RemoteError &e) {
        // Only a changed certificate has a text of its own here; other remote errors go on to the
        // caller.
        if (!e.certificateChange())
            throw;
        return CertificateChangedText(*e.certificateChange());
    }
    // Success is judged by the connection itself, so a call that returns quietly without one also
    // ends in the message below.
    if (data_.connectedToServer())
        return {};
    return byAddress ? u"服务器的IP地址设置不正确，请重新设置。"_s : u"服务器的域名设置不正确，请重新设置。"_s;
}

} // namespace kalvo::client
