#include "client/shell/sms_modes.h"

#include "client/shell/dialog_form.h"
#include "client/shell/tfdialog.h"
#include "platform/ui/prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kalvo::client {
namespace {

const QString kMemo = QStringLiteral("memo2");
const QString kChooser = QStringLiteral("TFchoose");

// A memo of the height the dialog's memos have, with its vertical scroll bar.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoBox(const QString &text) : QPlainTextEdit(text)
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    QSize sizeHint() const override { return {370, 89}; }
};

QString LineText(const TFdialog &dialog, const QString &name)
{
    return dialog.control<QLineEdit>(name)->text();
}

// The memo's text without the line breaks after its last line.
QString MemoText(const TFdialog &dialog)
{
    QString text = dialog.control<QPlainTextEdit>(kMemo)->toPlainText();
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Refuses an empty box with `message`, giving it the focus.
bool Filled(TFdialog &dialog, const QString &text, const QString &box, const QString &message)
{
    if (!text.isEmpty())
        return true;
    ui::ShowMessage(message);
    dialog.control(box)->setFocus();
    return false;
}

// A kept text chosen in "TFchoose" replaces the memo's text; closed without a choice, the memo stays.
void ChooseSmsText(TFdialog &dialog)
{
    const WindowResult chosen = dialog.openWindow({kChooser,
                                                   {{QStringLiteral("ChooseMode"), QStringLiteral("短信选择")},
                                                    {QStringLiteral("Filter"), QStringLiteral("pname='短信'")},
                                                    {QStringLiteral("Caption"), QStringLiteral("短信内容选择")}}});
    if (chosen.value(QStringLiteral("Selected")) == QLatin1String("true"))
        dialog.control<QPlainTextEdit>(kMemo)->setPlainText(chosen.value(QStringLiteral("pvalue")));
}

// The memo row, a note below it where given, and the buttons OK, Cancel and "选择短信(&X)".
void FinishTextForm(TFdialog &dialog, DialogForm &form, const QString &note)
{
    QWidget *memo = form.row(QStringLiteral("短信内容"), new MemoBox(dialog.Defaults.value(0)), kMemo, 370, 15);
    if (!note.isEmpty())
        form.label(note, 10, memo->geometry().bottom() + 1 + 10);
    form.finish();
    const QPushButton *cancel = nullptr;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == kCancelCaption)
            cancel = button;
    auto *choose = new QPushButton(QStringLiteral("选择短信(&X)"), &dialog);
    choose->setAutoDefault(false);
    choose->setGeometry(cancel->geometry().right() + 1 + 3, cancel->y(), 85, cancel->height());
    choose->setEnabled(dialog.hasWindow(kChooser));
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&dialog] { ChooseSmsText(dialog); });
}

class GroupSms : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kGroupSmsMode);
        DialogForm form(dialog, QStringLiteral("请输入接收人手机号码及短信内容"));
        form.row(QStringLiteral("接收人手机号码"), new QLineEdit, QStringLiteral("edit1"), 370);
        FinishTextForm(dialog, form, QStringLiteral("【注：手机号码之间用逗号分开，一次最多可填入100个手机号码。】"));
    }

    void ok(TFdialog &dialog) override
    {
        const QString numbers = LineText(dialog, QStringLiteral("edit1")), text = MemoText(dialog);
        if (Filled(dialog, numbers, QStringLiteral("edit1"), QStringLiteral("请输入接收人的手机号码。")) &&
            Filled(dialog, text, kMemo, QStringLiteral("请输入短信内容。"))) {
            dialog.Answers = {numbers, text};
            dialog.accept();
        }
    }
};

class SmsText : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kGroupSmsMode);
        DialogForm form(dialog, QStringLiteral("请输入短信内容"));
        FinishTextForm(dialog, form, {});
    }

    void ok(TFdialog &dialog) override
    {
        const QString text = MemoText(dialog);
        if (Filled(dialog, text, kMemo, QStringLiteral("请输入短信内容。"))) {
            dialog.Answers = {text};
            dialog.accept();
        }
    }
};

// The user name box first, then the password boxes; answers every box in order.
class AccountForm : public DialogModeDef
{
public:
    void ok(TFdialog &dialog) override
    {
        const QString user = LineText(dialog, QStringLiteral("edit1"));
        if (!Filled(dialog, user, QStringLiteral("edit1"), QStringLiteral("请输入用户名称。")))
            return;
        dialog.Answers = {user};
        for (const QString &box : {QStringLiteral("MaskEdit1"), QStringLiteral("MaskEdit2")})
            if (dialog.control(box))
                dialog.Answers << LineText(dialog, box);
        dialog.accept();
    }
};

class SmsAccount : public AccountForm
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(QStringLiteral("用户注册"));
        DialogForm form(dialog, QStringLiteral("请输入用户名和密码"));
        form.row(QStringLiteral("用户名称"), new QLineEdit(dialog.Defaults.value(0)), QStringLiteral("edit1"));
        form.row(QStringLiteral("用户密码"), PasswordBox(dialog.Defaults.value(1)), QStringLiteral("MaskEdit1"));
        form.finish();
    }
};

class SmsPassword : public AccountForm
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(QStringLiteral("密码修改"));
        DialogForm form(dialog, QStringLiteral("请输入用户名，旧密码和新密码"));
        form.row(QStringLiteral("用户名"), new QLineEdit(dialog.Defaults.value(0)), QStringLiteral("edit1"));
        form.row(QStringLiteral("旧密码"), PasswordBox(), QStringLiteral("MaskEdit1"));
        form.row(QStringLiteral("新密码"), PasswordBox(), QStringLiteral("MaskEdit2"), 150, 15);
        form.finish();
    }
};

} // namespace

void AddSmsModes(QHash<QString, DialogModeFactory> &modes)
{
    modes.insert(kGroupSmsMode, ModeFactory<GroupSms>());
    modes.insert(kSmsTextMode, ModeFactory<SmsText>());
    modes.insert(kSmsAccountMode, ModeFactory<SmsAccount>());
    modes.insert(kSmsPasswordMode, ModeFactory<SmsPassword>());
}

} // namespace kalvo::client

#include "sms_modes.moc"
