/*
 * Builds the SMS dialogs: two for a message text, with or without recipients, and two for the
 * account's user name and passwords. The text dialogs share FinishTextForm, which adds the memo
 * and a button for picking a kept text; the account dialogs share the ok() of AccountForm. Each
 * ok() passes its required texts through Filled, which stops it at the first empty one, and sets
 * Answers only after that.
 */
#include "client/shell/sms_modes.h"

#include "client/core/chooser_doors.h"
#include "client/shell/dialog_form.h"
#include "client/shell/tfdialog.h"
#include "client/shell/window_door.h"
#include "platform/ui/prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

// The form, the reader and the text chooser all find the memo by this name.
const QString kMemo = u"memo2"_s;

// A memo of the height the dialog's memos have, with its vertical scroll bar.
class MemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MemoBox(const QString &text) : QPlainTextEdit(text) { setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); }
    QSize sizeHint() const override { return {370, 89}; }
};

// The dialog must have a line edit of this name, since the result of the lookup is used directly.
QString LineText(const TFdialog &dialog, const QString &name)
{
    return dialog.control<QLineEdit>(name)->text();
}

// The memo's text without the line breaks after its last line.
QString MemoText(const TFdialog &dialog)
{
    // "abc" followed by two line breaks gives "abc", and a memo of line breaks alone gives an
    // empty text, which Filled then refuses. Breaks between lines and trailing spaces stay.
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
    // The chooser opens through the dialog's own openWindow. The filter limits its records to
    // those whose pname is "短信".
    const RecordChooser::Result chosen =
        Open<RecordChooser>([&dialog](const WindowCall &call) { return dialog.openWindow(call); },
                            {.chooseMode = u"短信选择"_s, .filter = u"pname='短信'"_s, .caption = u"短信内容选择"_s});
    if (chosen.selected)
        dialog.control<QPlainTextEdit>(kMemo)->setPlainText(chosen.pvalue);
}

// The memo row, a note below it where given, and the buttons OK, Cancel and "选择短信(&X)".
void FinishTextForm(TFdialog &dialog, DialogForm &form, const QString &note)
{
    QWidget *memo = form.row(u"短信内容"_s, new MemoBox(dialog.Defaults.value(0)), kMemo, 370, 15);
    // bottom() is the memo's last pixel row, so the note starts 10 pixels below the memo: at y 50
    // and height 89, bottom is 138 and the note stands at 149.
    if (!note.isEmpty())
        form.label(note, 10, memo->geometry().bottom() + 1 + 10);
    // The buttons must exist before the search below, as the extra button takes its place and
    // height from Cancel.
    form.finish();
    const QPushButton *cancel = nullptr;
    // Cancel is found by its caption, so finish() must have given it kCancelCaption; with another
    // caption the pointer would stay null.
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == kCancelCaption)
            cancel = button;
    auto *choose = new QPushButton(u"选择短信(&X)"_s, &dialog);
    // Push buttons in a dialog are auto-default otherwise, and Enter could open the chooser
    // instead of confirming.
    choose->setAutoDefault(false);
    choose->setGeometry(cancel->geometry().right() + 1 + 3, cancel->y(), 85, cancel->height());
    // Stays grey where the dialog has no record chooser to open.
    choose->setEnabled(dialog.hasWindow(kRecordChooser));
    QObject::connect(choose, &QPushButton::clicked, &dialog, [&dialog] { ChooseSmsText(dialog); });
}

// Answers the numbers first and the text second, the order in which SendGroupSms reads them.
class GroupSms : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kGroupSmsMode);
        DialogForm form(dialog, u"请输入接收人手机号码及短信内容"_s);
        form.row(u"接收人手机号码"_s, new QLineEdit, u"edit1"_s, 370);
        FinishTextForm(dialog, form, u"【注：手机号码之间用逗号分开，一次最多可填入100个手机号码。】"_s);
    }

    void ok(TFdialog &dialog) override
    {
        const QString numbers = LineText(dialog, u"edit1"_s), text = MemoText(dialog);
        // The && stops at the first empty box, so the user gets one message at a time and the
        // focus stays on that box.
        if (Filled(dialog, numbers, u"edit1"_s, u"请输入接收人的手机号码。"_s) &&
            Filled(dialog, text, kMemo, u"请输入短信内容。"_s)) {
            dialog.Answers = {numbers, text};
            dialog.accept();
        }
    }
};

// Answers the text alone. Its window has the same title as the group dialog, though it is
// registered under its own mode name.
class SmsText : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kGroupSmsMode);
        DialogForm form(dialog, u"请输入短信内容"_s);
        FinishTextForm(dialog, form, {});
    }

    void ok(TFdialog &dialog) override
    {
        const QString text = MemoText(dialog);
        if (Filled(dialog, text, kMemo, u"请输入短信内容。"_s)) {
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
        const QString user = LineText(dialog, u"edit1"_s);
        if (!Filled(dialog, user, u"edit1"_s, u"请输入用户名称。"_s))
            return;
        dialog.Answers = {user};
        // The second password box exists only in the password dialog, so the account dialog
        // answers two texts and the password dialog three. An empty password is not refused here;
        // it is answered as an empty text and keeps its place.
        for (const QString &box : {u"MaskEdit1"_s, u"MaskEdit2"_s})
            if (dialog.control(box))
                dialog.Answers << LineText(dialog, box);
        dialog.accept();
    }
};

// Both boxes can start filled: Defaults hold the user name, then the password.
class SmsAccount : public AccountForm
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(u"用户注册"_s);
        DialogForm form(dialog, u"请输入用户名和密码"_s);
        form.row(u"用户名称"_s, new QLineEdit(dialog.Defaults.value(0)), u"edit1"_s);
        form.row(u"用户密码"_s, PasswordBox(dialog.Defaults.value(1)), u"MaskEdit1"_s);
        form.finish();
    }
};

// Only the user name is taken from Defaults; both password boxes start without a given text.
// MaskEdit1 must stay the old password and MaskEdit2 the new one, because ok() answers them in
// that order.
class SmsPassword : public AccountForm
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(u"密码修改"_s);
        DialogForm form(dialog, u"请输入用户名，旧密码和新密码"_s);
        form.row(u"用户名"_s, new QLineEdit(dialog.Defaults.value(0)), u"edit1"_s);
        form.row(u"旧密码"_s, PasswordBox(), u"MaskEdit1"_s);
        form.row(u"新密码"_s, PasswordBox(), u"MaskEdit2"_s, 150, 15);
        form.finish();
    }
};

} // namespace

// The keys are the constants callers pass to open a dialog; the titles set in build() can differ
// from them, as "用户注册" and "密码修改" are written out there.
void AddSmsModes(QHash<QString, DialogModeFactory> &modes)
{
    modes.insert(kGroupSmsMode, ModeFactory<GroupSms>());
    modes.insert(kSmsTextMode, ModeFactory<SmsText>());
    modes.insert(kSmsAccountMode, ModeFactory<SmsAccount>());
    modes.insert(kSmsPasswordMode, ModeFactory<SmsPassword>());
}

} // namespace kalvo::client

#include "sms_modes.moc"
