/*
 * Lets the start go on when no set is waiting for a password, and otherwise asks once and stores
 * the answer. A cancelled dialog and a refused password both answer false; the refusal is shown
 * first.
 */
#include "server/window/first_password.h"

#include "platform/ui/prompter.h"
#include "server/accountset/account_sets.h"
#include "server/window/password_dialog.h"

using namespace Qt::StringLiterals;

namespace kalvo::server {

bool AskForTheFirstPassword(AccountSets &accountSets, QWidget *parent)
{
    const auto set = accountSets.enabledSetWithoutPassword();
    if (!set)
        return true;
    PasswordDialog dialog(u"帐套【%1】的超级用户还没有密码，设置之前谁也不能登录。"_s.arg(set->name), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (const QString refusal = accountSets.setSuperUserPassword(set->code, dialog.password()); !refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return false;
    }
    return true;
}

} // namespace kalvo::server
