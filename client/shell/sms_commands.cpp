/*
 * Runs the two SMS commands: each offers a stored setting in a dialog, stops silently when that
 * gives no answers, and otherwise sends them on and shows the outcome.
 */
#include "client/shell/sms_commands.h"

#include "client/core/account_settings.h"
#include "client/shell/client_context.h"
#include "client/shell/sms_modes.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {

void ChangeSmsPassword(ClientContext &context)
{
    const QString user = AccountSettings(context.data()).smsUser();
    if (user.isEmpty()) {
        ui::ShowMessage(reply::kNoSmsAccount);
        return;
    }
    const QStringList answers = context.ShowDialog(kSmsPasswordMode, {user});
    if (answers.isEmpty())
        return;
    // The dialog's answers go on unchanged, so their order of user, old and new password is also
    // the order of the call's arguments.
    ui::ShowMessage(context.data().call(u"smspassword"_s, answers));
}

void SendGroupSms(ClientContext &context)
{
    AccountSettings settings(context.data());
    const QStringList answers = context.ShowDialog(kGroupSmsMode, {settings.smsText(kGeneralSmsText)});
    if (answers.isEmpty())
        return;
    const QString reply = context.SendSms(answers[0], answers[1]);
    // Refusals are tested first because their own text is shown; other replies without ":ok" get
    // the general failure message.
    if (reply::IsSmsRefusal(reply)) {
        ui::ShowMessage(reply);
        return;
    }
    if (!reply.contains(u":ok"_s)) {
        ui::ShowMessage(u"短信发送失败。"_s);
        return;
    }
    settings.storeSmsText(kGeneralSmsText, answers[1]);
    ui::ShowMessage(u"短信发送成功。"_s);
}

} // namespace kalvo::client
