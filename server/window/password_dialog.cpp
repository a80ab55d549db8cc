/*
 * Takes a new password twice, with the typing hidden, and keeps it only when it passes the
 * password rules and both entries agree. Return leads from the first field to the second and from
 * there to confirm, as does the OK button. A refusal keeps the dialog open for another try.
 */
#include "server/window/password_dialog.h"

#include "platform/secrets/passwords.h"
#include "platform/ui/prompter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

QLineEdit *PasswordField(const QString &objectName)
{
    // Has no parent yet; the form layout later gives it to the group box, which then owns it.
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setFixedWidth(200);
    return field;
}

} // namespace

PasswordDialog::PasswordDialog(const QString &purpose, QWidget *parent)
    : QDialog(parent), first_(PasswordField(u"Edit1"_s)), second_(PasswordField(u"Edit2"_s))
{
    setWindowTitle(u"超级用户的密码"_s);
    auto *group = new QGroupBox(u"请输入超级用户的密码"_s);
    auto *form = new QFormLayout(group);
    auto *explanation = new QLabel(purpose);
    explanation->setWordWrap(true);
    form->addRow(explanation);
    form->addRow(u"密码"_s, first_);
    form->addRow(u"再次输入密码"_s, second_);
    auto *ok = new QPushButton(u"确定(&O)"_s);
    ok->setObjectName(u"SpeedButton1"_s);
    auto *cancel = new QPushButton(u"取消(&C)"_s);
    cancel->setObjectName(u"SpeedButton2"_s);
    // Keeps Return in the first field from pressing a button before the password has been
    // repeated.
    for (QPushButton *b : {ok, cancel})
        b->setAutoDefault(false);
    connect(first_, &QLineEdit::returnPressed, second_, qOverload<>(&QWidget::setFocus));
    connect(second_, &QLineEdit::returnPressed, this, &PasswordDialog::confirm);
    connect(ok, &QPushButton::clicked, this, &PasswordDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void PasswordDialog::confirm()
{
    // The password's own rules come first, so a refused password is not also reported as a
    // mismatch. The comparison is exact, case included.
    QString refusal = secrets::NewPasswordRefusal(first_->text());
    if (refusal.isEmpty() && first_->text() != second_->text())
        refusal = u"两次输入的密码不一致，请重新输入。"_s;
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        // Only the repetition is cleared; the first entry stays and gets the focus for correction.
        second_->clear();
        first_->setFocus();
        return;
    }
    // Set only here, so the password stays empty when the dialog is cancelled.
    password_ = first_->text();
    accept();
}

} // namespace kalvo::server
