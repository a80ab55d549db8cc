// What a retail customer being changed leads to: the customer's purchases
// and points in the query window, a new retail bill for the customer, the
// customer's case records, and a short message to the customer's mobile.

#include "client/masterdata/tfwbaseinfo.h"

#include "client/core/account_settings.h"
#include "client/masterdata/record_editor_rules.h"
#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/core/query_doors.h"
#include "client/shell/sms_modes.h"
#include "client/core/sms_sending.h"
#include "client/shell/window_door.h"
#include "common/replies.h"
#include "common/right_names.h"
#include "platform/ui/prompter.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {} // namespace

// The query window of `queryKind` preset to the customer's number and name.
void TFwbaseinfo::openCustomerQuery(const QString &queryKind)
{
    if (!context_.HasRight(kCustomerSalesQueryRight, true))
        return;
    Open<QueryForm>(context_,
                    {.kind = queryKind, .preset = entry_.record.text(u"number") + u':' + entry_.record.text(u"name")});
}

void TFwbaseinfo::SpeedButton5Click()
{
    openCustomerQuery(u"配镜记录查询"_s);
}

void TFwbaseinfo::SpeedButton7Click()
{
    openCustomerQuery(u"积分变化查询"_s);
}

void TFwbaseinfo::SpeedButton6Click()
{
    if (!context_.HasRight(kSalesBillEntryRight, true))
        return;
    Open<DocumentEditor>(context_, {.entryName = u"零售单录入"_s,
                                    .action = u"添加"_s,
                                    .presetValues = {u"customerid="_s + entry_.record.text(u"id")}});
}

void TFwbaseinfo::SpeedButton8Click()
{
    const TypedRecord &record = entry_.record;
    Open<RecordList>(
        context_,
        {.baseKind = u"客户病历录入"_s,
         .customerInfo = QStringList{record.text(u"id"), record.text(u"number"), record.text(u"name")}.join(u':')});
}

// The account stays on the server: a refusal it gives is shown as it comes.
void TFwbaseinfo::SpeedButton9Click()
{
    if (!context_.HasRight(kSmsRight, true))
        return;
    AccountSettings settings(context_.data());
    const QStringList answers = context_.ShowDialog(kSmsTextMode, {settings.smsText(kGeneralSmsText)});
    if (answers.isEmpty())
        return;
    if (settings.smsUser().isEmpty()) {
        ui::ShowMessage(reply::kNoSmsAccount);
        return;
    }
    const QString mobile = entry_.record.text(u"bp");
    if (!IsMobileNumber(mobile)) {
        ui::ShowMessage(u"客户的手机号码不正确。"_s);
        return;
    }
    const QString reply = context_.SendSms(mobile, answers.first());
    if (reply::IsSmsRefusal(reply)) {
        ui::ShowMessage(reply);
    } else if (reply.contains(u":ok"_s)) {
        settings.storeSmsText(kGeneralSmsText, answers.first());
        ui::ShowMessage(u"短信发送成功。"_s);
    } else {
        ui::ShowMessage(u"短信发送失败。"_s);
    }
}

} // namespace kalvo::client
