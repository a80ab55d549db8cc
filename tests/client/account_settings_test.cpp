// The account set's settings as the client reads them through the server: the
// statements it sends, and of two rows of one name the one of the lowest id,
// whatever order the engine gives the rows in (PostgreSQL gives a table's rows
// in no set order, in practice as they were written).

#include "client/core/account_settings.h"
#include "client/core/client_dataset.h"
#include "client/exchange/exchange_settings.h"
#include "client/query/window_start.h"
#include "client/shell/date_range_settings.h"
#include "client/shell/guide_setting.h"
#include "client/shell/startup_reminders.h"
#include "common/replies.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <functional>
#include <gtest/gtest.h>

namespace account_settings_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Checks how the client asks for its settings and which row it believes. The first test compares
// the SQL built from a SettingsRows value, with no server involved. The others run once per
// database engine: the fixture logs in, twoRows plants two rows of one name with the higher id
// written first, and a reader of the client must answer the value of the lower id. The readers go
// through quite different client code, so small helpers turn each answer into the text stored in
// the table.
TEST(SettingsSql, EveryRowAGroupGroupsOrOneNameInIdOrderOrNot)
{
    // The positional fields are columns, groups, name and inIdOrder. No group means no where
    // clause, one group gives an equals sign, several give an in list. Names are compared in lower
    // case on both sides, groups as they are. A quote inside a value is doubled: O'Neil becomes
    // 'O''Neil'.
    const struct Case {
        client::SettingsRows rows;
        QString sql;
    } cases[] = {
        {{u"mkey,name,f_value"_s}, u"select mkey,name,f_value from systemset"_s},
        {{.columns = u"*"_s, .inIdOrder = true}, u"select * from systemset order by id"_s},
        {{u"id, name, f_value"_s, {u"日期录入"_s}}, u"select id, name, f_value from systemset where mkey='日期录入'"_s},
        {{u"mkey, name, f_value"_s, {u"启动配置"_s, u"启动显示"_s}},
         u"select mkey, name, f_value from systemset where mkey in ('启动配置', '启动显示')"_s},
        {{u"f_value"_s, {u"其它配置"_s}, u"金额小数位数"_s, true},
         u"select f_value from systemset where mkey='其它配置' and lower(name)=lower('金额小数位数') order by id"_s},
        {{u"f_value"_s, {u"O'Neil"_s}, u"it's"_s},
         u"select f_value from systemset where mkey='O''Neil' and lower(name)=lower('it''s')"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(client::SettingsSql(c.rows), c.sql);
}

class AccountSettingsTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The base class gets its engine in the constructor, which runs before SetUp can skip, so it
    // needs one that can be used here even when the parameter cannot.
    AccountSettingsTest() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        data_.connectToServer(u"127.0.0.1"_s, server_.port());
        // The readers send their statements over this login; no window is opened.
        ASSERT_EQ(data_.call(u"login"_s, {u"超级用户"_s, test::kTestPassword}), reply::kTrue);
    }

    // Leaves two rows `name` of `group`: `lowest` under the lower id but
    // written after `other`, so that rows read in written order meet `other` first.
    void twoRows(const QString &group, const QString &name, const QString &lowest, const QString &other)
    {
        const std::unique_ptr<db::Connection> set = accountSet();
        // Rows already there under this name go first, so that exactly the two below compete.
        set->execute(u"DELETE FROM systemset WHERE mkey = ? AND name = ?"_s, {group, name});
        // With a highest id of 40, `other` is written first as 42 and `lowest` second as 41.
        // Written the other way round, a reader that simply takes the first row would pass by
        // luck.
        const qint64 top = set->query(u"SELECT max(id) FROM systemset"_s).first().integer(0);
        const QString insert = u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, ?, ?, ?)"_s;
        set->execute(insert, {top + 2, group, name, other});
        set->execute(insert, {top + 1, group, name, lowest});
    }
};

// Settings are stored as the words true and false, so a reader's bool is turned back into the
// stored form.
QString FlagText(bool on)
{
    return on ? u"true"_s : u"false"_s;
}

// The rows `sql` selects, as the windows that keep them open them.
client::ClientDataSet OpenedRows(client::RemoteData &data, const QString &sql)
{
    // The data set is returned by value and lives until the end of the caller's expression, long
    // enough for its rows to be read there.
    client::ClientDataSet rows(data, client::DataSetProvider1);
    rows.open(sql);
    return rows;
}

// The reminder setting has no reader of its own, so it is judged by its effect: the settings are
// read, the reminders for a fixed day are built from them, and N161 is among them or not.
bool RemindsOfCallBacks(client::RemoteData &data)
{
    const db::RowSet settings =
        client::AccountSettings(data).read(client::DataSetProvider1, client::ReminderSettings());
    for (const client::Reminder &reminder : client::StartupReminders(settings, u"2026-12-14"_s))
        if (reminder.item == u"N161")
            return true;
    return false;
}

QString ExchangeValue(client::RemoteData &data, const QString &name)
{
    client::ExchangeSettings settings(data, u"导出公司数据"_s);
    // read() fetches the rows that value() looks in, so it comes first. A name not found gives an
    // empty text, which matches no expected value.
    settings.read();
    return settings.value(name).value_or(QString());
}

TEST_P(AccountSettingsTest, OfTwoRowsOfANameTheLowestIdCounts)
{
    using Read = std::function<QString(client::RemoteData &)>;
    // In each case the two values differ, so taking the wrong row shows. The query window setting
    // is worded as a negative: a stored false gives showZeroBalances true, and the reader negates
    // it to get back to false.
    const struct Case {
        const char *reader;
        QString group, name, lowest, other;
        Read read;
    } cases[] = {
        {"large font", u"其它配置"_s, u"操作界面使用大字体"_s, u"true"_s, u"false"_s,
         [](client::RemoteData &data) { return FlagText(client::AccountSettings(data).largeFont()); }},
        {"money decimals", u"其它配置"_s, u"金额小数位数"_s, u"4"_s, u"3"_s,
         [](client::RemoteData &data) { return QString::number(client::AccountSettings(data).moneyDecimals()); }},
        {"birthday lead", u"启动配置"_s, client::kBirthdayDaysSetting, u"5"_s, u"9"_s,
         [](client::RemoteData &data) { return QString::number(client::AccountSettings(data).birthdayDays()); }},
        {"SMS text", u"短信管理"_s, client::kGeneralSmsText, u"春节快乐"_s, u"元宵快乐"_s,
         [](client::RemoteData &data) { return client::AccountSettings(data).smsText(client::kGeneralSmsText); }},
        {"SMS user", u"短信管理"_s, u"用户名"_s, u"shop"_s, u"other"_s,
         [](client::RemoteData &data) { return client::AccountSettings(data).smsUser(); }},
        {"query window start", u"查询配置"_s, u"不显示应收应付为零的单据"_s, u"false"_s, u"true"_s,
         [](client::RemoteData &data) { return FlagText(!client::ReadQueryWindowSettings(data).showZeroBalances); }},
        {"start-up reminders", u"启动配置"_s, u"是否显示需回访的客户"_s, u"true"_s, u"false"_s,
         [](client::RemoteData &data) { return FlagText(RemindsOfCallBacks(data)); }},
        {"date range", u"日期录入"_s, u"起始日期"_s, u"2026-01-01"_s, u"2026-06-01"_s,
         [](client::RemoteData &data) {
             return client::ReadSavedDateRange(OpenedRows(data, client::DateRangeSql()).rows()).start;
         }},
        {"operation guide", u"启动显示"_s, u"操作流程"_s, u"true"_s, u"false"_s,
         [](client::RemoteData &data) {
             return FlagText(client::GuideShownAtStart(OpenedRows(data, client::GuideSettingSql())));
         }},
        {"exchange window", u"导出公司数据"_s, u"导出目录"_s, u"/lowest"_s, u"/other"_s,
         [](client::RemoteData &data) { return ExchangeValue(data, u"导出目录"_s); }},
    };
    // The rows are written over a separate connection after the login, and each reader is built
    // after that, so it has to fetch what the table holds now.
    for (const Case &c : cases) {
        twoRows(c.group, c.name, c.lowest, c.other);
        // The trace gives the reader's label, since the values alone do not tell which case
        // failed.
        EXPECT_EQ(c.read(data_), c.lowest) << c.reader;
    }
}

// Makes one instance of the test per engine, with the engine in its name.
INSTANTIATE_TEST_SUITE_P(Engines, AccountSettingsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace account_settings_test
