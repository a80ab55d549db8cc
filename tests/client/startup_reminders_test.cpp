// Which start-up reminders the account set's settings switch on, and the
// condition lines they open with.

#include "client/shell/startup_reminders.h"
#include "platform/db/row_set.h"

#include <gtest/gtest.h>

using namespace kalvo;

namespace {

db::RowSet Settings(const QList<QStringList> &rows)
{
    db::RowSet set({{QStringLiteral("mkey"), db::ColumnType::Text},
                    {QStringLiteral("name"), db::ColumnType::Text},
                    {QStringLiteral("f_value"), db::ColumnType::Text}});
    for (const QStringList &row : rows)
        set.append({row[0], row[1], row[2]});
    return set;
}

QString Condition(const client::Reminder &reminder)
{
    return reminder.query.field(u"Memo1");
}

TEST(StartupReminders, OnlyAnExactTrueSwitchesOnARowFoundWithoutRegardToCase)
{
    const auto on = client::StartupReminders(
        Settings({{QStringLiteral("启动配置"), QStringLiteral("是否显示库存上限报警"), QStringLiteral("TRUE")},
                  {QStringLiteral("启动配置"), QStringLiteral("是否显示库存下限报警"), QStringLiteral("true")},
                  {QStringLiteral("启动显示"), QStringLiteral("操作流程"), QStringLiteral("true")}}),
        QStringLiteral("2026-12-14"));
    ASSERT_EQ(on.size(), 2);
    EXPECT_EQ(on[0].item, QStringLiteral("N97"));
    EXPECT_EQ(on[0].right, QStringLiteral("库存下限报警权限"));
    EXPECT_EQ(on[1].item, QStringLiteral("N138"));
    EXPECT_TRUE(on[1].right.isEmpty());
}

TEST(StartupReminders, ConditionLinesCarryTheBusinessDate)
{
    struct Case {
        QString date;
        QString days; // empty: no row
        QString birthday;
    };
    for (const Case &c : QList<Case>{{QStringLiteral("2005-12-30"), QStringLiteral("3"), QStringLiteral("01-02")},
                                     {QStringLiteral("2006-03-05"), QString(), QStringLiteral("03-05")}}) {
        QList<QStringList> rows = {
            {QStringLiteral("启动配置"), QStringLiteral("是否显示超期应收应付款"), QStringLiteral("true")},
            {QStringLiteral("启动配置"), QStringLiteral("是否显示今天过生日的客户"), QStringLiteral("true")},
            {QStringLiteral("启动配置"), QStringLiteral("是否显示需提醒的供货商"), QStringLiteral("true")},
        };
        if (!c.days.isEmpty())
            rows.append({QStringLiteral("启动配置"), QStringLiteral("客户生日提前提醒天数"), c.days});
        const auto on = client::StartupReminders(Settings(rows), c.date);
        ASSERT_EQ(on.size(), 3);
        EXPECT_EQ(Condition(on[0]), QStringLiteral("(应收期限 [大于] '' [并且] 应收期限 [小于等于] '") + c.date +
                                        QStringLiteral("') [或者] (应付期限 [大于] '' [并且] 应付期限 [小于等于] '") +
                                        c.date + QStringLiteral("')"));
        EXPECT_EQ(on[0].query.field(u"QueryKind"), QStringLiteral("应收应付查询"));
        EXPECT_EQ(Condition(on[1]), QStringLiteral("生日 [包含] '-") + c.birthday +
                                        QStringLiteral("' [或者] 生日 [等于] '") + c.birthday + u'\'');
        EXPECT_EQ(on[1].query.field(u"QueryPreset"), QStringLiteral("查询今天生日的客户"));
        EXPECT_EQ(on[1].right, QStringLiteral("往来客商查询权限"));
        EXPECT_EQ(Condition(on[2]),
                  QStringLiteral("提醒日期 [等于] '") + c.date + QStringLiteral("' [并且] 类别 [包含] '/供货商'"));
    }
}

} // namespace
