#include "client/shell/reminder_commands.h"

#include "client/shell/client_context.h"
#include "client/shell/partner_reminders.h"
#include "client/core/query_doors.h"
#include "client/core/setting_sql.h"
#include "client/shell/window_door.h"
#include "platform/db/settings_row.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

int BirthdayDaysAhead(ClientContext &context)
{
    const db::RowSet rows =
        context.data().open(DataSetProvider1, SettingRowSql(u"f_value"_s, u"启动配置"_s, kBirthdayDaysSetting));
    return int(db::SettingWholeNumber(kBirthdayDaysSetting, rows.isEmpty() ? QString() : rows.first().text(0)));
}

} // namespace

void OpenBirthdayReminder(ClientContext &context)
{
    const QString line = BirthdayCondition(context.login().WorkDate, BirthdayDaysAhead(context));
    Open<QueryForm>(context, {kPartnerQuery, kBirthdayPreset, line});
}

} // namespace kalvo::client
