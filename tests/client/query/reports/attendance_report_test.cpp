// 迟到早退查询: the checks of its conditions in their order, and the counts
// of two operators' sign-ins over a working week on a real server.

#include "client/query/reports/attendance_conditions.h"
#include "client/query/result_grid.h"
#include "client/query/window/tfquery.h"
#include "tests/client/query/reports/report_window_fixture.h"
#include "tests/client/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace attendance_report_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Monday to Friday, both ends counted: five working days without days off. The times are start and
// end of morning, afternoon and evening; the evening's two are filled in but not ticked.
client::AttendanceConditions Week()
{
    client::AttendanceConditions conditions{.from = u"2024-03-04"_s, .to = u"2024-03-08"_s, .daysOff = u"0"_s};
    conditions.times = {u"08:30:00"_s, u"12:00:00"_s, u"13:30:00"_s, u"17:30:00"_s, u"18:30:00"_s, u"21:30:00"_s};
    conditions.signIns = {true, true, true, true, false, false};
    return conditions;
}

// The first failing check refuses; days off leave at least one working day.
TEST(AttendanceConditions, TheFirstFailingCheckRefuses)
{
    const QString bad = u"条件输入不正确。"_s;
    // Some cases break two conditions at once to pin the order of the checks: the refusal expected
    // is that of the condition tested first. Of the 5 days, 4 days off leave 1 and pass, 5 leave
    // none and are refused.
    const struct {
        const char *name;
        std::function<void(client::AttendanceConditions &)> change;
        QString refusal;
        int days = 0;
    } cases[] = {
        {"the week", [](auto &) {}, {}, 5},
        {"one day", [](auto &c) { c.to = c.from; }, {}, 1},
        {"days off", [](auto &c) { c.daysOff = u"4"_s; }, {}, 1},
        {"no start",
         [](auto &c) {
             // The days off are missing too, but the start date is asked for first.
             c.from.clear();
             c.daysOff.clear();
         },
         u"请输入起始日期。"_s},
        {"no end", [](auto &c) { c.to.clear(); }, u"请输入终止日期。"_s},
        {"no days off",
         [](auto &c) {
             c.daysOff.clear();
             c.times[0].clear();
         },
         u"请输入休假天数。"_s},
        {"a ticked box without its time",
         [](auto &c) {
             // An empty ticked time is reported before "x" is rejected as a date.
             c.times[3].clear();
             c.from = u"x"_s;
         },
         u"请输入下午下班时间。"_s},
        {"an unticked box without its time", [](auto &c) { c.times[5].clear(); }, {}, 5},
        {"no date",
         [](auto &c) {
             // February 30 has the form of a date but does not exist; it is refused ahead of the
             // time without seconds.
             c.to = u"2024-02-30"_s;
             c.times[0] = u"8:30"_s;
         },
         bad},
        {"days off no number", [](auto &c) { c.daysOff = u"1.5"_s; }, bad},
        {"days off below 0", [](auto &c) { c.daysOff = u"-1"_s; }, bad},
        {"days off the whole period", [](auto &c) { c.daysOff = u"5"_s; }, bad},
        {"end before start", [](auto &c) { std::swap(c.from, c.to); }, bad},
        {"a one-digit hour", [](auto &c) { c.times[0] = u"8:30:00"_s; }, u"上午上班时间输入不正确。"_s},
        {"no seconds", [](auto &c) { c.times[2] = u"13:30"_s; }, u"下午上班时间输入不正确。"_s},
        {"an unticked time checked too", [](auto &c) { c.times[5] = u"21.30.00"_s; }, u"晚上下班时间输入不正确。"_s},
    };
    // Each case changes a fresh week, so no change reaches the next one.
    for (const auto &c : cases) {
        client::AttendanceConditions conditions = Week();
        c.change(conditions);
        const client::WorkingDays working = client::AttendanceWorkingDays(conditions);
        EXPECT_EQ(working.refusal, c.refusal) << c.name;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(working.days, c.days) << c.name;
        }
    }
}

} // namespace attendance_report_test

namespace kalvo::test {
namespace attendance_report_test {

using namespace Qt::StringLiterals;

class AttendanceReport : public ReportWindowFixture
{
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so this one must stop by
        // itself before it uses a connection.
        if (IsSkipped())
            return;
        auto books = accountSet();
        books->execute(u"INSERT INTO userinfo (id, number, name) VALUES (21, '0021', '王五'), (22, '0022', '赵六')"_s);
        // 王五 signs in on four of the five days; the 7th has no row and is his absence. The 5th
        // starts late, the 6th ends early, and the 8th has nothing around noon. 赵六 gets a single
        // row, on the 9th, so a count that ignored the end date would change his five absences.
        const struct {
            QString day;
            QStringList times;
        } signIns[] = {{u"04"_s, {u"08:20:00"_s, u"12:30:00"_s, u"17:40:00"_s}},
                       {u"05"_s, {u"08:40:00"_s, u"12:10:00"_s, u"17:35:00"_s}},
                       {u"06"_s, {u"08:10:00"_s, u"08:15:00"_s, u"12:05:00"_s, u"16:00:00"_s}},
                       {u"08"_s, {u"08:25:00"_s, u"17:45:00"_s}}};
        qint64 id = 0;
        for (const auto &day : signIns)
            for (const QString &time : day.times)
                books->execute(u"INSERT INTO timebook (id, rq, userid, qdtime) VALUES (?, ?, 21, ?)"_s,
                               {++id, u"2024-03-"_s + day.day, time});
        // Outside the period.
        books->execute(u"INSERT INTO timebook (id, rq, userid, qdtime) VALUES (?, '2024-03-09', 22, '08:00:00')"_s,
                       {++id});
        open(u"迟到早退查询"_s, u"2024-03-31"_s);
        set(u"起始日期"_s, u"2024-03-04"_s);
        set(u"终止日期"_s, u"2024-03-08"_s);
    }

    // The seven counts of each listed operator, by name.
    QMap<QString, QStringList> counts() const
    {
        QMap<QString, QStringList> found;
        const QStringList names = column(u"用户全名"_s);
        // The order of these captions is the order of the numbers in the expected lists.
        for (const QString &caption : {u"上午迟到次数"_s, u"上午早退次数"_s, u"下午迟到次数"_s, u"下午早退次数"_s,
                                       u"晚上迟到次数"_s, u"晚上早退次数"_s, u"缺勤次数"_s}) {
            const QStringList cells = column(caption);
            for (qsizetype row = 0; row < names.size(); ++row)
                found[names[row]] << cells.value(row);
        }
        return found;
    }
};

TEST_P(AttendanceReport, CountsTheDaysLateEarlyAndAbsent)
{
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(column(u"用户编号"_s), (QStringList{u"0021"_s, u"0022"_s})) << "超级用户 never listed";
    using Counts = QMap<QString, QStringList>;
    // 王五 is late on the 5th (08:40) and leaves early on the 6th (16:00). On the 8th nothing lies
    // between 08:25 and 17:45, which counts both as leaving early at noon and as returning late. A
    // day without any sign-in adds to the absences alone: 赵六 has 5 there and 0 elsewhere.
    EXPECT_EQ(counts(), (Counts{{u"王五"_s, {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}},
                                {u"赵六"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"5"_s}}}));
    EXPECT_EQ(window_->state().AttendanceDateFrom, u"2024-03-04"_s);
    EXPECT_EQ(window_->state().AttendanceDateTo, u"2024-03-08"_s);
    EXPECT_TRUE(window_->state().AbsenceCounts.contains(u"1=5"_s)) << "the lists hold 超级用户";

    set(u"休假天数"_s, u"1"_s);
    EXPECT_EQ(run(), QStringList());
    // One day off lowers the working days to 4, and with them only the absences: 1 becomes 0 and 5
    // becomes 4.
    EXPECT_EQ(counts(), (Counts{{u"王五"_s, {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}},
                                {u"赵六"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s}}}));
    EXPECT_EQ(remembered(u"休假天数"_s), u"1"_s);

    // Without a morning start the absence is not counted: every day is present.
    for (const QString &box : {u"上午上班签到"_s, u"上午下班签到"_s, u"下午上班签到"_s})
        set(box, u"false"_s);
    set(u"晚上上班签到"_s, u"true"_s);
    EXPECT_EQ(run(), QStringList());
    // A day without sign-ins now counts under both ticked boxes. 王五 has nothing from 17:30 on for
    // the 6th and 7th; less the day off, that is 1. 赵六 lacks all 5 days, less one: 4.
    EXPECT_EQ(counts(), (Counts{{u"王五"_s, {u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s, u"0"_s, u"0"_s}},
                                {u"赵六"_s, {u"0"_s, u"0"_s, u"0"_s, u"4"_s, u"4"_s, u"0"_s, u"0"_s}}}));

    for (const QString &box : {u"下午下班签到"_s, u"晚上上班签到"_s})
        set(box, u"false"_s);
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(counts(), (Counts{{u"王五"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
                                {u"赵六"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}}}))
        << "no box ticked";
}

// A refused run keeps the grid and the lists, and its values are remembered.
TEST_P(AttendanceReport, RefusedConditionsLeaveTheGrid)
{
    EXPECT_EQ(run(), QStringList());
    const QStringList absence = window_->state().AbsenceCounts;
    // The value in "before" is put back after each case, so that the next one is refused for its
    // own condition alone.
    const struct {
        QString caption;
        QString value;
        QString refusal;
        QString before;
    } cases[] = {{u"休假天数"_s, u"5"_s, u"条件输入不正确。"_s, u"0"_s},
                 {u"上午上班时间"_s, u"8:30:00"_s, u"上午上班时间输入不正确。"_s, u"08:30:00"_s}};
    for (const auto &c : cases) {
        set(c.caption, c.value);
        EXPECT_EQ(run(), QStringList{c.refusal});
        EXPECT_EQ(remembered(c.caption), c.value);
        EXPECT_EQ(column(u"缺勤次数"_s), (QStringList{u"1"_s, u"5"_s})) << c.refusal.toStdString();
        EXPECT_EQ(window_->state().AbsenceCounts, absence);
        set(c.caption, c.before);
    }
}

// The report in the query window itself, its dates typed into the panel.
TEST_P(AttendanceReport, RunsInTheQueryWindow)
{
    client::TFquery query(*main_, windows_, operations_, {u"迟到早退查询"_s});
    query.show();
    const QMap<QString, QString> dates{{u"起始日期"_s, u"2024-03-04"_s}, {u"终止日期"_s, u"2024-03-08"_s}};
    const QList<QWidget *> controls = query.findChild<QScrollArea *>(u"ScrollBox1"_s)->findChildren<QWidget *>();
    // Label and edit are matched by position: an edit listed directly after a label belongs to it.
    // The bound i + 1 keeps the look-ahead inside the list, also when it is empty.
    for (qsizetype i = 0; i + 1 < controls.size(); ++i) {
        auto *label = qobject_cast<QLabel *>(controls[i]);
        auto *edit = qobject_cast<QLineEdit *>(controls[i + 1]);
        if (label && edit && dates.contains(label->text()))
            edit->setText(dates.value(label->text()));
    }
    query.RunCommonTab();
    const client::ResultGrid &grid = query.grid();
    // The operators stand in rows 1 and 2, so the last check reads the absences of 赵六.
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"用户全名"_s), 1), u"王五"_s);
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"上午迟到次数"_s), 1), u"1"_s);
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"缺勤次数"_s), 2), u"5"_s);
    SaveScreenshot(query, u"report_attendance.png"_s);
}

// Runs each TEST_P above once per engine in kAllEngines; without it none of them would run.
INSTANTIATE_TEST_SUITE_P(Engines, AttendanceReport, testing::ValuesIn(kAllEngines), EngineTestName);

} // namespace attendance_report_test
} // namespace kalvo::test
