/*
 * Asks for two texts and keeps them until the caller fetches them. Return in the first field moves
 * to the second; Return there or the OK button runs confirm, which accepts only when both are
 * filled. The answers are set just before accepting, so they stay empty after a cancel.
 */
#include "server/window/create_set_dialog.h"

#include "platform/ui/prompter.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::server {

// The fields start without a parent; the layouts pass them to the group box and that to the
// dialog, which deletes them.
CreateSetDialog::CreateSetDialog(QWidget *parent) : QDialog(parent), name_(new QLineEdit), code_(new QLineEdit)
{
    setWindowTitle(u"创建帐套"_s);
    name_->setObjectName(u"edit1"_s);
    code_->setObjectName(u"edit2"_s);
    name_->setFixedWidth(200);
    code_->setFixedWidth(200);
    auto *group = new QGroupBox(u"请输入帐套名称和数据库名称"_s);
    auto *form = new QFormLayout(group);
    form->addRow(u"帐套名称"_s, name_);
    form->addRow(u"数据库名称(不能使用中文)"_s, code_);
    auto *ok = new QPushButton(u"确定(&O)"_s);
    auto *cancel = new QPushButton(u"取消(&C)"_s);
    for (QPushButton *b : {ok, cancel}) {
        b->setFixedSize(65, 22);
        // Otherwise Return in the name field would also press a button, instead of just moving on.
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
        ui::ShowMessage(u"请输入帐套名称。"_s);
        return;
    }
    if (code_->text().isEmpty()) {
        ui::ShowMessage(u"请输入数据库名称。"_s);
        return;
    }
    answers_ = {name_->text(), code_->text()};
    accept();
}

} // namespace kalvo::server
