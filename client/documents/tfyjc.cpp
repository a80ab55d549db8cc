/*
 * Builds the month-end window in code and runs the closing from it. The constructor stacks the
 * notice, the form and the buttons; FormShow fills in the dates and the proposed name. The button
 * and Enter in the name box both lead to SpeedButton1Click, which takes the rules and texts from
 * the month_end functions and leaves the closing itself to the server. Both routes run under
 * Guarded.
 */
#include "client/documents/tfyjc.h"

#include "client/documents/month_end.h"
#include "client/shell/client_context.h"
#include "client/shell/failure_handler.h"
#include "platform/ui/prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The button has no parent yet; the layout it is added to gives it one, and with that an owner.
// The label below is handled the same way.
QToolButton *Button(const QString &name, const QString &caption)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(90);
    return button;
}

QLabel *DateLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TFyjc::TFyjc(ClientContext &context, QWidget *parent)
    : FormDialog(parent),
      context_(context),
      monthName_(new QLineEdit),
      start_(DateLabel(u"Label5"_s)),
      end_(DateLabel(u"Label7"_s))
{
    setObjectName(u"Fyjc"_s);
    setWindowTitle(u"月结存"_s);
    resize(420, 250);
    monthName_->setObjectName(u"Edit1"_s);
    // Guarded wraps the slot, so a failure in the query or server call is handled there and does
    // not leave the signal handler.
    connect(monthName_, &QLineEdit::returnPressed, this, [this] { Guarded([this] { SpeedButton1Click(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildNotice());
    layout->addWidget(buildForm());
    layout->addStretch(1);
    layout->addWidget(buildButtons());
}

QWidget *TFyjc::buildNotice()
{
    auto *notice = new QLabel(u"月结存是对本月做一个结算，以便以后可以方便快捷\n"
                              u"地查出每月的资产，销售收入，成本费用，利润等。"_s);
    notice->setObjectName(u"Panel1"_s);
    notice->setFrameShape(QFrame::Panel);
    notice->setFrameShadow(QFrame::Sunken);
    notice->setMargin(8);
    notice->setStyleSheet(u"color: blue;"_s);
    return notice;
}

QWidget *TFyjc::buildForm()
{
    auto *form = new QWidget;
    auto *fields = new QFormLayout(form);
    fields->addRow(new QLabel(u"请输入本月的名称："_s));
    fields->addRow(monthName_);
    fields->addRow(u"本月开始日期："_s, start_);
    fields->addRow(u"本月结束日期："_s, end_);
    return form;
}

QWidget *TFyjc::buildButtons()
{
    auto *bar = new QWidget;
    auto *buttons = new QHBoxLayout(bar);
    QToolButton *close = Button(u"SpeedButton1"_s, u"月结存(&Y)"_s);
    QToolButton *exit = Button(u"SpeedButton2"_s, u"退出(&C)"_s);
    // `close` closes the month, while `exit` only rejects the dialog and changes nothing.
    connect(close, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
    connect(exit, &QToolButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(exit);
    return bar;
}

// Works out the dates from the server's open month and the business date; the labels are for
// display and are not read back.
void TFyjc::FormShow()
{
    const QString &workDate = context_.login().WorkDate;
    const MonthEndDates dates = DatesOf(OpenMonthStart(context_.data()), workDate);
    start_->setText(dates.start);
    end_->setText(dates.end);
    monthName_->setText(ProposedMonthName(workDate));
}

// Each step can end the attempt and leave the window open: the local refusal, the question, the
// name check, the server's reply. The open month is read again here, since it may have changed
// since the window was shown.
void TFyjc::SpeedButton1Click()
{
    const QString name = monthName_->text();
    const QString &workDate = context_.login().WorkDate;
    if (const QString refusal = RefusalBeforeClosing(name, OpenMonthStart(context_.data()), workDate);
        !refusal.isEmpty())
        return ui::ShowMessage(refusal);
    if (!ui::AskYesNo(kMonthEndQuestion))
        return;
    // Asked of the server only after the user has agreed, just before the call that uses the name.
    if (MonthNameUsed(context_.data(), name))
        return ui::ShowMessage(kMonthNameUsed);
    const MonthEndOutcome outcome = ReadMonthEndReply(context_.data().call(u"yjc"_s, {name}));
    if (!outcome.closed)
        return ui::ShowMessage(outcome.message);
    // Read once more because the closing has moved the open month on. If no start is found, the
    // business date stays and the server's own message is shown; the window closes either way.
    const std::optional<QString> newMonthStart = OpenMonthStart(context_.data());
    if (newMonthStart) {
        context_.ChangeWorkDate(*newMonthStart);
        ui::ShowMessage(MonthEndDoneText(*newMonthStart));
    } else {
        ui::ShowMessage(outcome.message);
    }
    accept();
}

} // namespace kalvo::client
