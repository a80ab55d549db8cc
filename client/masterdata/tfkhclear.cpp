/*
 * Asks twice, has the server remove the settled retail customers in one call, and reports the
 * outcome. The constructor builds a fixed-size window from a notice panel and two buttons. The
 * clean-up button runs under Guarded, the quit button simply rejects the dialog. The raw reply
 * serves two ends: CleanupReplyText turns it into the message, and a comparison with "true"
 * decides whether the window closes.
 */
#include "client/masterdata/tfkhclear.h"

#include "client/shell/busy_window.h"
#include "client/shell/failure_handler.h"
#include "client/shell/flat_look.h"
#include "client/core/remote_data.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kFirstQuestion = u"零售客户清理将清除所有应收款和应付款都为零的零售客户，被请除的数据将不可以恢复，"
                               u"是否真的进行客户清理？"_s;
const QString kSecondQuestion = u"请再次确认，是否真的进行客户清理？"_s;

QFrame *NoticePanel()
{
    auto *panel = new QFrame;
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFocusPolicy(Qt::StrongFocus);
    auto *lines = new QVBoxLayout(panel);
    for (const QString &text :
         {u"零售客户清理将清除所有应收款和应付款都为零的零售客户。"_s, u"（零售客户清理前请务必先进行数据备份。）"_s,
          u"（零售客户清理需要一些时间，请耐心等待。）"_s}) {
        auto *label = new QLabel(text);
        label->setStyleSheet(u"color: blue"_s);
        lines->addWidget(label);
    }
    return panel;
}

} // namespace

// Maps the two fixed replies to fixed texts and passes the rest through, so a refusal reaches the
// user in the server's wording.
QString CleanupReplyText(const QString &reply)
{
    if (reply == reply::kTrue)
        return kCleanupDone;
    if (reply == reply::kFalse)
        return reply::kFailed;
    return reply;
}

TFkhclear::TFkhclear(RemoteData &server, QWidget *parent) : FormDialog(parent), server_(server), panel_(NoticePanel())
{
    setObjectName(u"Fkhclear"_s);
    setWindowTitle(u"零售客户清理"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(383, 168);

    QToolButton *clean = TextButton(u"SpeedButton1"_s, u"清理(&E)"_s, QSize(75, 22));
    connect(clean, &QToolButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
    QToolButton *quit = TextButton(u"SpeedButton2"_s, u"退出(&C)"_s, QSize(75, 22));
    connect(quit, &QToolButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clean);
    buttons->addSpacing(20);
    buttons->addWidget(quit);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    // The panel was created without a parent; adding it to the dialog's layout makes the dialog
    // its owner.
    layout->addWidget(panel_);
    layout->addLayout(buttons);
}

// The focus starts on the notice and not on a button, so pressing Space at once does not begin the
// clean-up.
void TFkhclear::FormShow()
{
    panel_->setFocus();
}

void TFkhclear::SpeedButton1Click()
{
    // The second question appears only after a yes to the first; a no to either ends here, before
    // the server is called.
    if (!ui::AskYesNo(kFirstQuestion) || !ui::AskYesNo(kSecondQuestion))
        return;
    QString reply;
    {
        // The inner block ends the busy state before the message appears, also when the call
        // throws. The reply is declared outside because it is needed afterwards.
        BusyWindow busy(*this);
        reply = server_.call(u"khclear"_s, {});
    }
    ui::ShowMessage(CleanupReplyText(reply));
    if (reply == reply::kTrue)
        accept();
}

} // namespace kalvo::client
