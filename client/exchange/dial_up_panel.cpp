/*
 * Turns button clicks and the opening of the list into calls on the dial-up service, and turns the
 * service's events into text in the window's status label. The constructor builds the controls and
 * hooks the events. Hanging up comes before both refilling the list and dialling, so an open line
 * does not survive either. The event handlers capture the panel, so the service must raise no
 * event once the panel is gone.
 */
#include "client/exchange/dial_up_panel.h"

#include "client/shell/busy_window.h"
#include "platform/ui/prompter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {

namespace {

const QString kDialing = u"正在拨号..."_s;

// A drop-down list that reports when it is about to open.
class DropDownComboBox : public QComboBox
{
    Q_OBJECT

public:
    // `onDropDown` must hold a callable, since showPopup calls it without a test.
    DropDownComboBox(std::function<void()> onDropDown, QWidget *parent)
        : QComboBox(parent), onDropDown_(std::move(onDropDown))
    {}

    void showPopup() override
    {
        // Runs before the base class opens the list, so the popup already shows the entries the
        // callback loaded.
        onDropDown_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> onDropDown_;
};

} // namespace

DialUpPanel::DialUpPanel(dialup::DialUpService &service, QLabel &status, QString connectedText, QWidget *parent)
    : QWidget(parent), service_(service), status_(status), connectedText_(std::move(connectedText))
{
    auto *Label1 = new QLabel(u"已有的连接："_s, this);
    Label1->setObjectName(u"Label1"_s);
    ComboBox1 = new DropDownComboBox([this] { ComboBox1DropDown(); }, this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setMinimumContentsLength(16);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Label1);
    row->addWidget(ComboBox1, 1);
    row->addWidget(button(u"SpeedButton1"_s, u"新建连接(&N)"_s, &DialUpPanel::SpeedButton1Click));
    row->addWidget(button(u"SpeedButton2"_s, u"编辑连接(&E)"_s, &DialUpPanel::SpeedButton2Click));
    row->addWidget(button(u"SpeedButton7"_s, u"删除连接(&S)"_s, &DialUpPanel::SpeedButton7Click));
    row->addWidget(button(u"SpeedButton3"_s, u"拨号连接(&D)"_s, &DialUpPanel::SpeedButton3Click));

    service_.OnDialing = [this] { showState(kDialing); };
    service_.OnConnect = [this] { showState(connectedText_); };
    // The first argument is ignored; only the service's text reaches the label.
    service_.OnNotConnected = [this](int, const QString &text) { showState(u"发生如下错误："_s + text); };
    service_.OnError = [this](const QString &text) { showState(u"发生如下错误："_s + text); };
}

QToolButton *DialUpPanel::button(const QString &name, const QString &caption, void (DialUpPanel::*handler)())
{
    auto *tool = new QToolButton(this);
    tool->setObjectName(name);
    tool->setText(caption);
    tool->setAutoRaise(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(tool, &QToolButton::clicked, this, handler);
    return tool;
}

// Merely opening the list drops the current connections. The refill also selects the first entry:
// with A and B listed and B chosen, A is selected when the popup appears.
void DialUpPanel::ComboBox1DropDown()
{
    hangUpAll();
    reloadEntries();
}

void DialUpPanel::SpeedButton1Click()
{
    service_.createEntry();
    reloadEntries();
}

void DialUpPanel::SpeedButton2Click()
{
    const QString name = selectedEntry();
    if (!name.isEmpty())
        service_.editEntry(name);
}

// The name stays in the list until it is dropped down again.
void DialUpPanel::SpeedButton7Click()
{
    const QString name = selectedEntry();
    if (!name.isEmpty())
        service_.deleteEntry(name);
}

// The lines are dropped before the name is checked, so pressing the button with an empty list
// still hangs up.
void DialUpPanel::SpeedButton3Click()
{
    hangUpAll();
    const QString name = ComboBox1->currentText();
    if (name.isEmpty()) {
        ui::ShowMessage(u"请先选中一个已有的连接。"_s);
        return;
    }
    service_.setCredentials(name, QString(), QString());
    status_.setText(kDialing);
    // Lives to the end of the handler and so spans the whole dial call.
    const BusyWindow busy(*window());
    service_.dial(name);
}

void DialUpPanel::hangUpAll()
{
    for (const QString &handle : service_.activeConnections())
        service_.hangUp(handle);
}

// An empty list leaves index -1, which selectedEntry answers with its message.
void DialUpPanel::reloadEntries()
{
    ComboBox1->clear();
    ComboBox1->addItems(service_.entries());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

QString DialUpPanel::selectedEntry()
{
    if (ComboBox1->currentIndex() >= 0)
        return ComboBox1->currentText();
    ui::ShowMessage(u"请先选择一个连接。"_s);
    ComboBox1->setFocus();
    return {};
}

// repaint draws the new text at once; processEvents then delivers whatever is pending, so other
// handlers may run before this returns.
void DialUpPanel::showState(const QString &text)
{
    status_.setText(text);
    window()->repaint();
    QCoreApplication::processEvents();
}

} // namespace kalvo::client

#include "dial_up_panel.moc"
