/*
 * Gets a test through code that blocks in modal dialogs. While a dialog runs its own event loop,
 * the driver's timer still fires there, and tick() hands the active dialog to the first queued
 * step. The functions below build such steps: they check the dialog's mode, fill its controls and
 * press OK. Dialogs opened from within a step are left to OnNestedDialog, because the driver is
 * busy then.
 */
#include "tests/client/modal_driver.h"

#include "client/shell/tfdatapathset.h"
#include "client/shell/tfdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
    // A step may open a dialog of its own, whose event loop fires this timer again. Without busy_
    // that dialog would use up the next step.
    if (busy_ || !dialog || !dialog->isVisible())
        return;
    busy_ = true;
    if (steps_.isEmpty()) {
        unexpected_ << dialog->windowTitle();
        dialog->reject();
    } else {
        seen_ << dialog->windowTitle();
        try {
            // The step leaves the queue before it runs, so done() already holds during the last
            // one. If it leaves the dialog open, the next tick treats the same dialog as a new
            // one.
            steps_.takeFirst()(*dialog);
        } catch (const std::exception &e) {
            // Exceptions must not pass through Qt's event loop, so they become test failures here.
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
    // Captured by value, since the step runs long after this call has returned.
    return [user, password](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, u"用户登录"_s);
        EXPECT_TRUE(d.control(u"MaskEdit1"_s)->isVisible()) << "the controls show with the dialog";
        auto *names = d.control<QComboBox>(u"combobox1"_s);
        names->setCurrentIndex(names->findText(user));
        d.control<QLineEdit>(u"MaskEdit1"_s)->setText(password);
        d.OkClick();
    };
}

ModalDriver::Step ConfirmWorkDate(const QString &date)
{
    return [date](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, u"当前日期"_s);
        d.control<QLineEdit>(u"edit1"_s)->setText(date);
        d.OkClick();
    };
}

ModalDriver::Step ChooseAccountSet(const QString &name, bool chooseFirst)
{
    return [name, chooseFirst](QDialog &dialog) {
        client::TFdialog &d = AsRunTimeDialog(dialog);
        EXPECT_EQ(d.DialogMode, u"选择帐套"_s);
        auto *sets = d.control<QComboBox>(u"combobox1"_s);
        sets->setCurrentIndex(sets->findText(name));
        d.control<QCheckBox>(u"checkbox1"_s)->setChecked(chooseFirst);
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
        // Boxes count from 1, so texts[0] goes into edit1.
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (auto *box = d.control<QLineEdit>(u"edit%1"_s.arg(i + 1)))
                box->setText(texts[i]);
        d.OkClick();
    };
}

ModalDriver::Step TypeServerAddress(const QString &address)
{
    return [address](QDialog &dialog) {
        auto &paths = dynamic_cast<client::TFdatapathset &>(dialog);
        paths.findChild<QLineEdit *>(u"Edit1"_s)->setText(address);
        paths.SpeedButton7Click();
    };
}

void OnNestedDialog(QWidget &under, std::function<void(QDialog &)> step)
{
    // The timer has no parent and deletes itself once it has met a dialog; until then under must
    // stay alive.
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
        // The limit is checked between rounds, so the wait may run slightly over ms.
        if (clock.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace kalvo::test
