#include "server/window/create_set_dialog.h"

#include "platform/ui/prompter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvo::server {

CreateSetDialog::CreateSetDialog(QWidget *parent)
    : QDialog(parent), name_(new QLineEdit), code_(new QLineEdit)
{
    setWindowTitle(QStringLiteral("创建帐套"));
    name_->setObjectName(QStringLiteral("edit1"));
    code_->setObjectName(QStringLiteral("edit2"));
    name_->setFixedWidth(200);
    code_->setFixedWidth(200);
    auto *group = new QGroupBox(QStringLiteral("请输入帐套名称和数据库名称"));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("帐套名称"), name_);
    form->addRow(QStringLiteral("数据库名称(不能使用中文)"), code_);
    auto *ok = new QPushButton(QStringLiteral("确定(&O)"));
    auto *cancel = new QPushButton(QStringLiteral("取消(&C)"));
    for (QPushButton *b : {ok, cancel}) {
        b->setFixedSize(65, 22);
        b->setAutoDefault(false);
    }
    connect(name_, &QLineEdit::returnPressed, code_, qOverload<>(&QWidget::setFocus));
    connect(code_, &QLineEdit::returnPressed, this, &CreateSetDialog::confirm);
    connect(ok, &QPushButton::clicked, this, &CreateSetDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void CreateSetDialog::confirm()
{
    if (name_->text().isEmpty()) {
        ui::ShowMessage(QStringLiteral("请输入帐套名称。"));
        return;
    }
    if (code_->text().isEmpty()) {
        ui::ShowMessage(QStringLiteral("请输入数据库名称。"));
        return;
    }
    answers_ = {name_->text(), code_->text()};
    accept();
}

} // namespace kalvo::server
