// pypk_qdetail through the real protocol: surplus and loss drafts of at most
// 30 lines priced at the stock's unit cost cut to cents, their stores, and
// the document numbers they use: one per draft written, none for a draft
// that got no line.

#include "tests/server/generators/generators_fixture.h"

#include <numeric>

namespace stock_count_drafts_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

const QString kDone = "自动盘盈盘亏已完成，所生成的盘盈，盘亏单已放入业务草稿。";
const QString kCount = "SELECT goodsid, storeid, kcnumber, kcmoney, reallynumber FROM storegoods ORDER BY id;";

class StockCountDraftsTest : public test::GeneratorsTest
{
protected:
    void CountRow(qint64 goods, qint64 store, double stock, double value, double counted)
    {
        AddRow("storegoods", {{"goodsid", goods},
                              {"storeid", store},
                              {"kcnumber", stock},
                              {"kcmoney", value},
                              {"reallynumber", counted}});
    }
    QList<int> LineCounts(const QString &kind)
    {
        QList<int> counts;
        for (const qint64 id : Documents(kind))
            counts << Lines(id).size();
        return counts;
    }
};

struct PriceCase {
    double stock;
    double value;
    double counted;
    QString kind;
    double number;
    double price;
};

TEST_P(StockCountDraftsTest, LinesArePricedAtTheStocksUnitCostCutToCents)
{
    const qint64 noStockGoods = AddRow("goods", {{"class", "/镜架"}, {"jhprice", 7.5}});
    const QList<PriceCase> cases = {
        {3, 10, 5, "报溢单", 2, 3.33},                                  // 3.333…
        {3, 2, 5, "报溢单", 2, 0.66},                                   // 0.666… is cut, not rounded
        {1, 0.29, 2, "报溢单", 1, 0.29},                                // 0.29 is 0.28999… in binary
        {1, -0.29, 2, "报溢单", 1, -0.29}, {0, 0, 5, "报溢单", 5, 7.5}, // no stock: the last purchase price
        {5, 10, 3, "报损单", 2, 2},        {4, 4, 4, "", 0, 0},         // counted as booked: no line
    };
    for (qsizetype i = 0; i < cases.size(); ++i)
        CountRow(cases[i].stock == 0 ? noStockGoods : 100 + i, 1, cases[i].stock, cases[i].value, cases[i].counted);

    EXPECT_EQ(Call("pypk_qdetail", {kCount}), kDone);
    const db::RowSet surplus = Lines(Documents("报溢单").value(0)), loss = Lines(Documents("报损单").value(0));
    ASSERT_EQ(surplus.size(), 5);
    ASSERT_EQ(loss.size(), 1);
    for (qsizetype i = 0; i + 1 < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const db::Row line = i < surplus.size() ? surplus[i] : loss[i - surplus.size()];
        EXPECT_DOUBLE_EQ(line.number(u"number"), cases[i].number);
        EXPECT_DOUBLE_EQ(line.number(u"price"), cases[i].price);
        EXPECT_DOUBLE_EQ(line.number(u"je"), cases[i].price * cases[i].number);
    }
}

struct SectionCase {
    int surplusRows;
    int lossRows;
    QList<int> surplusDrafts; // lines per draft
    QList<int> lossDrafts;
};

TEST_P(StockCountDraftsTest, DraftsHoldThirtyLinesAndUseANumberEachWithoutGaps)
{
    // No difference gives no draft and takes no number; nor does the draft
    // begun after the 30th line, which gets no line.
    const QList<SectionCase> cases = {
        {0, 0, {}, {}}, {30, 0, {30}, {}}, {31, 0, {30, 1}, {}}, {0, 30, {}, {30}}, {2, 31, {2}, {30, 1}},
    };
    for (const SectionCase &c : cases) {
        SCOPED_TRACE(u"%1 surplus, %2 loss"_s.arg(c.surplusRows).arg(c.lossRows).toStdString());
        Execute("DELETE FROM storegoods");
        Execute("DELETE FROM maincheck");
        for (int i = 0; i < c.surplusRows; ++i)
            CountRow(1 + i, 1, 1, 1, 2);
        for (int i = 0; i < c.lossRows; ++i)
            CountRow(1000 + i, 1, 2, 2, 1);
        const qint64 counter = DocumentCounter();

        EXPECT_EQ(Call("pypk_qdetail", {kCount}), kDone);
        EXPECT_EQ(LineCounts("报溢单"), c.surplusDrafts);
        EXPECT_EQ(LineCounts("报损单"), c.lossDrafts);
        QList<qint64> numbers;
        for (const char *kind : {"报溢单", "报损单"})
            for (const qint64 id : Documents(kind))
                numbers << Header(id)[0].text(u"number").toLongLong();
        QList<qint64> continuous(numbers.size());
        std::iota(continuous.begin(), continuous.end(), counter + 1);
        EXPECT_EQ(numbers, continuous) << "the drafts' numbers follow the last one without a gap";
        EXPECT_EQ(DocumentCounter(), counter + numbers.size());
    }
}

TEST_P(StockCountDraftsTest, EachDraftNamesTheStoreOfTheRowItBeganAt)
{
    // A loss row first (store 5), 31 surplus rows (the 30th surplus line in store 6, the last row in store 7).
    CountRow(1, 5, 2, 2, 1);
    for (int i = 0; i < 31; ++i)
        CountRow(10 + i, i < 29 ? 5 : i == 29 ? 6 : 7, 1, 1, 2);
    const qint64 counter = DocumentCounter();

    EXPECT_EQ(Call("pypk_qdetail", {kCount}), kDone);
    const QList<qint64> surplus = Documents("报溢单"), loss = Documents("报损单");
    ASSERT_EQ(surplus.size(), 2);
    ASSERT_EQ(loss.size(), 1);
    EXPECT_EQ(Header(surplus[0])[0].integer(u"jhstoreid"), 5); // the first row's
    EXPECT_EQ(Header(surplus[1])[0].integer(u"jhstoreid"), 6); // the row whose line filled the first
    EXPECT_EQ(Header(loss[0])[0].integer(u"chstoreid"), 7);    // the last row's
    EXPECT_TRUE(Header(surplus[0])[0].isNull(u"chstoreid"));
    EXPECT_EQ(Header(surplus[0])[0].text(u"number").toLongLong(), counter + 1);
    EXPECT_EQ(Header(surplus[1])[0].text(u"number").toLongLong(), counter + 2);
    EXPECT_EQ(Header(loss[0])[0].text(u"number").toLongLong(), counter + 3);
}

TEST_P(StockCountDraftsTest, ACountWithoutItsColumnsWritesNothing)
{
    CountRow(1, 1, 1, 1, 2);
    EXPECT_EQ(Call("pypk_qdetail", {"SELECT goodsid, storeid, kcnumber FROM storegoods"}), "false");
    EXPECT_EQ(Count("maincheck"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, StockCountDraftsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace stock_count_drafts_test
