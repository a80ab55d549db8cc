#include "client/shell/startup_reminders.h"

#include "platform/db/row_set.h"

#include <QDate>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kStartUp = u"启动配置"_s;

QString Setting(const db::RowSet &settings, const QString &mkey, const QString &name)
{
    for (const db::Row &row : settings)
        if (row.text(u"mkey").compare(mkey, Qt::CaseInsensitive) == 0 &&
            row.text(u"name").compare(name, Qt::CaseInsensitive) == 0)
            return row.text(u"f_value");
    return {};
}

Reminder Query(const QString &right, const QString &kind, const QString &line, const QString &preset = {})
{
    WindowCall call{u"TFquery"_s, {{u"QueryKind"_s, kind}}};
    if (!preset.isEmpty())
        call.fields.append({u"QueryPreset"_s, preset});
    if (!line.isEmpty())
        call.fields.append({u"Memo1"_s, line});
    return {right, {}, call};
}

Reminder Click(const QString &right, const QString &item)
{
    return {right, item, {}};
}

} // namespace

QString ReminderSettingsSql()
{
    return u"select mkey, name, f_value from systemset where mkey in ('启动配置', '启动显示')"_s;
}

QList<Reminder> StartupReminders(const db::RowSet &settings, const QString &workDate)
{
    const QDate date = QDate::fromString(workDate, u"yyyy-MM-dd"_s);
    const QString d = workDate;
    const QString s = date.toString(u"yyyy-MM-dd"_s);
    const int days = Setting(settings, kStartUp, u"客户生日提前提醒天数"_s).toInt();
    const QString birthday = date.addDays(days).toString(u"MM-dd"_s);
    const QString partners = u"往来客商查询权限"_s;
    const QString balances = u"应收应付查询权限"_s;

    const QList<QPair<QString, Reminder>> all = {
        {u"是否显示库存上限报警"_s, Click(u"库存上限报警权限"_s, u"N96"_s)},
        {u"是否显示库存下限报警"_s, Click(u"库存下限报警权限"_s, u"N97"_s)},
        {u"是否显示超期应收应付款"_s,
         Query(balances, u"应收应付查询"_s,
               u"应收期限 [小于等于] '"_s + d + u"' [或者] 应付期限 [小于等于] '"_s + d + u"'"_s)},
        {u"是否显示超额应收应付款"_s,
         Query(balances, u"应收应付查询"_s, u"应收款 [大于] 应收上限 [或者] 应付款 [大于] 应付上限"_s)},
        {u"是否显示应收单据"_s, Query(balances, u"应收单据查询"_s, {}, u"查询当前应收单据"_s)},
        {u"是否显示今天过生日的客户"_s,
         Query(partners, u"往来客商查询"_s, u"生日 [包含] '"_s + birthday + u"'"_s, u"查询今天生日的客户"_s)},
        {u"是否显示需复查的客户"_s,
         Query(partners, u"往来客商查询"_s, u"是否复查 [等于] '是' [并且] 复查日期 [等于] '"_s + d + u"'"_s,
               u"查询今天需复查的客户"_s)},
        {u"是否显示需提醒的批发客户"_s,
         Query(partners, u"往来客商查询"_s, u"提醒日期 [等于] '"_s + s + u"' [并且] 类别 [包含] '/批发客户'"_s,
               u"查询需提醒的批发客户"_s)},
        {u"是否显示需提醒的供货商"_s,
         Query(partners, u"往来客商查询"_s, u"提醒日期 [等于] '"_s + s + u"' [并且] 类别 [包含] '/供货商'"_s,
               u"查询需提醒的供货商"_s)},
        {u"是否显示需回访的客户"_s, Click({}, u"N161"_s)},
    };
    QList<Reminder> on;
    for (const auto &[name, reminder] : all)
        if (Setting(settings, kStartUp, name) == QLatin1String("true"))
            on.append(reminder);
    if (Setting(settings, u"启动显示"_s, u"操作流程"_s) == QLatin1String("true"))
        on.append(Click({}, u"N138"_s));
    return on;
}

} // namespace kalvo::client
