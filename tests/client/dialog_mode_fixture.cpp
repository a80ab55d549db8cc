/*
 * Builds the dialog in a given mode and plays cases on it, with fake chooser windows and a data
 * source that fails the test whenever a mode uses it. expect() is the whole round: build, type
 * into the boxes, press OK, then compare prompts, answers and result. A test that needs more steps
 * calls dialog() and type() itself.
 */
#include "tests/client/dialog_mode_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace kalvo::test {

// The mode and defaults are set before BuildDialog. The callbacks hold `this`, so the dialog must
// not outlive the fixture; they read chosen_ and registered_ at each call, so a test may change
// them between clicks.
std::unique_ptr<client::TFdialog> DialogModeFixture::dialog(const QString &mode, const QStringList &defaults)
{
    client::DialogContext context{server_, u"2026-12-14"_s,
                                  [this](const client::WindowCall &call) {
                                      opened_.append(call);
                                      return chosen_;
                                  },
                                  [this](const QString &window) { return registered_.contains(window); }};
    auto d = std::make_unique<client::TFdialog>(std::move(context));
    d->DialogMode = mode;
    d->Defaults = defaults;
    d->BuildDialog();
    return d;
}

void DialogModeFixture::type(client::TFdialog &dialog, const QString &box, const QString &text)
{
    QWidget *control = dialog.control(box);
    // ASSERT_NE leaves only this function, not the test, and needs it to return void.
    ASSERT_NE(control, nullptr) << box.toStdString();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *list = qobject_cast<QComboBox *>(control))
        list->setCurrentIndex(list->findText(text));
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        check->setChecked(text == u"true");
    else if (auto *radio = qobject_cast<QRadioButton *>(control))
        radio->setChecked(text == u"true");
}

std::unique_ptr<client::TFdialog> DialogModeFixture::expect(const ModeCase &c)
{
    // Drops the prompts of earlier cases, so one test can run several.
    prompter_.clear();
    auto d = dialog(c.mode, c.defaults);
    for (const auto &[box, text] : c.typed)
        type(*d, box, text);
    d->OkClick();
    const QStringList refusals = c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal};
    EXPECT_EQ(prompter_.texts(), refusals) << c.mode.toStdString();
    EXPECT_EQ(d->Answers, c.refusal.isEmpty() ? c.answers : QStringList()) << c.mode.toStdString();
    // A new QDialog has the result Rejected, so this value after a refusal shows that OK did not
    // accept it.
    EXPECT_EQ(d->result(), c.refusal.isEmpty() ? QDialog::Accepted : QDialog::Rejected) << c.mode.toStdString();
    return d;
}

QString DialogModeFixture::NoServer::call(const QString &method, const QStringList &)
{
    // Marks the test failed but does not stop it, so an empty value is returned and the dialog can
    // carry on.
    ADD_FAILURE() << "the mode called the server: " << method.toStdString();
    return {};
}

db::RowSet DialogModeFixture::NoServer::open(int, const QString &sql)
{
    ADD_FAILURE() << "the mode read: " << sql.toStdString();
    return {};
}

qint64 DialogModeFixture::NoServer::execute(int, const QString &sql)
{
    ADD_FAILURE() << "the mode wrote: " << sql.toStdString();
    return 0;
}

remote::ApplyResult DialogModeFixture::NoServer::apply(int, const remote::ApplyRequest &)
{
    ADD_FAILURE() << "the mode applied rows";
    return {};
}

} // namespace kalvo::test
