// "短信群发(&F)" of 往来客商查询 and 回访客户查询: one text to the mobile number
// of every listed partner, sent through the server, which holds the SMS
// account; the text is kept as the next one offered for the same purpose.

#include "client/query/actions/partner_actions.h"

#include "client/core/account_settings.h"
#include "client/query/actions/action_grid.h"
#include "client/query/query_context.h"
#include "client/query/query_kinds.h"
#include "client/query/query_view.h"
#include "client/query/result_grid.h"
#include "client/core/rights.h"
#include "client/shell/sms_modes.h"
#include "client/core/sms_sending.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// Sends `text` to the usable number under `mobileColumn` of the first
// `listed` rows, selecting each row in turn; the count sent, or none when a
// send ended the run (its message shown).
std::optional<int> SendToListed(QueryContext &context, QueryView &view, int mobileColumn, qsizetype listed,
                                const QString &text)
{
    int sent = 0;
    for (int row = 1; row <= listed; ++row) {
        view.setCurrentRow(row);
        const QString number = view.grid().cell(mobileColumn, row);
        if (!IsMobileNumber(number))
            continue;
        const QString failure = SmsSendFailure(SendSms(context.server(), number, text));
        if (!failure.isEmpty()) {
            ui::ShowMessage(failure);
            return std::nullopt;
        }
        ++sent;
    }
    return sent;
}

} // namespace

QString SmsKind(const QueryState &state)
{
    QString kind = QueryKindNamed(state.QueryKind).smsText;
    if (state.QueryPreset == u"查询今天生日的客户")
        kind = u"生日短信"_s;
    if (state.QueryPreset == u"查询今天需复查的客户")
        kind = u"复查短信"_s;
    return kind;
}

QString SmsSendFailure(const QString &reply)
{
    if (reply::IsSmsRefusal(reply))
        return reply;
    return reply.contains(u":ok") ? QString() : kNetworkFailure;
}

// The account's password stays on the server: without a user name nothing
// is sent, and a refusal of the server ends the run as it comes.
void SendBulkSms(QueryContext &context, QueryView &view)
{
    if (!context.HasRight(kSmsRight)) {
        ui::ShowMessage(reply::kNoRight);
        return;
    }
    const QList<qint64> listed = ListedIds(view.grid());
    if (listed.isEmpty())
        return;
    const std::optional<int> mobile = CaptionColumn(view.grid(), u"手机");
    if (!mobile) {
        ui::ShowMessage(u"请先在显示设置中选中手机项目。"_s);
        return;
    }
    AccountSettings settings(context.server());
    const QString kind = SmsKind(view.state());
    const QStringList answers = context.ShowDialog(kSmsTextMode, {settings.smsText(kind)});
    if (answers.isEmpty())
        return;
    if (settings.smsUser().isEmpty()) {
        ui::ShowMessage(reply::kNoSmsAccount);
        return;
    }
    const std::optional<int> sent = SendToListed(context, view, *mobile, listed.size(), answers.first());
    if (!sent)
        return;
    settings.storeSmsText(kind, answers.first());
    ui::ShowMessage(u"共成功发送%1条短信。"_s.arg(*sent));
}

} // namespace kalvo::client
