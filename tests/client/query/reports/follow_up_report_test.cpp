// 回访客户查询 on a real server: the customers flagged for a call whose last
// purchase lies exactly one of the intervals before the business date, and
// the further conditions (an empty one filters nothing, a look-up that finds
// no row lists nobody).

#include "tests/client/query/reports/report_window_fixture.h"

#include <gtest/gtest.h>

namespace kalvo::test {
namespace follow_up_report_test {

using namespace Qt::StringLiterals;

class FollowUpReport : public ReportWindowFixture
{
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        if (IsSkipped())
            return;
        auto books = accountSet();
        const struct {
            int id;
            QString name;
            QString bp; // empty: none
            QString pjrq;
            QString ifhf;
        } customers[] = {{1, u"甲"_s, u"13800000001"_s, u"2024-03-24"_s, u"是"_s},
                         {2, u"乙"_s, {}, u"2024-03-01"_s, u"是"_s},
                         {3, u"丙"_s, u"13800000003"_s, u"2024-03-25"_s, u"是"_s},
                         {4, u"丁"_s, u"13800000004"_s, u"2024-03-24"_s, u"否"_s}};
        for (const auto &c : customers)
            books->execute(
                u"INSERT INTO customer (id, number, name, class, bp, pjrq, ifhf) VALUES (?, ?, ?, '/零售客户', ?, ?, ?)"_s,
                {c.id, u"K%1"_s.arg(c.id), c.name, c.bp.isEmpty() ? QVariant() : QVariant(c.bp), c.pjrq, c.ifhf});
        open(u"回访客户查询"_s, u"2024-03-31"_s);
    }
};

TEST_P(FollowUpReport, ListsTheCustomersDueOnTheBusinessDate)
{
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(column(u"客户全名"_s), (QStringList{u"甲"_s, u"乙"_s}));
    EXPECT_EQ(column(u"手机"_s), (QStringList{u"13800000001"_s, QString()}));
    EXPECT_EQ(column(u"购买日期"_s), (QStringList{u"2024-03-24"_s, u"2024-03-01"_s}));

    set(u"第一次回访间隔(天)"_s, u"6"_s);
    set(u"第二次回访间隔(天)"_s, QString());
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(column(u"客户全名"_s), QStringList{u"丙"_s});
    EXPECT_EQ(remembered(u"第二次回访间隔(天)"_s), QString()) << "an empty value clears the remembered one";

    set(u"第一次回访间隔(天)"_s, u"7天"_s);
    EXPECT_EQ(run(), QStringList{u"回访间隔应为整数。"_s});
    EXPECT_EQ(column(u"客户全名"_s), QStringList{u"丙"_s}) << "the grid unchanged";
    EXPECT_EQ(remembered(u"第一次回访间隔(天)"_s), u"7天"_s);
}

TEST_P(FollowUpReport, FurtherConditionsFilter)
{
    // A look-up row: the typed number names the customer whose id is compared.
    data_.Dbsetdata().execute(
        u"INSERT INTO readset (rname, setname, etname, efname, cfname, ord, ifr, wobject) "
        u"VALUES ('回访客户查询', '查询条件', 'customer', 'number,id,id', '客户编号', 8, 'true', 'edit')"_s);
    const struct {
        QString caption;
        QString value;
        QStringList names;
    } cases[] = {
        {u"手机"_s, QString(), {u"甲"_s, u"乙"_s}}, // no mobile number is no reason to leave 乙 out
        {u"手机"_s, u"0001"_s, {u"甲"_s}},          {u"客户全名"_s, u"乙"_s, {u"乙"_s}},
        {u"客户编号"_s, u"K2"_s, {u"乙"_s}},        {u"客户编号"_s, u"K9"_s, {}},
    };
    for (const auto &c : cases) {
        set(u"手机"_s, QString());
        set(u"客户全名"_s, QString());
        window_->conditions[8] = QString();
        if (c.caption == u"客户编号"_s)
            window_->conditions[8] = c.value;
        else
            set(c.caption, c.value);
        EXPECT_EQ(run(), QStringList());
        EXPECT_EQ(column(u"客户全名"_s), c.names) << c.caption.toStdString() << " " << c.value.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FollowUpReport, testing::ValuesIn(kAllEngines), EngineTestName);

} // namespace follow_up_report_test
} // namespace kalvo::test
