// Which start-up reminders the account set's settings switch on, and the
// condition lines they open with.

#include "client/shell/startup_reminders.h"
#include "platform/db/row_set.h"
#include "tests/support/setting_refusal.h"

#include <gtest/gtest.h>

namespace startup_reminders_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

// Rows of settings go in, and the reminders that come out are checked for their menu item, the
// right they need and the condition their query opens with. No server or window takes part: the
// rows are built here with the three text columns mkey, name and f_value, so each inner list needs
// three strings. The reminders are compared by position, so their order is part of what is tested.
db::RowSet SettingRows(const QList<QStringList> &rows)
{
    db::RowSet set(
        {{u"mkey"_s, db::ColumnType::Text}, {u"name"_s, db::ColumnType::Text}, {u"f_value"_s, db::ColumnType::Text}});
    for (const QStringList &row : rows)
        set.append({row[0], row[1], row[2]});
    return set;
}

QString ReminderCondition(const client::Reminder &reminder)
{
    return reminder.query.field(u"Memo1");
}

TEST(StartupReminders, OnlyAnExactTrueSwitchesOnARowFoundWithoutRegardToCase)
{
    const auto on = client::StartupReminders(SettingRows({{u"启动配置"_s, u"是否显示库存上限报警"_s, u"TRUE"_s},
                                                          {u"启动配置"_s, u"是否显示库存下限报警"_s, u"true"_s},
                                                          {u"启动显示"_s, u"操作流程"_s, u"true"_s}}),
                                             u"2026-12-14"_s);
    // Three rows give two reminders, because "TRUE" in capitals does not switch one on.
    ASSERT_EQ(on.size(), 2);
    EXPECT_EQ(on[0].item, u"N97"_s);
    EXPECT_EQ(on[0].right, u"库存下限报警权限"_s);
    EXPECT_EQ(on[1].item, u"N138"_s);
    // The guide asks for no right, so it carries an empty one.
    EXPECT_TRUE(on[1].right.isEmpty());
}

TEST(StartupReminders, ConditionLinesCarryTheBusinessDate)
{
    struct Case {
        QString date;
        QString days; // empty: no row
        QString birthday;
    };
    // With a lead of 3 days 2005-12-30 becomes 01-02, over the end of the month and the year.
    // Without the row the lead is 0 and the date itself is used.
    for (const Case &c : QList<Case>{{u"2005-12-30"_s, u"3"_s, u"01-02"_s}, {u"2006-03-05"_s, QString(), u"03-05"_s}}) {
        QList<QStringList> rows = {
            {u"启动配置"_s, u"是否显示超期应收应付款"_s, u"true"_s},
            {u"启动配置"_s, u"是否显示今天过生日的客户"_s, u"true"_s},
            {u"启动配置"_s, u"是否显示需提醒的供货商"_s, u"true"_s},
        };
        if (!c.days.isEmpty())
            rows.append({u"启动配置"_s, u"客户生日提前提醒天数"_s, c.days});
        const auto on = client::StartupReminders(SettingRows(rows), c.date);
        ASSERT_EQ(on.size(), 3);
        // The comparison with '' leaves out customers without a due date, which would otherwise
        // sort before every date.
        EXPECT_EQ(ReminderCondition(on[0]), u"(应收期限 [大于] '' [并且] 应收期限 [小于等于] '"_s + c.date +
                                                u"') [或者] (应付期限 [大于] '' [并且] 应付期限 [小于等于] '"_s +
                                                c.date + u"')"_s);
        EXPECT_EQ(on[0].query.field(u"QueryKind"), u"应收应付查询"_s);
        // The part with the dash finds full dates such as 1980-01-02, the other a birthday kept
        // without its year.
        EXPECT_EQ(ReminderCondition(on[1]),
                  u"生日 [包含] '-"_s + c.birthday + u"' [或者] 生日 [等于] '"_s + c.birthday + u'\'');
        EXPECT_EQ(on[1].query.field(u"QueryPreset"), u"查询今天生日的客户"_s);
        EXPECT_EQ(on[1].right, u"往来客商查询权限"_s);
        EXPECT_EQ(ReminderCondition(on[2]), u"提醒日期 [等于] '"_s + c.date + u"' [并且] 类别 [包含] '/供货商'"_s);
    }
}

TEST(StartupReminders, AnEmptyBirthdayLeadIsNoneAndAWordIsRefusedOnlyWhenItsReminderIsOn)
{
    const QStringList lead = {u"启动配置"_s, u"客户生日提前提醒天数"_s, u""_s};
    const QStringList birthdays = {u"启动配置"_s, u"是否显示今天过生日的客户"_s, u"true"_s};
    const QStringList stock = {u"启动配置"_s, u"是否显示库存下限报警"_s, u"true"_s};
    // The row is there but empty, which gives the same lead of 0 as no row at all.
    const auto on = client::StartupReminders(SettingRows({birthdays, lead}), u"2006-03-05"_s);
    ASSERT_EQ(on.size(), 1);
    EXPECT_EQ(ReminderCondition(on[0]), u"生日 [包含] '-03-05' [或者] 生日 [等于] '03-05'"_s);

    QStringList word = lead;
    word[2] = u"三天"_s;
    // The word would be refused if it were read, but the birthday reminder is off, so the stock
    // reminder still comes.
    EXPECT_EQ(client::StartupReminders(SettingRows({stock, word}), u"2006-03-05"_s).size(), 1)
        << "the lead is not read";
    // With the birthday reminder on the lead is needed, and the refusal names both the setting and
    // its value.
    EXPECT_EQ(test::SettingRefusal([&] {
                  client::StartupReminders(SettingRows({stock, birthdays, word}), u"2006-03-05"_s);
              }),
              u"系统配置中“客户生日提前提醒天数”的值“三天”不是整数，请在系统配置中改正。"_s);
}

} // namespace startup_reminders_test
