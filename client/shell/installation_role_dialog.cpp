/*
 * Builds the form on which the operator picks one of four installation roles. Choices() pairs each
 * role with its texts; the constructor makes a radio button for each and files it in choices_
 * under its role, and chosen() searches that map for the checked button. The dialog stores nothing
 * itself, and chosen() reports the checked button after Cancel too, so a caller must look at the
 * dialog's result first.
 */
#include "client/shell/installation_role_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

struct Choice {
    InstallationRole role;
    QString caption;
    QString meaning;
};

const QList<Choice> &Choices()
{
    static const QList<Choice> choices = {
        {InstallationRole::SingleMachine, u"单机"_s, u"服务器在这台电脑上。"_s},
        {InstallationRole::NetworkClient, u"网络客户端"_s,
         u"服务器在另一台电脑上：下次启动时在“服务器地址设置”中填写它的地址和端口。"_s},
        {InstallationRole::HeadOffice, u"总部"_s,
         u"服务器在这台电脑上，“业务录入”中有与分店交换数据的“分店数据接口”。"_s},
        {InstallationRole::Branch, u"分店"_s, u"服务器在这台电脑上，“业务录入”中有与总部交换数据的“总部数据接口”。"_s},
    };
    return choices;
}

} // namespace

InstallationRoleDialog::InstallationRoleDialog(InstallationRole current, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"本机安装类型"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto *group = new QGroupBox(u"这台电脑上的客户端是"_s);
    auto *lines = new QVBoxLayout(group);
    // The group box becomes the parent of both widgets when its layout takes them. Sharing that
    // parent is what makes the radio buttons exclude one another.
    for (const Choice &choice : Choices()) {
        auto *button = new QRadioButton(choice.caption);
        button->setChecked(choice.role == current);
        auto *meaning = new QLabel(choice.meaning);
        meaning->setIndent(24);
        lines->addWidget(button);
        lines->addWidget(meaning);
        choices_.insert(choice.role, button);
    }
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(u"确定(&O)"_s, QDialogButtonBox::AcceptRole)->setObjectName(u"OkButton"_s);
    buttons->addButton(u"取消(&C)"_s, QDialogButtonBox::RejectRole)->setObjectName(u"CancelButton"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

InstallationRole InstallationRoleDialog::chosen() const
{
    for (auto it = choices_.cbegin(); it != choices_.cend(); ++it)
        if (it.value()->isChecked())
            return it.key();
    // Reached when no button is checked, as when the constructor got a role that Choices() does
    // not list.
    return InstallationRole::SingleMachine;
}

} // namespace kalvo::client
