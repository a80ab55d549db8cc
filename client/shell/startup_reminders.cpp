/*
 * Turns the settings rows of the account set into the list of reminders to run. ReminderSettings
 * names the row groups to fetch, and StartupReminders expects those rows. It pairs each setting
 * name with a ready reminder, keeps the ones switched on in the order of that table, and puts the
 * guide's menu click last.
 */
#include "client/shell/startup_reminders.h"

#include "client/shell/partner_reminders.h"
#include "client/core/query_doors.h"
#include "client/core/setting_rows.h"
#include "common/right_names.h"
#include "platform/db/row_set.h"
#include "platform/db/settings_row.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kStartUp = u"启动配置"_s;
const QString kGuideGroup = u"启动显示"_s;

Reminder Query(const QString &right, const QString &kind, const QString &line, const QString &preset = {})
{
    // The call takes the preset before the condition line, the reverse of the parameters above.
    return {right, {}, QueryForm::callOf({kind, preset, line})};
}

Reminder Click(const QString &right, const QString &item)
{
    return {right, item, {}};
}

} // namespace

SettingsRows ReminderSettings()
{
    return {.columns = u"mkey, name, f_value"_s, .groups = {kStartUp, kGuideGroup}, .inIdOrder = true};
}

QList<Reminder> StartupReminders(const db::RowSet &settings, const QString &workDate)
{
    // The name is used twice, for reading the lead and in the table below, so both tests look at
    // the same row.
    const QString birthdays = u"是否显示今天过生日的客户"_s;
    // The lead is read for its reminder only: a wrong lead stops no other reminder.
    const int days =
        SettingText(settings, kStartUp, birthdays) == u"true"
            ? int(db::SettingWholeNumber(kBirthdayDaysSetting, SettingText(settings, kStartUp, kBirthdayDaysSetting)))
            : 0;
    const QString &partners = kPartnerQueryRight;
    const QString &balances = kBalanceQueryRight;
    const QString balancesQuery = u"应收应付查询"_s;

    // Conditions are built for reminders that are off as well. With birthdays off, days is 0 and
    // goes into a condition that the loop then drops.
    const QList<QPair<QString, Reminder>> all = {
        {u"是否显示库存上限报警"_s, Click(u"库存上限报警权限"_s, u"N96"_s)},
        {u"是否显示库存下限报警"_s, Click(kStockMinimumRight, u"N97"_s)},
        {u"是否显示超期应收应付款"_s, Query(balances, balancesQuery, OverdueCondition(workDate))},
        {u"是否显示超额应收应付款"_s, Query(balances, balancesQuery, OverLimitCondition())},
        {u"是否显示应收单据"_s, Query(balances, u"应收单据查询"_s, {}, u"查询当前应收单据"_s)},
        {birthdays, Query(partners, kPartnerQuery, BirthdayCondition(workDate, days), kBirthdayPreset)},
        {u"是否显示需复查的客户"_s,
         Query(partners, kPartnerQuery, ReexaminationCondition(workDate), kReexaminationPreset)},
        {u"是否显示需提醒的批发客户"_s,
         Query(partners, kPartnerQuery, ReminderDateCondition(workDate, u"批发客户"_s), kWholesaleReminderPreset)},
        {u"是否显示需提醒的供货商"_s,
         Query(partners, kPartnerQuery, ReminderDateCondition(workDate, u"供货商"_s), kSupplierReminderPreset)},
        {u"是否显示需回访的客户"_s, Click({}, u"N161"_s)},
    };
    QList<Reminder> on;
    for (const auto &[name, reminder] : all)
        if (SettingText(settings, kStartUp, name) == u"true")
            on.append(reminder);
    // This switch lives in the other settings group, so the loop over kStartUp cannot cover it.
    if (SettingText(settings, kGuideGroup, u"操作流程"_s) == u"true")
        on.append(Click({}, u"N138"_s));
    return on;
}

} // namespace kalvo::client
