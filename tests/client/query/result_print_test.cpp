// What the query window's print writes into the kind's layout and into
// printtemp, on a logged-in client: the conditions above the table, the
// totals below it, the grid's columns (found by caption, or by field in the
// cross-tabs) and rows, and the user's choices kept from one print to the next.

#include "client/print/print_table.h"
#include "client/query/detail/detail_print.h"
#include "client/query/eyewear_grids.h"
#include "client/query/print/result_print.h"
#include "client/query/query_kinds.h"
#include "client/query/query_state.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/query/query_print_fixture.h"
#include "tests/client/query/result_layout.h"

#include <gtest/gtest.h>

namespace result_print_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

const QString kPurchases = u"进货查询"_s;
// ResultPrintName() cuts the last two characters of 进货查询 and adds 打印. PrintNames below checks that
// rule, so this constant has to change together with kPurchases.
const QString kResultLayout = u"进货打印"_s;

// Tests print through a fake window and then look in two places: what the window recorded of the
// print (printedColumns_, printedRows_) and what stayed in the stored layout, read back with
// rows().
class ResultPrintTest : public test::QueryPrintFixture
{
protected:
    void SetUp() override
    {
        QueryPrintFixture::SetUp();
        // A layout outlives the print that wrote it. Dropping it here lets a test's first print
        // start without remembered choices; tests that read another kind's layout call forget()
        // for it themselves.
        forget(kResultLayout);
    }

    std::unique_ptr<test::FakeQueryWindow> window(const QString &kind = kPurchases)
    {
        return std::make_unique<test::FakeQueryWindow>(data_, main_->login(), kind);
    }

    void setCondition(const QString &caption, const QString &content)
    {
        health().execute(u"UPDATE readset SET content = ? WHERE rname = ? AND setname = '查询条件' AND cfname = ?"_s,
                         {content, kPurchases, caption});
    }

    QList<PrintRow> rows(const QString &layout = kResultLayout) { return QueryPrintFixture::rows(layout); }

    static PrintRow field(const QList<PrintRow> &rows, const QString &efname)
    {
        for (const PrintRow &row : GroupRows(rows, u"表格"_s))
            if (row.efname == efname)
                return row;
        // ADD_FAILURE() does not end the test, so the caller gets a default PrintRow and its later
        // comparisons still run and report.
        ADD_FAILURE() << efname.toStdString();
        return {};
    }

    // The "表格" fields that print, in field order.
    static QStringList printedFields(const QList<PrintRow> &rows)
    {
        QStringList fields;
        for (const PrintRow &row : GroupRows(rows, u"表格"_s))
            if (row.printed())
                fields << row.efname;
        // Compared as numbers after cutting the two letters "AB": as text, AB10 would come before
        // AB2.
        std::sort(fields.begin(), fields.end(),
                  [](const QString &a, const QString &b) { return a.mid(2).toInt() < b.mid(2).toInt(); });
        return fields;
    }

    void addItem(const QString &group, const QString &caption, const QString &ptype)
    {
        PrintRow row;
        row.setname = group;
        row.cfname = caption;
        row.ptype = ptype;
        row.ifp = u"true"_s;
        PrintLayoutStore(health(), kResultLayout).append(row);
    }
};

TEST_F(ResultPrintTest, AnEmptyGridOpensNothing)
{
    auto query = window();
    // Id and number are both empty, so the one filled row is a totals row. Such a grid counts as
    // empty: no dialog opens and no layout is written.
    test::ShowCells(query->grid(), {u"商品全名"_s}, {{QString(), QString(), u"合计"_s}});
    PrintResult(*query, *query);
    EXPECT_EQ(query->calls_, QStringList());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(ResultPrintTest, PurchasesPrintTheirConditionsTotalsAndNumberedRows)
{
    // An empty start date is a case of its own: it prints as 期初, while the two conditions this
    // test leaves unset are expected as 全部.
    setCondition(u"起始日期"_s, QString());
    setCondition(u"终止日期"_s, u"2026-12-14"_s);
    setCondition(u"商品全名"_s, u"可乐"_s);
    auto query = window();
    // Three captions but five cells a row, since ShowCells() puts the hidden id and 行号 in front.
    // The last row has neither, so two of the three rows print.
    test::ShowCells(query->grid(), {u"商品编号"_s, u"商品全名"_s, u"进货数量"_s},
                    {{u"7"_s, u"1"_s, u"G1"_s, u"可乐"_s, u"100"_s},
                     {u"8"_s, u"2"_s, u"G2"_s, u"橙汁"_s, u"23"_s},
                     {QString(), QString(), QString(), u"合计"_s, u"123"_s}});
    // A panel is split at "：" into caption and value. The first text gives 合计数量 and 123, its
    // leading spaces kept in idstring alone; the other two have no "：" and yield no item.
    query->panelTexts_ = {u"     合计数量：123"_s, u"没有冒号"_s, QString()};
    PrintResult(*query, *query);

    EXPECT_EQ(query->calls_, QStringList{u"ShowPrintDialog 进货打印"_s});
    // Four fields for five grid columns: the id is left out, 行号 becomes AB1 and the captions
    // follow as AB2 to AB4.
    EXPECT_EQ(query->printedColumns_, (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s, u"AB4"_s}));
    EXPECT_EQ(query->printedRows_,
              (QList<QStringList>{{u"1"_s, u"G1"_s, u"可乐"_s, u"100"_s}, {u"2"_s, u"G2"_s, u"橙汁"_s, u"23"_s}}))
        << "the total row has no number";
    EXPECT_FALSE(data_.Dbywdata().hasTable(kPrintTempTable)) << "dropped after the dialog";

    const QList<PrintRow> layout = rows();
    const struct {
        QString caption;
        QString printed;
    } tops[] = {{u"起始日期"_s, u"期初"_s},
                {u"终止日期"_s, u"2026-12-14"_s},
                {u"商品编号"_s, u"全部"_s},
                {u"商品全名"_s, u"可乐"_s},
                {u"客商全名"_s, u"全部"_s}};
    for (const auto &top : tops) {
        const PrintRow row = item(layout, u"上部"_s, top.caption);
        EXPECT_EQ(std::tuple(row.content, row.ptype, row.ifp, row.width, row.idstring),
                  std::tuple(top.printed, u"名+值"_s, u"true"_s, 50.0, top.caption))
            << top.caption.toStdString();
    }
    EXPECT_EQ(item(layout, u"上部"_s, u"商品全名"_s).ord, 4) << "the condition's place";
    EXPECT_FALSE(FindItem(layout, u"上部"_s, u"进货单"_s)) << "radio buttons are no items";

    const PrintRow quantity = item(layout, u"下部"_s, u"合计数量"_s);
    EXPECT_EQ(std::tuple(quantity.content, quantity.idstring, quantity.ord, quantity.ifp, quantity.width),
              std::tuple(u"123"_s, u"     合计数量"_s, 1, u"true"_s, 50.0));
    EXPECT_EQ(GroupRows(layout, u"下部"_s).size(), 1) << "panels without \"：\" name nothing";

    const PrintRow number = item(layout, u"表格"_s, u"行号"_s);
    EXPECT_EQ(std::tuple(number.efname, number.ord, number.width), std::tuple(u"AB1"_s, 1, 10.0));
    EXPECT_EQ(item(layout, u"表格"_s, u"进货数量"_s).efname, u"AB4"_s);
    EXPECT_EQ(item(layout, u"表尾"_s, u"操作员"_s).content, u"超级用户"_s);
}

// The history's rows of reversed documents (its second hidden column holds
// `ifrollback`) print in red, as the window shows them.
TEST_F(ResultPrintTest, TheHistoryPrintsTheRowsOfReversedDocumentsInRed)
{
    auto query = window(qkind::kBusinessHistory);
    ResultGrid &grid = query->grid();
    // Built by hand because ShowCells() makes one hidden column, and this kind has two before 行号:
    // the id and the reversal flag. Hence three fixed columns instead of two.
    grid.setGridColumns(5);
    grid.setGridRows(4);
    grid.setFixedColumns(3);
    const QStringList captions{QString(), QString(), u"行号"_s, u"单据编号"_s, u"金额"_s};
    const QList<QStringList> lines{{u"7"_s, u"false"_s, u"1"_s, u"000001"_s, u"26.75"_s},
                                   {u"8"_s, u"true"_s, u"2"_s, u"000002"_s, u"26.75"_s},
                                   {u"9"_s, u"true"_s, u"3"_s, u"000002"_s, u"26.75"_s}};
    for (int column = 0; column < 5; ++column) {
        grid.setCell(column, 0, captions[column]);
        for (int row = 0; row < 3; ++row)
            grid.setCell(column, row + 1, lines[row][column]);
    }
    grid.setReversedRowsRed(QueryKindNamed(qkind::kBusinessHistory).reversals);
    PrintResult(*query, *query);
    ASSERT_EQ(query->printedRows_.size(), 3);
    // Counted from 0 without the caption row: ids 8 and 9 carry "true" and sit in grid rows 2 and
    // 3, so they are printed rows 1 and 2.
    EXPECT_EQ(query->printedRedRows_, (QSet<qsizetype>{1, 2}));
}

TEST_F(ResultPrintTest, AfterACustomRunTheConditionsPrintEmpty)
{
    setCondition(u"商品全名"_s, u"可乐"_s);
    auto query = window();
    // 可乐 stays stored as a condition, but it must not appear above a result that a custom run
    // produced.
    query->state().QueryMode = kCustomQueryMode;
    test::ShowCells(query->grid(), {u"商品全名"_s}, {{u"7"_s, u"1"_s, u"可乐"_s}});
    PrintResult(*query, *query);
    for (const PrintRow &row : GroupRows(rows(), u"上部"_s))
        EXPECT_EQ(row.content, QString()) << row.cfname.toStdString();
    // Without this check the loop above would also pass on a layout that has no conditions at all.
    EXPECT_FALSE(GroupRows(rows(), u"上部"_s).isEmpty());
}

// Between two prints the user switched columns off, widened and moved one,
// and the window's columns changed through "显示设置(&X)".
TEST_F(ResultPrintTest, ASecondPrintKeepsTheUsersChoicesButTheIdentityColumns)
{
    auto query = window();
    test::ShowCells(query->grid(), {u"商品编号"_s, u"商品全名"_s, u"单位"_s, u"进货数量"_s},
                    {{u"7"_s, u"1"_s, u"G1"_s, u"可乐"_s, u"瓶"_s, u"5"_s}});
    query->panelTexts_ = {u"     合计数量：5"_s};
    PrintResult(*query, *query);
    // Both columns are switched off here but fare differently: 商品全名 comes back with the next
    // print, while 单位 stays off and keeps its new width and place.
    health().execute(u"UPDATE printset SET ifp = 'false' WHERE pname = ? AND cfname IN ('商品全名', '单位')"_s,
                     {kResultLayout});
    health().execute(u"UPDATE printset SET width = 33, ord = 9 WHERE pname = ? AND cfname = '单位'"_s, {kResultLayout});
    // The ptype decides what the next print does with these two: a 名+值 item that matches no
    // condition is switched off, a 名 item carries no value and is left alone.
    addItem(u"上部"_s, u"旧条件"_s, u"名+值"_s);
    addItem(u"下部"_s, u"备注"_s, u"名"_s);

    // The second print gives out fields anew by position, after 行号 as AB1, so 商品全名 moves from AB3
    // to AB2. 进货数量 has left the grid and keeps its old AB5, which 进货金额 now holds as well; it is
    // switched off, so AB5 prints once.
    test::ShowCells(query->grid(), {u"商品全名"_s, u"商品编号"_s, u"单位"_s, u"进货金额"_s},
                    {{u"7"_s, u"1"_s, u"可乐"_s, u"G1"_s, u"瓶"_s, u"10"_s}});
    query->panelTexts_.clear(); // the status bar hidden
    PrintResult(*query, *query);

    const QList<PrintRow> layout = rows();
    const struct {
        QString caption;
        QString efname;
        int ord;
        double width;
        QString ifp;
    } columns[] = {{u"商品全名"_s, u"AB2"_s, 2, 0, u"true"_s}, // an identity column prints at its place
                   {u"商品编号"_s, u"AB3"_s, 3, 0, u"true"_s},
                   {u"单位"_s, u"AB4"_s, 9, 33, u"false"_s},     // stays as the user left it
                   {u"进货金额"_s, u"AB5"_s, 5, 0, u"true"_s},   // new
                   {u"进货数量"_s, u"AB5"_s, 5, 0, u"false"_s}}; // no longer shown
    for (const auto &c : columns) {
        const PrintRow row = item(layout, u"表格"_s, c.caption);
        EXPECT_EQ(std::tuple(row.efname, row.ord, row.width, row.ifp), std::tuple(c.efname, c.ord, c.width, c.ifp))
            << c.caption.toStdString();
    }
    EXPECT_EQ(item(layout, u"上部"_s, u"旧条件"_s).ifp, u"false"_s);
    EXPECT_EQ(item(layout, u"下部"_s, u"合计数量"_s).ifp, u"false"_s);
    EXPECT_EQ(item(layout, u"下部"_s, u"备注"_s).ifp, u"true"_s) << "a caption alone is the user's";
    EXPECT_EQ(GroupRows(layout, u"表尾"_s).size(), 3);
}

TEST_F(ResultPrintTest, ALensBlockPrintsTheLabelColumnAndTheChosenColumnsOfItsRows)
{
    const QString kind = u"镜片库存查询"_s, layout = u"镜片库存打印"_s;
    forget(layout);
    auto query = window(kind);
    LayOutLensGrid(query->grid(), 2, false);
    query->grid().setCell(4, 3, u"6"_s);
    // Left, top, right and bottom in grid numbers: columns 3 to 5, rows 2 to 4. Field numbers run
    // one ahead of the columns, so these are AB4 to AB6, and the label column 0 joins them as AB1.
    query->selection_ = GridSelection{3, 2, 5, 4};
    PrintResult(*query, *query);

    QList<PrintRow> printed = rows(layout);
    EXPECT_EQ(GroupRows(printed, u"表格"_s).size(), 26);
    EXPECT_EQ(printedFields(printed), (QStringList{u"AB1"_s, u"AB4"_s, u"AB5"_s, u"AB6"_s}));
    EXPECT_EQ(field(printed, u"AB1"_s).ord, 0);
    EXPECT_EQ(field(printed, u"AB5"_s).cfname, query->grid().cell(4, 0));
    ASSERT_EQ(query->printedRows_.size(), 3);
    EXPECT_EQ(query->printedRows_[0].first(), query->grid().cell(0, 2));
    EXPECT_EQ(query->printedRows_[1].value(4), u"6"_s);
    // A printed row keeps all 26 cells although four fields print; the choice of columns lies in
    // the layout's ifp. That is why value(4) above is grid column 4.
    EXPECT_EQ(query->printedRows_[0].size(), 26);

    // Without a selection the rows 1 to 81 print, 80 steps of 0.25 and the zero, while the columns
    // stay as the previous print left them in the layout.
    query->selection_.reset();
    PrintResult(*query, *query);
    EXPECT_EQ(query->printedRows_.size(), 81) << "sphere 0.00 to 20.00";
    EXPECT_EQ(query->printedRows_.last().first(), query->grid().cell(0, 81));
    EXPECT_EQ(printedFields(rows(layout)), (QStringList{u"AB1"_s, u"AB4"_s, u"AB5"_s, u"AB6"_s}))
        << "one cell chooses nothing";
}

TEST_F(ResultPrintTest, TheFrameTableFollowsTheGridsColumns)
{
    const QString layout = u"镜架库存打印"_s;
    forget(layout);
    auto query = window(qkind::kFrameStock);
    LayOutFrameGrid(query->grid(), {u"M1"_s, u"M2"_s}, {u"红"_s, u"蓝"_s, u"黑"_s});
    PrintResult(*query, *query);
    EXPECT_EQ(printedFields(rows(layout)), (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s, u"AB4"_s, u"AB5"_s}));
    // AB2 is 红 at this point. Once the grid is laid out again it is 蓝, and the switch-off does not
    // carry over to the new colour.
    health().execute(u"UPDATE printset SET ifp = 'false' WHERE pname = ? AND efname = 'AB2'"_s, {layout});

    LayOutFrameGrid(query->grid(), {u"M1"_s}, {u"蓝"_s});
    PrintResult(*query, *query);
    const QList<PrintRow> printed = rows(layout);
    EXPECT_EQ(printedFields(printed), (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s}));
    EXPECT_EQ(std::tuple(field(printed, u"AB2"_s).cfname, field(printed, u"AB3"_s).cfname),
              std::tuple(u"蓝"_s, u"合计："_s));
    EXPECT_EQ(field(printed, u"AB1"_s).idstring, u"AB1"_s);
    EXPECT_EQ(query->printedRows_.size(), 2) << "every row, the totals too";
}

TEST(PrintNames, DropTheLastTwoCharactersOrKeepTheWholeKind)
{
    // The ending alone does not decide: 进货查询 and 其它收入查询 both end in 查询, yet the first is cut and
    // the second kept whole. In 进销存变动表 the cut takes 动表 and leaves 进销存变.
    const struct {
        QString kind;
        QString layout;
    } results[] = {{u"进货查询"_s, u"进货打印"_s},         {u"库存上限报警"_s, u"库存上限打印"_s},
                   {u"进销存变动表"_s, u"进销存变打印"_s}, {u"其它收入查询"_s, u"其它收入查询打印"_s},
                   {u"库存盘点"_s, u"库存盘点打印"_s},     {u"职员销售统计"_s, u"职员销售统计打印"_s}},
      details[] = {{u"进货明细查询"_s, u"进货明细打印"_s},
                   {u"客户回款详情"_s, u"客户回款详情打印"_s},
                   {u"职员回款详情"_s, u"职员回款详情打印"_s},
                   {u"商品分布查询"_s, u"商品分布打印"_s}};
    for (const auto &c : results)
        EXPECT_EQ(ResultPrintName(c.kind), c.layout);
    for (const auto &c : details)
        EXPECT_EQ(DetailPrintName(c.kind), c.layout);
}

} // namespace result_print_test
