/*
 * Turns a description of settings rows into one select on `systemset` and converts the text found
 * in `f_value` to the type the caller needs. The typed getters go through firstValue, read and
 * SettingsSql, so a missing row reaches each of them as an empty text. No value is kept here: a
 * later call asks `server_` again. Writing stages its change in a ClientDataSet opened on the same
 * select as the reading, so both meet the same row.
 */
#include "client/core/account_settings.h"

#include "client/core/client_dataset.h"
#include "client/core/sql_text.h"
#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/db/settings_row.h"

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kTable = u"systemset"_s;
const QString kOtherGroup = u"其它配置"_s;
const QString kSmsGroup = u"短信管理"_s;
constexpr int kMostMoneyDecimals = 6;

// Needs at least one group, which SettingsSql checks. Groups A and B give " where mkey in (A, B)",
// each as SqlText writes it.
QString GroupCondition(const QStringList &groups)
{
    if (groups.size() == 1)
        return u" where mkey="_s + SqlText(groups.first());
    QStringList texts;
    for (const QString &group : groups)
        texts << SqlText(group);
    return u" where mkey in ("_s + texts.join(u", "_s) + u')';
}

// The one row `name` of `group`, the first in id order.
SettingsRows FirstRow(const QString &group, const QString &name)
{
    return {u"f_value"_s, {group}, name, true};
}

// The row `name` of "短信管理", the first in id order, with the id that
// storeSmsText edits it by.
SettingsRows SmsRow(const QString &name)
{
    return {u"id, name, f_value"_s, {kSmsGroup}, name, true};
}

} // namespace

QString SettingsSql(const SettingsRows &rows)
{
    QString sql = u"select "_s + rows.columns + u" from "_s + kTable;
    if (!rows.groups.isEmpty())
        sql += GroupCondition(rows.groups);
    // This condition starts with "and", so a name makes valid SQL only together with a group.
    if (!rows.name.isEmpty())
        sql += u" and lower(name)=lower("_s + SqlText(rows.name) + u')';
    if (rows.inIdOrder)
        sql += u" order by id"_s;
    return sql;
}

void ApplySettingChanges(ClientDataSet &rows)
{
    rows.applyUpdates(kTable);
}

db::RowSet AccountSettings::read(int provider, const SettingsRows &rows)
{
    return server_.open(provider, SettingsSql(rows));
}

// `columns` of `rows` must include f_value, the one column read here.
QString AccountSettings::firstValue(int provider, const SettingsRows &rows)
{
    const db::RowSet found = read(provider, rows);
    return found.isEmpty() ? QString() : found.first().text(u"f_value");
}

bool AccountSettings::largeFont()
{
    return db::IsTrueFlag(firstValue(DataSetProvider2, FirstRow(kOtherGroup, u"操作界面使用大字体"_s)));
}

int AccountSettings::moneyDecimals()
{
    bool number = false;
    const int decimals =
        firstValue(DataSetProvider1, FirstRow(kOtherGroup, u"金额小数位数"_s)).trimmed().toInt(&number);
    // " 4 " gives 4 after trimming, while "7", "-1", "2.5" and an empty text give kMoneyDecimals.
    return number && decimals >= 0 && decimals <= kMostMoneyDecimals ? decimals : kMoneyDecimals;
}

qint64 AccountSettings::numberingCounter(const QString &counter)
{
    return ParseWireInteger(firstValue(DataSetProvider1, FirstRow(kNumberingGroup, counter))).value_or(0);
}

int AccountSettings::birthdayDays()
{
    const QString value = firstValue(DataSetProvider1, FirstRow(u"启动配置"_s, kBirthdayDaysSetting));
    return int(db::SettingWholeNumber(kBirthdayDaysSetting, value));
}

QString AccountSettings::smsText(const QString &kind)
{
    return firstValue(DataSetProvider1, SmsRow(kind));
}

void AccountSettings::storeSmsText(const QString &kind, const QString &text)
{
    ClientDataSet rows(server_, DataSetProvider1);
    // The select smsText uses, so row 0 is the row it reads back. It also lists `id`, the key by
    // which applyUpdates finds the edited row.
    rows.open(SettingsSql(SmsRow(kind)));
    if (rows.rows().isEmpty())
        rows.append({{u"id"_s, 0}, {u"mkey"_s, kSmsGroup}, {u"name"_s, kind}, {u"f_value"_s, text}});
    else
        rows.edit(0, u"f_value"_s, text);
    ApplySettingChanges(rows);
}

QString AccountSettings::smsUser()
{
    return firstValue(DataSetProvider1, SmsRow(u"用户名"_s));
}

} // namespace kalvo::client
