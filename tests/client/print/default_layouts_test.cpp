// The print layouts a fresh "health" is delivered with.

#include "client/print/report_builder.h"
#include "platform/report/report_output.h"
#include "tests/client/print/print_layout_fixture.h"
#include "tests/client/print/print_look.h"
#include "tests/client/screenshot.h"

#include <QHash>
#include <QTemporaryDir>

namespace default_layouts_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintRow;
using client::SameText;

// Checks the print layouts that the fixture's health_ database holds as rows of the table
// printset. The tests take their layout names from layoutNames() or name one layout, load its rows
// with rowsOf(), and pick settings, groups and items out of them with the client's own lookup
// functions. The first tests sweep over the delivered layouts: they compare titles, paper and
// table widths, then build report pages from sample data. The later ones pin exact rows of single
// layouts. Sample content goes into the loaded rows and is not written back to the database.
class DefaultLayoutsTest : public test::PrintLayoutFixture
{
protected:
    // A layout is spread over several rows of printset, one for a setting, item or column, so
    // DISTINCT is what brings it down to one name. A layout that has no rows at all cannot show up
    // here.
    QStringList layoutNames()
    {
        QStringList names;
        for (const db::Row &row : health_->query(u"SELECT DISTINCT pname FROM printset ORDER BY pname"_s))
            names << row.text(0);
        return names;
    }
};

TEST_F(DefaultLayoutsTest, EveryLayoutHasItsTitlesPaperAndMargins)
{
    const QStringList names = layoutNames();
    // The terms add up to 256 distinct names. A layout added to or dropped from the delivered set
    // changes this count, so the matching term has to change with it.
    EXPECT_EQ(names.size(), 42 + 14 + 1 + 13 + 2 + 18 + 3 + 115 + 48);
    for (const QString &name :
         {u"进货单打印"_s, u"会计凭证打印"_s, u"零售订单打印"_s, u"业务草稿打印"_s, u"已执行销售订单打印"_s,
          u"期初客户消费金额打印"_s, u"商品标签打印"_s, u"零售客户资料打印"_s, u"客户病历资料打印"_s, u"工资表打印"_s,
          u"工资条打印"_s, u"库存打印"_s, u"其它收入查询打印"_s, u"库存明细打印"_s, u"职员回款详情打印"_s})
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    for (const QString &name : names) {
        const QList<PrintRow> rows = rowsOf(name);
        const PrintRow *title = client::FindSetting(rows, u"大标题"_s);
        const PrintRow *paper = client::FindSetting(rows, u"打印纸"_s);
        const PrintRow *margins = client::FindSetting(rows, u"页边距"_s);
        // Stops the whole test, not just this round of the loop, because the pointers are
        // dereferenced right below.
        ASSERT_TRUE(title && paper && margins && client::FindSetting(rows, u"小标题"_s)) << name.toStdString();
        EXPECT_EQ(std::tuple(title->fontname, title->fontsize, title->fontstyle, title->ifp),
                  std::tuple(u"宋体"_s, 18, u"fsBold"_s, u"true"_s));
        if (name.endsWith(u"信封打印")) // an envelope has its own paper and margins
            continue;
        // The order is height, then width. Both sizes are stored upright, even for a layout
        // printed sideways; the direction is kept apart in the paper row's way.
        const auto size = std::tuple(paper->pagesize, paper->height, paper->width);
        EXPECT_TRUE(size == std::tuple(u"A4"_s, 297.0, 210.0) || size == std::tuple(u"A3"_s, 420.0, 297.0))
            << name.toStdString();
        // In the margins row width and height hold two more margins, not a size, so all four
        // numbers are 10.
        EXPECT_EQ(std::tuple(margins->lft, margins->tp, margins->width, margins->height),
                  std::tuple(10.0, 10.0, 10.0, 10.0));
    }
    EXPECT_EQ(client::FindSetting(rowsOf(u"销售订单打印"_s), u"大标题"_s)->cfname, u"批发订单"_s);
    EXPECT_EQ(client::FindSetting(rowsOf(u"库存打印"_s), u"大标题"_s)->cfname, u"库存查询"_s);
    EXPECT_EQ(client::FindSetting(rowsOf(u"库存明细打印"_s), u"大标题"_s)->cfname, u"库存明细"_s);
}

TEST_F(DefaultLayoutsTest, EveryTableFitsItsPaper)
{
    for (const QString &name : layoutNames()) {
        const QList<PrintRow> rows = rowsOf(name);
        double width = 0;
        // Only printed columns take up room on the paper; a column switched off keeps its width in
        // its row but must not count here.
        for (const PrintRow &column : client::GroupRows(rows, u"表格"_s))
            if (column.printed())
                width += column.width;
        const PrintRow *paper = client::FindSetting(rows, u"打印纸"_s);
        // Sideways paper offers its height across. The 20 are the two side margins of 10, which
        // leaves 190 on upright A4, 277 on sideways A4 and 400 on sideways A3.
        const double printable = (paper->way == u"横向" ? paper->height : paper->width) - 20;
        EXPECT_LE(width, printable) << name.toStdString();
        // Paper and direction must be the smallest that do: a table of 190 stays upright on A4,
        // one of 200 turns sideways, and one of 300 needs A3 sideways. A layout without table
        // columns sums to 0 and so has to be upright and not A3.
        EXPECT_EQ(paper->way, width > 190 ? u"横向"_s : u"纵向"_s) << name.toStdString();
        EXPECT_EQ(paper->pagesize == u"A3", width > 277) << name.toStdString();
    }
}

// As a print hands them over: the layout and one line in every column it names.
TEST_F(DefaultLayoutsTest, EveryPageLayoutBuildsOnItsPaper)
{
    for (const QString &name : layoutNames()) {
        // The label layout keeps its items in the group 标签内容设置, as
        // TheLabelLayoutPrintsNameAndPrice shows, and is left out of the page layouts built here.
        if (name == u"商品标签打印")
            continue;
        const QList<PrintRow> rows = rowsOf(name);
        report::ReportData data;
        // Columns are named by efname, not by caption, and unprinted ones are handed over too.
        for (const PrintRow &column : client::GroupRows(rows, u"表格"_s))
            data.columns << column.efname;
        // One row with as many cells as there are columns, so that no column is left without a
        // value.
        data.rows.append(QStringList(data.columns.size(), u"样例"_s));
        const client::BuildResult built = client::BuildReportPage({rows, data, {}, u"2026-12-14"_s});
        // A failure shows the builder's own refusal text, and the loop goes on, so one run reports
        // every layout that does not build.
        EXPECT_TRUE(built.page.has_value()) << name.toStdString() << ": " << built.refusal.toStdString();
    }
}

// What a print fills into an item: an amount in words, a date, an amount,
// a company's address, or a name as long as most.
QString SampleValue(const QString &caption)
{
    // This test has to come first: 成交金额大写 contains 金额 as well, and would otherwise get the short
    // 12345.67 instead of the much longer amount in words, hiding an overlap.
    if (caption.contains(u"大写"))
        return u"壹万贰仟叁佰肆拾伍元陆角柒分"_s;
    if (caption.contains(u"日期"))
        return u"2026-02-15"_s;
    if (caption.contains(u"金额") || caption.contains(u"合计"))
        return u"12345.67"_s;
    if (caption.contains(u"地址") || caption.contains(u"全称"))
        return u"北京市朝阳区建国路八十八号"_s;
    return u"东方眼镜批发部"_s;
}

// Every item with a value and every column with a line, as a print hands
// them over: no text prints over another, and every caption stays in its
// cell, wrapped onto lines where it is wider.
TEST_F(DefaultLayoutsTest, EveryPageLayoutPrintsItsTextsApartAndItsCaptionsInTheirCells)
{
    for (const QString &name : layoutNames()) {
        if (name == u"商品标签打印")
            continue;
        QList<PrintRow> rows = rowsOf(name);
        report::ReportData data;
        // The rows are changed in place, since the builder takes an item's text from its content.
        // Table columns are sorted out first; their text comes from the data row instead.
        for (PrintRow &row : rows) {
            if (SameText(row.setname, u"表格"_s))
                data.columns << row.efname;
            else if (row.ptype == u"名+值")
                row.content = SampleValue(row.cfname);
        }
        data.rows.append(QStringList(data.columns.size(), u"样例"_s));
        const client::BuildResult built = client::BuildReportPage({rows, data, {u"第一行"_s}, u"2026-12-14"_s});
        ASSERT_TRUE(built.page.has_value()) << name.toStdString();
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the faults themselves.
        EXPECT_EQ(test::PrintLookFaults(*built.page), QStringList()) << name.toStdString();
    }
}

// A line of the stock ledger prints whole: its kind, store and description.
TEST_F(DefaultLayoutsTest, TheStockLedgerPrintsALinesTextsWhole)
{
    const QList<PrintRow> rows = rowsOf(u"库存明细打印"_s);
    report::ReportData data;
    QStringList line;
    // Keyed by caption, because the efname of a column says nothing about what it shows.
    const QHash<QString, QString> values{{u"行号"_s, u"12"_s},
                                         {u"日期"_s, u"2026-02-15"_s},
                                         {u"单据名称"_s, u"销售退货单"_s},
                                         {u"单据编号"_s, u"LS000123"_s},
                                         {u"说明"_s, u"报损【商品A】等：张三"_s},
                                         {u"仓库"_s, u"一号分店"_s},
                                         {u"入库数量"_s, u"1234.5"_s},
                                         {u"入库金额"_s, u"123456.78"_s},
                                         {u"出库数量"_s, u"1234.5"_s},
                                         {u"出库金额"_s, u"123456.78"_s},
                                         {u"库存数量"_s, u"12345.5"_s},
                                         {u"库存余额"_s, u"1234567.89"_s}};
    // Names and values are appended in the same pass, which keeps them at the same positions. A
    // caption missing from the table above gets an empty cell, so a renamed column would lose its
    // sample text without failing here.
    for (const PrintRow &column : client::GroupRows(rows, u"表格"_s)) {
        data.columns << column.efname;
        line << values.value(column.cfname);
    }
    data.rows.append(line);
    const client::BuildResult built = client::BuildReportPage({rows, data, {}, u"2026-12-14"_s});
    ASSERT_TRUE(built.page.has_value());
    EXPECT_EQ(test::PrintLookFaults(*built.page), QStringList());
    // The folder and the PDF in it vanish at the end of the test, so the picture has to be taken
    // before that.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"stock-ledger.pdf"_s);
    ASSERT_TRUE(report::WritePdf({*built.page}, pdf));
    test::SavePdfScreenshot(pdf, u"printed-stock-ledger.png"_s, 100);
}

TEST_F(DefaultLayoutsTest, ADocumentLayoutFollowsItsEntryLayout)
{
    const QList<PrintRow> rows = rowsOf(u"进货单打印"_s);
    const PrintRow number = only(rows, u"表格"_s, u"行号"_s), goods = only(rows, u"表格"_s, u"商品全名"_s);
    EXPECT_EQ(std::tuple(number.ord, number.efname, number.width), std::tuple(0, u"AB1"_s, 10.0));
    EXPECT_EQ(std::tuple(goods.ord, goods.efname, goods.idstring, goods.width),
              std::tuple(3, u"AB3"_s, u"AB3"_s, 37.5));
    // A column hidden in the entry layout has no row at all, unlike the items further down, which
    // have a row whose ifp is false and can be switched on.
    EXPECT_FALSE(client::FindItem(rows, u"表格"_s, u"税率"_s)) << "a hidden column is not printed";
    const PrintRow supplier = only(rows, u"上部"_s, u"供货商"_s), memo = only(rows, u"下部"_s, u"说明"_s);
    EXPECT_EQ(std::tuple(supplier.ptype, supplier.width, supplier.ord), std::tuple(u"名+值"_s, 63.0, 3));
    // 190 is the full printable width of upright A4, 210 less the two margins of 10.
    EXPECT_EQ(std::tuple(memo.ptype, memo.width, memo.height), std::tuple(u"名+多行"_s, 190.0, 15.0));
    EXPECT_EQ(only(rows, u"下部"_s, u"合计数量"_s).idstring, u"合计数量"_s);
    EXPECT_EQ(only(rows, u"下部"_s, u"成交金额大写"_s).ifp, u"false"_s);
    EXPECT_EQ(only(rows, u"表尾"_s, u"税务登记号"_s).ifp, u"false"_s);
    EXPECT_EQ(only(rows, u"表尾"_s, u"页号"_s).ord, 5);
}

TEST_F(DefaultLayoutsTest, ARecordSheetHasItsTitleAndNoItemsYet)
{
    const QList<PrintRow> rows = rowsOf(u"镜片资料打印"_s);
    EXPECT_EQ(client::FindSetting(rows, u"大标题"_s)->cfname, u"镜片资料"_s);
    // The four rows are the title, subtitle, paper and margins that every layout must have, so
    // nothing is left that could be an item.
    EXPECT_EQ(rows.size(), 4) << "the print makes the items of the shown fields";
}

TEST_F(DefaultLayoutsTest, TheSalarySheetAndSlipsFollowThePayrollsColumns)
{
    const QList<PrintRow> sheet = rowsOf(u"工资表打印"_s), slips = rowsOf(u"工资条打印"_s);
    EXPECT_EQ(client::FindSetting(sheet, u"大标题"_s)->cfname, u"工资表"_s);
    EXPECT_EQ(client::FindSetting(slips, u"大标题"_s)->cfname, u"工资条"_s);
    for (const QList<PrintRow> &rows : {sheet, slips}) {
        EXPECT_EQ(only(rows, u"表格"_s, u"职员"_s).efname, u"AB4"_s);
        EXPECT_EQ(only(rows, u"表格"_s, u"实发工资"_s).efname, u"AB15"_s);
        EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).ptype, u"名+值"_s);
    }
    QStringList totals;
    // The idstring of a total equals its caption, and the list built here also fixes the order of
    // the three totals.
    for (const PrintRow &item : client::GroupRows(sheet, u"下部"_s)) {
        EXPECT_EQ(std::tuple(item.ptype, item.ifp, item.idstring), std::tuple(u"名+值"_s, u"true"_s, item.cfname));
        totals << item.cfname;
    }
    EXPECT_EQ(totals, (QStringList{u"应发合计"_s, u"应扣合计"_s, u"实发合计"_s}));
    // The signature column exists on the slips only. Its efname AB177 lies outside the run of the
    // payroll's columns, while its ord of 16 decides where it stands.
    const PrintRow signature = only(slips, u"表格"_s, u"签字"_s);
    EXPECT_EQ(std::tuple(signature.efname, signature.idstring, signature.width, signature.ord),
              std::tuple(u"AB177"_s, u"签字"_s, 20.0, 16));
    EXPECT_FALSE(client::FindItem(sheet, u"表格"_s, u"签字"_s));
}

TEST_F(DefaultLayoutsTest, TheLabelLayoutPrintsNameAndPrice)
{
    const QList<PrintRow> rows = rowsOf(u"商品标签打印"_s);
    QStringList printed, all;
    for (const PrintRow &item : client::GroupRows(rows, u"标签内容设置"_s)) {
        all << item.cfname;
        // Both lists are kept because the layout offers eight items but prints just two; the other
        // six wait for the user to check them.
        if (item.printed())
            printed << item.cfname;
    }
    EXPECT_EQ(all.size(), 8);
    EXPECT_EQ(printed, (QStringList{u"全名"_s, u"价格"_s}));
    const PrintRow *barcode = client::FindSetting(rows, u"条码位置大小"_s);
    ASSERT_TRUE(barcode);
    EXPECT_EQ(std::tuple(barcode->ord, barcode->lft, barcode->tp, barcode->height, barcode->ifp),
              std::tuple(2, 2.0, 2.0, 11.0, u"true"_s));
    const PrintRow *label = client::FindSetting(rows, u"标签位置大小"_s);
    // The same 37 by 27 that GeometryOf gives a label whose sizes are zero, so the two have to
    // change together.
    EXPECT_EQ(std::tuple(label->lft, label->tp, label->width, label->height), std::tuple(5.0, 5.0, 37.0, 27.0));
}

} // namespace default_layouts_test
