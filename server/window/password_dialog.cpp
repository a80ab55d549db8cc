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

namespace kalvo::server {
namespace {

QLineEdit *PasswordField(const QString &objectName)
{
    auto *field = new QLineEdit;
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setFixedWidth(200);
    return field;
}

} // namespace

PasswordDialog::PasswordDialog(const QString &purpose, QWidget *parent)
    : QDialog(parent), first_(PasswordField(QStringLiteral("Edit1"))), second_(PasswordField(QStringLiteral("Edit2")))
{
    setWindowTitle(QStringLiteral("超级用户的密码"));
    auto *group = new QGroupBox(QStringLiteral("请输入超级用户的密码"));
    auto *form = new QFormLayout(group);
    auto *explanation = new QLabel(purpose);
    explanation->setWordWrap(true);
    form->addRow(explanation);
    form->addRow(QStringLiteral("密码"), first_);
    form->addRow(QStringLiteral("再次输入密码"), second_);
    auto *ok = new QPushButton(QStringLiteral("确定(&O)"));
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    auto *cancel = new QPushButton(QStringLiteral("取消(&C)"));
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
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
    QString refusal = secrets::NewPasswordRefusal(first_->text());
    if (refusal.isEmpty() && first_->text() != second_->text())
        refusal = QStringLiteral("两次输入的密码不一致，请重新输入。");
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        second_->clear();
        first_->setFocus();
        return;
    }
    password_ = first_->text();
    accept();
}

} // namespace kalvo::server
