#include "client/shell/session_modes.h"

#include "client/shell/client_dataset.h"
#include "client/shell/date_range_settings.h"
#include "client/shell/dialog_form.h"
#include "client/shell/login_state.h"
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

namespace kalvo::client {
namespace {

QComboBox *ListBox(const QStringList &items)
{
    auto *box = new QComboBox;
    box->addItems(items);
    return box;
}

QCheckBox *CheckBox(const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QStringLiteral("checkbox1"));
    box->setChecked(checked);
    return box;
}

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
    const auto *box = dialog.control<QCheckBox>(QStringLiteral("checkbox1"));
    return box && box->isChecked();
}

void RetypePassword(TFdialog &dialog)
{
    auto *box = dialog.control<QLineEdit>(QStringLiteral("MaskEdit1"));
    box->setFocus();
    box->selectAll();
}

class ChooseSet : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kChooseSetMode);
        DialogForm form(dialog, QStringLiteral("请选择需要进入的帐套"));
        QComboBox *sets = ListBox(ReadPipeList(dialog.data().call(QStringLiteral("getzt"))));
        sets->setCurrentIndex(qMax(0, sets->findText(dialog.Defaults.value(0))));
        form.row(QStringLiteral("帐套名称"), sets, QStringLiteral("combobox1"), 270);
        form.bevel(10, 15);
        QCheckBox *flag =
            CheckBox(QStringLiteral("下次登录时先选择帐套"), dialog.Defaults.value(1) == QLatin1String("true"));
        form.place(flag, 10, flag->sizeHint().width(), flag->sizeHint().height(), 7);
        form.finish(kOkCaption, kCancelCaption, 5);
    }

    void ok(TFdialog &dialog) override
    {
        dialog.Answers = {Text(dialog, QStringLiteral("combobox1")),
                          Ticked(dialog) ? QStringLiteral("true") : QStringLiteral("false")};
        dialog.accept();
    }
};

class LogIn : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kLoginMode);
        DialogForm form(dialog, QStringLiteral("请输入用户名和密码"));
        QStringList names;
        for (const OperatorEntry &entry : ReadOperatorList(dialog.data()))
            names << entry.name;
        form.row(QStringLiteral("用户全名"), ListBox(names), QStringLiteral("combobox1"));
        form.row(QStringLiteral("用户密码"), PasswordBox(), QStringLiteral("MaskEdit1"));
        form.finish();
    }

    // The server checks the password; its refusal is shown as it comes. The
    // third wrong password ends the program; other refusals (the set in use,
    // an operator without a password) leave the tries as they were.
    void ok(TFdialog &dialog) override
    {
        const QString name = Text(dialog, QStringLiteral("combobox1"));
        const QString reply =
            dialog.data().call(QStringLiteral("login"), {name, Text(dialog, QStringLiteral("MaskEdit1"))});
        if (reply == reply::kTrue) {
            dialog.Answers = {name};
            dialog.accept();
            return;
        }
        if (reply == reply::kWrongPassword && ++dialog.LoginFailures >= kLoginAttempts) {
            RequestProgramEnd();
            dialog.reject();
            return;
        }
        ui::ShowMessage(reply);
        RetypePassword(dialog);
    }
};

class WorkDate : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kWorkDateMode);
        DialogForm form(dialog, QStringLiteral("请输入当前日期"));
        QLineEdit *date = form.dateRow(kWorkDateMode, QStringLiteral("edit1"), QStringLiteral("DateTimePicker2"), 90);
        date->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        form.finish(kOkCaption, QString());
    }

    void ok(TFdialog &dialog) override
    {
        dialog.Answers = {Text(dialog, QStringLiteral("edit1"))};
        dialog.accept();
    }
};

class SignIn : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kSignInMode);
        DialogForm form(dialog, QStringLiteral("请输入姓名和密码"));
        QLabel *caption = form.label(QStringLiteral("当前时间："), 10, 26);
        QLabel *clock = form.label(Now(), caption->geometry().right() + 4, 26);
        clock->setObjectName(QStringLiteral("dqtime"));
        auto *timer = new QTimer(&dialog);
        timer->setObjectName(QStringLiteral("Timer1"));
        QObject::connect(timer, &QTimer::timeout, clock, [clock] {
            clock->setText(Now());
            clock->adjustSize();
        });
        timer->start(1000);
        form.bevel(7, 4);
        auto *names = new QComboBox;
        for (const OperatorEntry &entry : ReadOperatorList(dialog.data()))
            if (entry.name != kSuperUser)
                names->addItem(entry.name, entry.id);
        form.row(QStringLiteral("职员姓名"), names, QStringLiteral("combobox1"), 150, 15);
        form.row(QStringLiteral("职员密码"), PasswordBox(), QStringLiteral("MaskEdit1"));
        form.finish(QStringLiteral("签到(&Q)"), QStringLiteral("退出(&C)"));
    }

    // Signs the employee in and stays open for the next one.
    void ok(TFdialog &dialog) override
    {
        const auto *names = dialog.control<QComboBox>(QStringLiteral("combobox1"));
        if (names->currentText().isEmpty()) {
            ui::ShowMessage(QStringLiteral("请选择姓名。"));
            return;
        }
        const QString reply = dialog.data().call(QStringLiteral("zyqd"),
                                                 {WritePipeList({dialog.WorkDate(), names->currentData().toString(),
                                                                 Text(dialog, QStringLiteral("MaskEdit1"))})});
        ui::ShowMessage(reply == reply::kFalse ? reply::kFailed : reply);
        RetypePassword(dialog);
    }

private:
    static QString Now() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }
};

class UserPassword : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        dialog.setWindowTitle(kPasswordMode);
        DialogForm form(dialog, QStringLiteral("请输入用户密码"));
        auto *name = new QLineEdit(dialog.Defaults.value(0));
        name->setEnabled(false);
        form.row(QStringLiteral("用户全名"), name, QStringLiteral("edit1"));
        form.row(QStringLiteral("用户密码(不能使用中文)"), PasswordBox(dialog.Defaults.value(1)),
                 QStringLiteral("edit2"), 150, 15);
        form.finish();
    }

    // The server stores the password; a refusal is shown and the dialog stays open.
    void ok(TFdialog &dialog) override
    {
        const QString password = Text(dialog, QStringLiteral("edit2"));
        const QString reply = dialog.data().call(QStringLiteral("setpassword"), {dialog.Defaults.value(0), password});
        if (reply != reply::kTrue) {
            ui::ShowMessage(reply);
            return;
        }
        dialog.Answers = {password};
        dialog.accept();
    }
};

class DateRange : public DialogModeDef
{
public:
    void build(TFdialog &dialog) override
    {
        ClientDataSet rows(dialog.data(), DataSetProvider1);
        rows.open(DateRangeSql());
        const SavedDateRange saved = ReadSavedDateRange(rows.rows());
        dialog.setWindowTitle(QStringLiteral("起止日期"));
        DialogForm form(dialog, QStringLiteral("请输入日期"));
        QLineEdit *start = form.dateBox(QStringLiteral("edit1"), QStringLiteral("DateTimePicker2"), 10, 26, 80);
        start->setText(saved.start.isEmpty() ? dialog.WorkDate() : saved.start);
        QLabel *to = form.label(QStringLiteral("至"), start->geometry().right() + 1 + 22 + 10, 30);
        QLineEdit *end = form.dateBox(QStringLiteral("edit2"), QStringLiteral("DateTimePicker3"),
                                      to->geometry().right() + 1 + 10, 26, 80);
        end->setText(dialog.WorkDate());
        form.input(start, true);
        form.input(end, true);
        form.bevel(10, 7);
        QCheckBox *save = CheckBox(QStringLiteral("保存本次输入的日期"), saved.autoSave);
        form.place(save, 10, save->sizeHint().width(), save->sizeHint().height(), 7);
        form.finish(kOkCaption, kCancelCaption, 5);
    }

    void ok(TFdialog &dialog) override
    {
        dialog.Answers = {Text(dialog, QStringLiteral("edit1")), Text(dialog, QStringLiteral("edit2"))};
        dialog.accept();
    }

    // However the dialog closes, the range is saved when asked (and unsaved when not).
    void close(TFdialog &dialog) override
    {
        ClientDataSet rows(dialog.data(), DataSetProvider1);
        rows.open(DateRangeSql());
        StageDateRangeSave(rows, Ticked(dialog), Text(dialog, QStringLiteral("edit1")),
                           Text(dialog, QStringLiteral("edit2")));
        if (rows.hasChanges())
            rows.applyUpdates(QStringLiteral("systemset"));
    }
};

} // namespace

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
