// 平均可销天数查询 on a real server: the daily sales of a two-day period and
// the days each goods' stock lasts, a stock without quantity, the bounds,
// the refusals, the order of the "排序" row and a hidden column.

#include "client/query/readset_rows.h"
#include "tests/client/query/reports/report_window_fixture.h"

#include <gtest/gtest.h>

namespace kalvo::test {
namespace days_of_sale_report_test {

using namespace Qt::StringLiterals;

class DaysOfSaleReport : public ReportWindowFixture
{
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        if (IsSkipped())
            return;
        set_ = accountSet();
        set_->execute(u"INSERT INTO store (id, name) VALUES (1, '甲店'), (2, '乙店')"_s);
        const struct {
            int id;
            double stock; // NaN: no stock row
            double sold;  // on 2024-03-05 in 甲店
        } goods[] = {{1, 10, 4}, {2, 10, 3}, {3, 0, 2}, {4, 8, 0}, {5, -3, 4}, {6, std::nan(""), 5}};
        for (const auto &g : goods) {
            set_->execute(u"INSERT INTO goods (id, number, name) VALUES (?, ?, ?)"_s,
                          {g.id, u"G%1"_s.arg(g.id), u"货%1"_s.arg(g.id)});
            if (!std::isnan(g.stock))
                set_->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber) VALUES (?, 1, ?, ?)"_s,
                              {g.id, g.id, g.stock});
            if (g.sold != 0)
                sale(g.id, u"零售单"_s, u"2024-03-05"_s, 1, g.sold);
        }
        sale(4, u"零售单"_s, u"2024-03-07"_s, 1, 2); // after the period
        sale(4, u"批发单"_s, u"2024-03-06"_s, 2, 2); // another store
        open(u"平均可销天数查询"_s, u"2024-03-31"_s);
        set(u"起始日期"_s, u"2024-03-05"_s);
        set(u"终止日期"_s, u"2024-03-06"_s);
        set(u"分店仓库"_s, u"甲店"_s);
    }

    // An audited sale of `quantity` of `goods` out of `store`.
    void sale(int goods, const QString &kind, const QString &date, int store, double quantity)
    {
        ++document_;
        set_->execute(u"INSERT INTO maincheck (id, number, djtype, rq, chstoreid, ifcheck, ifrollback) "
                      u"VALUES (?, ?, ?, ?, ?, 'true', 'false')"_s,
                      {document_, u"D%1"_s.arg(document_), kind, date, store});
        set_->execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number) VALUES (?, ?, ?, ?)"_s,
                      {document_, document_, goods, quantity});
    }

    std::unique_ptr<db::Connection> set_;
    int document_ = 0;
};

TEST_P(DaysOfSaleReport, EstimatesTheDaysTheStockLasts)
{
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(column(u"商品编号"_s), (QStringList{u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s, u"G5"_s}))
        << "goods without stock are not listed";
    EXPECT_EQ(column(u"库存数量"_s), (QStringList{u"10"_s, u"10"_s, u"0"_s, u"8"_s, u"-3"_s}));
    EXPECT_EQ(column(u"日均销量"_s), (QStringList{u"2"_s, u"1.5"_s, u"1"_s, u"0"_s, u"2"_s}));
    EXPECT_EQ(column(u"平均可销天数"_s), (QStringList{u"5"_s, u"7"_s, u"0"_s, u"365"_s, u"-1"_s}));

    const struct {
        QString atLeast;
        QString atMost;
        QStringList days;
    } bounds[] = {{u"6"_s, {}, {u"7"_s, u"365"_s}},
                  {{}, u"6"_s, {u"5"_s, u"0"_s, u"-1"_s}},
                  {u"400"_s, {}, {u"365"_s}},
                  {u"1"_s, u"400"_s, {u"5"_s, u"7"_s, u"365"_s}}};
    for (const auto &b : bounds) {
        set(u"平均可销天数大于等于"_s, b.atLeast);
        set(u"平均可销天数小于等于"_s, b.atMost);
        EXPECT_EQ(run(), QStringList());
        EXPECT_EQ(column(u"平均可销天数"_s), b.days) << b.atLeast.toStdString() << ".." << b.atMost.toStdString();
    }
}

// A stock row without a quantity counts as a stock of 0, also to the order.
TEST_P(DaysOfSaleReport, AStockWithoutQuantityIsNone)
{
    set_->execute(u"INSERT INTO goods (id, number, name) VALUES (7, 'G7', '货7')"_s);
    set_->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber) VALUES (7, 1, 7, NULL)"_s);
    client::StoreSortClause(data_.Dbsetdata(), u"平均可销天数查询"_s, u"order by kcnumber,goodsid"_s);
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(column(u"商品编号"_s), (QStringList{u"G5"_s, u"G3"_s, u"G7"_s, u"G4"_s, u"G1"_s, u"G2"_s}));
    EXPECT_EQ(column(u"库存数量"_s), (QStringList{u"-3"_s, u"0"_s, u"0"_s, u"8"_s, u"10"_s, u"10"_s}));
    EXPECT_EQ(column(u"平均可销天数"_s), (QStringList{u"-1"_s, u"0"_s, u"0"_s, u"365"_s, u"5"_s, u"7"_s}));
}

// Refusals keep the grid; the remembered values are stored first.
TEST_P(DaysOfSaleReport, RefusesBoundsAndAReversedPeriod)
{
    EXPECT_EQ(run(), QStringList());
    set(u"平均可销天数大于等于"_s, u"5天"_s);
    EXPECT_EQ(run(), QStringList{u"请输入整数。"_s});
    EXPECT_EQ(remembered(u"平均可销天数大于等于"_s), u"5天"_s);
    set(u"平均可销天数大于等于"_s, QString());
    set(u"起始日期"_s, u"2024-03-07"_s);
    EXPECT_EQ(run(), QStringList{u"起始日期不能大于终止日期。"_s});
    EXPECT_EQ(column(u"平均可销天数"_s).size(), 5) << "the grid unchanged";
}

// Without a start date the period counts from the first accounting month
// (the lowest id) and no start limits the sales; without a store the sales
// of every store count.
TEST_P(DaysOfSaleReport, EmptyConditionsReadEverything)
{
    set_->execute(
        u"INSERT INTO monthtable (id, yf, qsdate) VALUES (2, '本月', '2024-03-05'), (1, '2024-02', '2024-02-25')"_s);
    sale(4, u"零售单"_s, u"2024-02-01"_s, 1, 1.5);
    set(u"起始日期"_s, QString());
    set(u"分店仓库"_s, QString());
    EXPECT_EQ(run(), QStringList());
    // 2024-02-25 … 2024-03-06: 11 days; goods 4 sold 1.5 + 2 in 乙店: 8 / (3.5 / 11) = 25.1.
    EXPECT_EQ(column(u"日均销量"_s).value(3), u"0.31"_s);
    EXPECT_EQ(column(u"平均可销天数"_s).value(3), u"26"_s);
}

// The "排序" row orders the rows; a hidden column moves no field.
TEST_P(DaysOfSaleReport, OrderAndHiddenColumns)
{
    client::StoreSortClause(data_.Dbsetdata(), u"平均可销天数查询"_s, u"order by kxdays desc"_s);
    data_.Dbsetdata().execute(
        u"UPDATE readset SET ifr = 'false' WHERE rname = '平均可销天数查询' AND cfname = '商品编号'"_s);
    EXPECT_EQ(run(), QStringList());
    EXPECT_EQ(column(u"商品全名"_s), (QStringList{u"货4"_s, u"货2"_s, u"货1"_s, u"货3"_s, u"货5"_s}));
    EXPECT_EQ(column(u"平均可销天数"_s), (QStringList{u"365"_s, u"7"_s, u"5"_s, u"0"_s, u"-1"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DaysOfSaleReport, testing::ValuesIn(kAllEngines), EngineTestName);

} // namespace days_of_sale_report_test
} // namespace kalvo::test
