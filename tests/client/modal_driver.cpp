#include "tests/client/modal_driver.h"

#include "client/shell/tfdatapathset.h"
#include "client/shell/tfdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace kalvo::test {

ModalDriver::ModalDriver()
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start();
}

ModalDriver &ModalDriver::then(Step step)
{
    steps_.append(std::move(step));
    return *this;
}

void ModalDriver::tick()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (busy_ || !dialog || !dialog->isVisible())
        return;
    busy_ = true;
    if (steps_.isEmpty()) {
        unexpected_ << dialog->windowTitle();
        dialog->reject();
    } else {
        seen_ << dialog->windowTitle();
        try {
            steps_.takeFirst()(*dialog);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "a step failed on " << dialog->windowTitle().toStdString() << ": " << e.what();
            dialog->reject();
        }
    }
    busy_ = false;
}

namespace {

client::TFdialog &AsRunTimeDialog(QDialog &dialog)
{
    auto *runTime = dynamic_cast<client::TFdialog *>(&dialog);
    if (!runTime)
        throw std::logic_error("not a TFdialog");
    return *runTime;
}

} // namespace

ModalDriver::Step LogInAs(const QString &user, const QString &password)
{
    return [user, password](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, QStringLiteral("用户登录"));
        EXPECT_TRUE(d.control(QStringLiteral("MaskEdit1"))->isVisible()) << "the controls show with the dialog";
        auto *names = d.control<QComboBox>(QStringLiteral("combobox1"));
        names->setCurrentIndex(names->findText(user));
        d.control<QLineEdit>(QStringLiteral("MaskEdit1"))->setText(password);
        d.OkClick();
    };
}

ModalDriver::Step ConfirmWorkDate(const QString &date)
{
    return [date](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, QStringLiteral("当前日期"));
        d.control<QLineEdit>(QStringLiteral("edit1"))->setText(date);
        d.OkClick();
    };
}

ModalDriver::Step ChooseAccountSet(const QString &name, bool chooseFirst)
{
    return [name, chooseFirst](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, QStringLiteral("选择帐套"));
        auto *sets = d.control<QComboBox>(QStringLiteral("combobox1"));
        sets->setCurrentIndex(sets->findText(name));
        d.control<QCheckBox>(QStringLiteral("checkbox1"))->setChecked(chooseFirst);
        d.OkClick();
    };
}

ModalDriver::Step CancelDialog()
{
    return [](QDialog &dialog) { dialog.reject(); };
}

ModalDriver::Step FillDialog(const QString &mode, const QStringList &texts)
{
    return [mode, texts](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, mode);
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (auto *box = d.control<QLineEdit>(QStringLiteral("edit%1").arg(i + 1)))
                box->setText(texts[i]);
        d.OkClick();
    };
}

ModalDriver::Step TypeServerAddress(const QString &address)
{
    return [address](QDialog &dialog) {
        auto &paths = dynamic_cast<client::TFdatapathset &>(dialog);
        paths.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(address);
        paths.SpeedButton7Click();
    };
}

void OnNestedDialog(QWidget &under, std::function<void(QDialog &)> step)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &under, step] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == &under)
            return;
        timer->stop();
        timer->deleteLater();
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
}

bool WaitFor(const std::function<bool()> &ready, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace kalvo::test
