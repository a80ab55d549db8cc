#include "client/shell/reminder_commands.h"

#include "client/shell/client_context.h"
#include "client/shell/partner_reminders.h"
#include "client/shell/setting_sql.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

int BirthdayDaysAhead(ClientContext &context)
{
    const db::RowSet rows =
        context.data().open(DataSetProvider1, SettingRowSql(u"f_value"_s, u"启动配置"_s, kBirthdayDaysSetting));
    return rows.isEmpty() ? 0 : rows.first().text(0).toInt();
}

} // namespace

void OpenBirthdayReminder(ClientContext &context)
{
    const QString line = BirthdayCondition(context.login().WorkDate, BirthdayDaysAhead(context));
    context.OpenWindow(QueryCall(kPartnerQuery, kBirthdayPreset, line));
}

} // namespace kalvo::client
