/*
 * Builds the dialogs for choosing an account set, logging in, signing in staff, and entering dates
 * and a password. In each mode build() creates the controls under object names and ok() reads them
 * back by the same names, so the two must be changed together. Results leave through the dialog's
 * Answers, set before accept(). Where the server decides, ok() sends the texts and shows a
 * refusal, and the dialog normally stays open for another try.
 */
#include "client/shell/session_modes.h"

#include "client/core/account_settings.h"
#include "client/core/client_dataset.h"
#include "client/shell/date_range_settings.h"
#include "client/shell/dialog_form.h"
#include "client/core/login_state.h"
#include "client/shell/operator_list.h"
#include "client/shell/program_end.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QComboBox *ListBox(const QStringList &items)
{
    auto *box = new QComboBox;
    box->addItems(items);
    return box;
}

// The object name is fixed so that Ticked can find the box; a dialog can therefore have only one
// check box made here.
QCheckBox *CheckBox(const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(u"checkbox1"_s);
    box->setChecked(checked);
    return box;
}

// Looks for a line edit of that name, then for a list. A name that fits neither gives an empty
// text and no error, so a mistyped name looks like an empty box.
QString Text(const TFdialog &dialog, const QString &name)
{
    if (auto *edit = dialog.control<QLineEdit>(name))
        return edit->text();
    if (auto *list = dialog.control<QComboBox>(name))
        return list->currentText();
    return {};
}

bool Ticked(const TFdialog &dialog)
{
    const auto *box = dialog.control<QCheckBox>(u"checkbox1"_s);
    return box && box->isChecked();
}

// Selects the old text so that typing replaces it. The dialog must have a line edit "MaskEdit1",
// as the login and sign-in forms do.
void RetypePassword(TFdialog &dialog)
{
    auto *box = dialog.control<QLineEdit>(u"MaskEdit1"_s);
    box->setFocus();
    box->selectAll();
}

// Defaults hold the set to preselect and "true" when the box is to start ticked; Answers return
// the same two values in the same order.
class ChooseSet : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kChooseSetMode);
        DialogForm form(dialog, u"请选择需要进入的帐套"_s);
        QComboBox *sets = ListBox(ReadPipeList(dialog.data().call(u"getzt"_s)));
        // findText gives -1 for a set that is not in the list, and qMax turns that into 0, the
        // first set.
        sets->setCurrentIndex(qMax(0, sets->findText(dialog.Defaults.value(0))));
        form.row(u"帐套名称"_s, sets, u"combobox1"_s, 270);
        form.bevel(10, 15);
        QCheckBox *flag = CheckBox(u"下次登录时先选择帐套"_s, dialog.Defaults.value(1) == u"true");
        form.place(flag, 10, flag->sizeHint().width(), flag->sizeHint().height(), 7);
        form.finish(kOkCaption, kCancelCaption, 5);
    }

    void ok(TFdialog &dialog) override
    {
        dialog.Answers = {Text(dialog, u"combobox1"_s), Ticked(dialog) ? u"true"_s : u"false"_s};
        dialog.accept();
    }
};

// Offers the operators as the server lists them, the super user included if listed, unlike the
// sign-in dialog. Only the name is answered; the password goes to the server and is not handed
// back.
class LogIn : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kLoginMode);
        DialogForm form(dialog, u"请输入用户名和密码"_s);
        QStringList names;
        for (const OperatorEntry &entry : ReadOperatorList(dialog.data()))
            names << entry.name;
        form.row(u"用户全名"_s, ListBox(names), u"combobox1"_s);
        form.row(u"用户密码"_s, PasswordBox(), u"MaskEdit1"_s);
        form.finish();
    }

    // The server checks the password; its refusal is shown as it comes. The
    // third wrong password ends the program; other refusals (the set in use,
    // an operator without a password) leave the tries as they were.
    void ok(TFdialog &dialog) override
    {
        const QString name = Text(dialog, u"combobox1"_s);
        const QString reply = dialog.data().call(u"login"_s, {name, Text(dialog, u"MaskEdit1"_s)});
        if (reply == reply::kTrue) {
            dialog.Answers = {name};
            dialog.accept();
            return;
        }
        // The left test comes first so that only a wrong password raises the count, which is kept
        // in the dialog because ok() runs once per try. Failures 1 and 2 go on to the message
        // below; the third makes 3 >= 3 and ends the program without it.
        if (reply == reply::kWrongPassword && ++dialog.LoginFailures >= kLoginAttempts) {
            RequestProgramEnd();
            dialog.reject();
            return;
        }
        ui::ShowMessage(reply);
        RetypePassword(dialog);
    }
};

// Starts from this computer's date, not one from the server, and answers the box's text without
// parsing it.
class WorkDate : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kWorkDateMode);
        DialogForm form(dialog, u"请输入当前日期"_s);
        QLineEdit *date = form.dateRow(kWorkDateMode, u"edit1"_s, u"DateTimePicker2"_s, 90);
        date->setText(QDate::currentDate().toString(u"yyyy-MM-dd"_s));
        form.finish(kOkCaption, QString());
    }

    void ok(TFdialog &dialog) override
    {
        dialog.Answers = {Text(dialog, u"edit1"_s)};
        dialog.accept();
    }
};

// Lists the operators without the super user and keeps each one's id as item data behind the name.
// ok() sets no Answers and does not accept, so a caller learns nothing of who signed in.
class SignIn : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kSignInMode);
        DialogForm form(dialog, u"请输入姓名和密码"_s);
        QLabel *caption = form.label(u"当前时间："_s, 10, 26);
        QLabel *clock = form.label(Now(), caption->geometry().right() + 4, 26);
        clock->setObjectName(u"dqtime"_s);
        // The timer belongs to the dialog and stops with it. The clock label is the connection's
        // context, so the lambda is not called once the label is gone.
        auto *timer = new QTimer(&dialog);
        timer->setObjectName(u"Timer1"_s);
        QObject::connect(timer, &QTimer::timeout, clock, [clock] {
            clock->setText(Now());
            // The label was sized for its first text and does not grow with a new one by itself.
            clock->adjustSize();
        });
        timer->start(1000);
        form.bevel(7, 4);
        auto *names = new QComboBox;
        for (const OperatorEntry &entry : ReadOperatorList(dialog.data()))
            if (entry.name != kSuperUser)
                names->addItem(entry.name, entry.id);
        form.row(u"职员姓名"_s, names, u"combobox1"_s, 150, 15);
        form.row(u"职员密码"_s, PasswordBox(), u"MaskEdit1"_s);
        form.finish(u"签到(&Q)"_s, u"退出(&C)"_s);
    }

    // Signs the employee in and stays open for the next one.
    void ok(TFdialog &dialog) override
    {
        const auto *names = dialog.control<QComboBox>(u"combobox1"_s);
        // The text is empty when the list has no names, and then there is no id to send either.
        if (names->currentText().isEmpty()) {
            ui::ShowMessage(u"请选择姓名。"_s);
            return;
        }
        // The call takes one argument, a pipe list of business date, operator id and password in
        // that order. The id is sent rather than the name shown.
        const QString reply = dialog.data().call(
            u"zyqd"_s,
            {WritePipeList({dialog.WorkDate(), names->currentData().toString(), Text(dialog, u"MaskEdit1"_s)})});
        // A bare "false" would tell the user nothing, so the general failure text replaces it;
        // other replies, success included, are shown as they come.
        ui::ShowMessage(reply == reply::kFalse ? reply::kFailed : reply);
        RetypePassword(dialog);
    }

private:
    static QString Now() { return QTime::currentTime().toString(u"hh:mm:ss"_s); }
};

// Defaults hold the user name and the password to show at first. The name box is disabled and ok()
// takes the name from Defaults, so the password is set for the user the caller named.
class UserPassword : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kPasswordMode);
        DialogForm form(dialog, u"请输入用户密码"_s);
        auto *name = new QLineEdit(dialog.Defaults.value(0));
        name->setEnabled(false);
        form.row(u"用户全名"_s, name, u"edit1"_s);
        form.row(u"用户密码(不能使用中文)"_s, PasswordBox(dialog.Defaults.value(1)), u"edit2"_s, 150, 15);
        form.finish();
    }

    // The server stores the password; a refusal is shown and the dialog stays open.
    void ok(TFdialog &dialog) override
    {
        const QString password = Text(dialog, u"edit2"_s);
        const QString reply = dialog.data().call(u"setpassword"_s, {dialog.Defaults.value(0), password});
        if (reply != reply::kTrue) {
            ui::ShowMessage(reply);
            return;
        }
        // Set only after the server has accepted the password, so the caller receives the stored
        // one.
        dialog.Answers = {password};
        dialog.accept();
    }
};

// ok() only answers the two dates. The settings are written in close(), which reads the boxes
// again, so the saving does not depend on Answers.
class DateRange : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        ClientDataSet rows(dialog.data(), DataSetProvider1);
        rows.open(DateRangeSql());
        const SavedDateRange saved = ReadSavedDateRange(rows.rows());
        // The title is not the mode name here; the mode is registered as kDateRangeMode.
        dialog.setWindowTitle(u"起止日期"_s);
        DialogForm form(dialog, u"请输入日期"_s);
        QLineEdit *start = form.dateBox(u"edit1"_s, u"DateTimePicker2"_s, 10, 26, 80);
        // The saved start is used when there is one, else the business date. The end below starts
        // at the business date whatever was saved.
        start->setText(saved.start.isEmpty() ? dialog.WorkDate() : saved.start);
        QLabel *to = form.label(u"至"_s, start->geometry().right() + 1 + 22 + 10, 30);
        QLineEdit *end = form.dateBox(u"edit2"_s, u"DateTimePicker3"_s, to->geometry().right() + 1 + 10, 26, 80);
        end->setText(dialog.WorkDate());
        form.input(start, true);
        form.input(end, true);
        form.bevel(10, 7);
        QCheckBox *save = CheckBox(u"保存本次输入的日期"_s, saved.autoSave);
        form.place(save, 10, save->sizeHint().width(), save->sizeHint().height(), 7);
        form.finish(kOkCaption, kCancelCaption, 5);
    }

    void ok(TFdialog &dialog) override
    {
        dialog.Answers = {Text(dialog, u"edit1"_s), Text(dialog, u"edit2"_s)};
        dialog.accept();
    }

    // However the dialog closes, the range is saved when asked (and unsaved when not).
    void close(TFdialog &dialog) override
    {
        // The settings are read again instead of kept from build(), so the changes are staged on
        // the rows as they are at closing.
        ClientDataSet rows(dialog.data(), DataSetProvider1);
        rows.open(DateRangeSql());
        StageDateRangeSave(rows, Ticked(dialog), Text(dialog, u"edit1"_s), Text(dialog, u"edit2"_s));
        // Nothing is sent when staging left the rows as they were.
        if (rows.hasChanges())
            ApplySettingChanges(rows);
    }
};

} // namespace

// A mode inserted under a name already in the table replaces the earlier one.
void AddSessionModes(QHash<QString, DialogModeFactory> &modes)
{
    modes.insert(kChooseSetMode, ModeFactory<ChooseSet>());
    modes.insert(kLoginMode, ModeFactory<LogIn>());
    modes.insert(kWorkDateMode, ModeFactory<WorkDate>());
    modes.insert(kSignInMode, ModeFactory<SignIn>());
    modes.insert(kPasswordMode, ModeFactory<UserPassword>());
    modes.insert(kDateRangeMode, ModeFactory<DateRange>());
}

} // namespace kalvo::client
