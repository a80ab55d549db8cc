#include "client/shell/sms_commands.h"

#include "client/shell/sms_modes.h"
#include "client/shell/sms_texts.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"
#include "common/replies.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

void ChangeSmsPassword(TFmain &main)
{
    const QString user = ReadSmsUser(main.data());
    if (user.isEmpty()) {
        ui::ShowMessage(reply::kNoSmsAccount);
        return;
    }
    const QStringList answers = main.ShowDialog(kSmsPasswordMode, {user});
    if (answers.isEmpty())
        return;
    ui::ShowMessage(main.data().call(QStringLiteral("smspassword"), answers));
}

void SendGroupSms(TFmain &main)
{
    const QStringList answers = main.ShowDialog(kGroupSmsMode, {ReadSmsText(main.data(), kGeneralSmsText)});
    if (answers.isEmpty())
        return;
    const QString reply = main.SendSms(answers[0], answers[1]);
    if (reply::IsSmsRefusal(reply)) {
        ui::ShowMessage(reply);
        return;
    }
    if (!reply.contains(QStringLiteral(":ok"))) {
        ui::ShowMessage(QStringLiteral("短信发送失败。"));
        return;
    }
    StoreSmsText(main.data(), kGeneralSmsText, answers[1]);
    ui::ShowMessage(QStringLiteral("短信发送成功。"));
}

} // namespace kalvo::client
