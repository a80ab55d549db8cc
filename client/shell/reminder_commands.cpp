#include "client/shell/reminder_commands.h"

#include "client/shell/partner_reminders.h"
#include "client/shell/setting_sql.h"
#include "client/shell/tdata.h"
#include "client/shell/tfmain.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

int BirthdayDaysAhead(TFmain &main)
{
    const db::RowSet rows =
        main.data().open(DataSetProvider1, SettingRowSql(u"f_value"_s, u"启动配置"_s, kBirthdayDaysSetting));
    return rows.isEmpty() ? 0 : rows.first().text(0).toInt();
}

} // namespace

void OpenBirthdayReminder(TFmain &main)
{
    const QString line = BirthdayCondition(main.login().WorkDate, BirthdayDaysAhead(main));
    main.OpenWindow(QueryCall(kPartnerQuery, kBirthdayPreset, line));
}

} // namespace kalvo::client
