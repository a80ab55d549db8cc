#pragma once
// The account set's settings rows (`systemset`), read and written through the
// server's datasets: the one place of the client that names the table
// ("health"'s own rows are read on the local database, platform/db/settings_row.h).
// A row is found by its group `mkey` exactly and by its `name` without regard
// to case, the first in id order when there are several.

#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>

namespace kalvo::client {

class ClientDataSet;
class RemoteData;

inline const QString kNumberingGroup = QStringLiteral("自动编号配置");
inline const QString kGeneralSmsText = QStringLiteral("一般短信");
// The days ahead of the birthday reminder, a row of "启动配置".
inline const QString kBirthdayDaysSetting = QStringLiteral("客户生日提前提醒天数");

// The rows a read selects: `columns` as the select lists them, of `groups`
// (every row when none), only the row `name` of the one group when given,
// with "order by id" when `inIdOrder`.
struct SettingsRows {
    QString columns;
    QStringList groups;
    QString name;
    bool inIdOrder = false;
};

// "select <columns> from systemset [where mkey=… | where mkey in (…, …)]
// [and lower(name)=lower(…)] [order by id]".
QString SettingsSql(const SettingsRows &rows);
// Sends the changes staged in `rows` (opened on a SettingsSql) to the table.
void ApplySettingChanges(ClientDataSet &rows);

class AccountSettings
{
public:
    explicit AccountSettings(RemoteData &server) : server_(server) {}

    db::RowSet read(int provider, const SettingsRows &rows);

    // "其它配置" / "操作界面使用大字体" holds true; false without the row.
    bool largeFont();
    // "其它配置" / "金额小数位数": the decimals of money figures, 0 to 6;
    // kMoneyDecimals when the row is missing or holds anything else.
    int moneyDecimals();
    // The current number of a numbered kind, its row `counter` of
    // kNumberingGroup; 0 without the row or a whole number in it.
    qint64 numberingCounter(const QString &counter);
    // kBirthdayDaysSetting: 0 when missing or empty; a value that is not a
    // whole number throws db::SettingNotANumber.
    int birthdayDays();

    // "短信管理": the last text sent for a purpose ("一般短信", "回访短信" …),
    // empty when none is kept; keeping one edits its row or appends it (the
    // server gives the new row its id).
    QString smsText(const QString &kind);
    void storeSmsText(const QString &kind, const QString &text);
    // The SMS account's user name; empty when no account is registered. Its
    // password stays on the server.
    QString smsUser();

private:
    // `f_value` of the first row of `rows`, empty without one.
    QString firstValue(int provider, const SettingsRows &rows);

    RemoteData &server_;
};

} // namespace kalvo::client
