// What the detail window's print writes into its layout and into printtemp,
// on a logged-in client: nothing without rows; the condition strip, the
// totals, one column per grid column from "行号" on with the stale fields
// emptied, the numbered rows with their hidden cost cells; the stock ledger's
// delivered layout, which prints its default columns under its title.

#include "client/print/print_table.h"
#include "client/print/report_builder.h"
#include "client/query/detail/detail_print.h"
#include "platform/report/report_output.h"
#include "tests/client/query/fake_detail_window.h"
#include "tests/client/query/query_print_fixture.h"
#include "tests/client/query/result_layout.h"
#include "tests/client/screenshot.h"
#include "tests/platform/report/output_tools.h"

#include <gtest/gtest.h>

namespace detail_print_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Drives PrintDetail with a fake detail window that serves as both of its arguments, then checks
// two outcomes: the layout rows stored in printset under the layout's name, and the calls and
// printed rows the window recorded. The conditions come from readset, the columns and cells from
// the grid, and the decision to print at all from the rows of the last run. Each window therefore
// needs both a filled grid and its LastRows before it prints. The last test goes on to build a
// page from the stored layout and reads the text back out of a PDF.
const QString kDetailKind = u"进货明细查询"_s;
const QString kDetailLayout = u"进货明细打印"_s;

class DetailPrintTest : public test::QueryPrintFixture
{
protected:
    void SetUp() override
    {
        QueryPrintFixture::SetUp();
        forget(kDetailLayout);
        // Condition rows already stored for the kind would print beside the four inserted below
        // and break the count of two strip rows.
        health().execute(u"DELETE FROM readset WHERE rname = ?"_s, {kDetailKind});
        // One row per case of the strip: a shown edit without content, a shown edit with content,
        // a checkbox and an edit with ifr false. Only the first two reach the strip; the empty
        // 起始日期 prints there as 期初.
        const struct {
            QString cfname;
            QString wobject;
            QString ifr;
            QString content;
        } conditions[] = {{u"起始日期"_s, u"edit"_s, u"true"_s, QString()},
                          {u"商品全名"_s, u"edit"_s, u"true"_s, u"茶"_s},
                          {u"全部"_s, u"checkbox"_s, u"true"_s, u"true"_s},
                          {u"经手人"_s, u"edit"_s, u"false"_s, u"李营业"_s}};
        int ord = 0;
        for (const auto &c : conditions)
            health().execute(u"INSERT INTO readset (rname, setname, cfname, wobject, ifr, content, ord) "
                             "VALUES (?, '查询条件', ?, ?, ?, ?, ?)"_s,
                             {kDetailKind, c.cfname, c.wobject, c.ifr, c.content, ++ord});
    }

    // A window after a run that read one row, showing `rows`.
    std::unique_ptr<test::FakeDetailWindow> window(const QStringList &captions, const QList<QStringList> &rows)
    {
        auto detail = std::make_unique<test::FakeDetailWindow>(data_, main_->login(), kDetailKind);
        test::ShowCells(detail->grid(), captions, rows);
        // The grid alone does not make a window printable: PrintDetail goes by LastRows, so one
        // read row has to stand here. Its id 7 matches the hidden key the tests put first in a
        // grid row. Cells run two longer than the captions, for that key and the 行号 cell before
        // the captioned ones.
        db::RowSet read({{u"id"_s}});
        read.append({7});
        detail->state().LastRows = read;
        return detail;
    }

    // Hides the fixture's rows(layout) inside this class, so a test that reads another layout must
    // qualify the call, as the stock ledger's does.
    QList<PrintRow> rows() { return QueryPrintFixture::rows(kDetailLayout); }
};

// The grid still shows a row while LastRows is emptied, which proves that the read rows decide.
// Neither the dialog is called nor a layout row stored.
TEST_F(DetailPrintTest, ARunWithoutRowsPrintsNothing)
{
    auto detail = window({u"商品全名"_s}, {{u"7"_s, u"1"_s, u"茶"_s}});
    detail->state().LastRows = db::RowSet();
    PrintDetail(*detail, *detail);
    EXPECT_EQ(detail->calls_, QStringList());
    EXPECT_TRUE(rows().isEmpty());
}

// With 行号 as AB1 and 商品全名 as AB2, the cost column gets AB3, the field the stale row already holds.
// The old row stays in the layout but loses its field and its print flag; otherwise two columns
// would claim AB3.
TEST_F(DetailPrintTest, TheStripTotalsAndNumberedRowsPrintWithHiddenCostAsDots)
{
    PrintLayoutStore store(health(), kDetailLayout);
    PrintRow stale;
    stale.setname = u"表格"_s;
    stale.cfname = u"旧列"_s;
    stale.efname = u"AB3"_s;
    stale.ifp = u"true"_s;
    store.append(stale);

    // The second row is the grid's sum row, without key or row number; it must not appear among
    // the printed rows.
    auto detail = window({u"商品全名"_s, u"成本金额"_s},
                         {{u"7"_s, u"1"_s, u"茶"_s, u"..."_s}, {QString(), QString(), u"合计"_s, u"..."_s}});
    // The panel text is split at the full-width colon and its leading blanks are dropped: 合计数量
    // becomes the caption and 3 the content.
    detail->panelTexts_ = {u"     合计数量：3"_s};
    PrintDetail(*detail, *detail);

    EXPECT_EQ(detail->calls_, QStringList{u"ShowPrintDialog 进货明细打印"_s});
    // The hidden key 7 is gone and the row starts with its number; the dots of the cost cell pass
    // through as the grid shows them.
    EXPECT_EQ(detail->printedRows_, (QList<QStringList>{{u"1"_s, u"茶"_s, u"..."_s}}));
    const QList<PrintRow> layout = rows();
    EXPECT_EQ(item(layout, u"上部"_s, u"起始日期"_s).content, u"期初"_s);
    EXPECT_EQ(item(layout, u"上部"_s, u"商品全名"_s).content, u"茶"_s);
    EXPECT_EQ(GroupRows(layout, u"上部"_s).size(), 2) << "shown edit conditions only";
    EXPECT_EQ(item(layout, u"下部"_s, u"合计数量"_s).content, u"3"_s);
    const PrintRow old = item(layout, u"表格"_s, u"旧列"_s);
    EXPECT_EQ(std::tuple(old.efname, old.ifp), std::tuple(QString(), u"false"_s)) << "its field no longer prints";
    EXPECT_EQ(item(layout, u"表格"_s, u"成本金额"_s).efname, u"AB3"_s);
    EXPECT_EQ(item(layout, u"表尾"_s, u"操作员"_s).content, u"超级用户"_s);
}

// The first print creates the layout rows, the updates stand for the user's changes, and the
// second print must merge with them instead of writing its defaults again.
TEST_F(DetailPrintTest, ASecondPrintKeepsTheUsersOrderAndWidths)
{
    auto detail = window({u"单据编号"_s, u"商品全名"_s, u"数量"_s}, {{u"7"_s, u"1"_s, u"JH-1"_s, u"茶"_s, u"3"_s}});
    PrintDetail(*detail, *detail);
    // Both columns get the same ord and width, so the differing results below come from the
    // columns themselves: 单据编号 keeps 7, while 商品全名 goes back to 3, its place counted from 行号 as 1.
    // The width of 44 survives in both.
    health().execute(
        u"UPDATE printset SET ord = 7, width = 44 WHERE pname = ? AND cfname IN ('单据编号', '商品全名')"_s,
        {kDetailLayout});
    // A column switched off must stay off, although the grid still shows it.
    health().execute(u"UPDATE printset SET ifp = 'false' WHERE pname = ? AND cfname = '数量'"_s, {kDetailLayout});
    PrintDetail(*detail, *detail);
    const QList<PrintRow> layout = rows();
    const PrintRow number = item(layout, u"表格"_s, u"单据编号"_s), name = item(layout, u"表格"_s, u"商品全名"_s);
    EXPECT_EQ(std::tuple(number.ord, number.width, number.efname), std::tuple(7, 44.0, u"AB2"_s));
    EXPECT_EQ(std::tuple(name.ord, name.width, name.ifp), std::tuple(3, 44.0, u"true"_s)) << "an identity column";
    EXPECT_EQ(item(layout, u"表格"_s, u"数量"_s).ifp, u"false"_s);
}

TEST_F(DetailPrintTest, TheStockLedgerPrintsItsDefaultColumnsOnItsPaperUnderItsTitle)
{
    const QStringList captions{u"日期"_s,     u"单据名称"_s, u"单据编号"_s, u"说明"_s,     u"仓库"_s,    u"入库数量"_s,
                               u"入库金额"_s, u"出库数量"_s, u"出库金额"_s, u"库存数量"_s, u"库存余额"_s};
    // Thirteen cells for eleven captions, again with the key and the row number first. Long
    // numbers and wide amounts fill the columns as a full ledger row would.
    const QStringList cells{u"7"_s,          u"1"_s,          u"2026-12-31"_s, u"进货单"_s,     u"JH-2026-12-31-0001"_s,
                            u"进货"_s,       u"总仓库"_s,     u"9999999.99"_s, u"9999999.99"_s, u"9999999.99"_s,
                            u"9999999.99"_s, u"9999999.99"_s, u"9999999.99"_s};
    // Built by hand because window() is tied to the other kind; LastRows is needed here just the
    // same.
    test::FakeDetailWindow ledger(data_, main_->login(), u"库存明细查询"_s);
    test::ShowCells(ledger.grid(), captions, {cells});
    db::RowSet read({{u"id"_s}});
    read.append({7});
    ledger.state().LastRows = read;
    PrintDetail(ledger, ledger);

    const QList<PrintRow> layout = QueryPrintFixture::rows(u"库存明细打印"_s);
    const PrintRow *title = FindSetting(layout, u"大标题"_s);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->cfname, u"库存明细"_s);
    // Twelve names: the eleven captions and 行号. The printed rows have dropped the hidden key, so
    // names and cells match in number.
    const report::ReportData data{PrintColumnNames(int(captions.size()) + 1), ledger.printedRows_};
    const BuildResult built = BuildReportPage({layout, data, {}, u"2026-12-14"_s});
    // Without a page the refusal gives the reason, and the page is dereferenced below, so the test
    // has to end here.
    ASSERT_TRUE(built.page) << built.refusal.toStdString();

    // Where the tool is not installed the test ends as passed, with the layout and the page build
    // already checked; only the PDF's text goes unchecked.
    if (!test::ToolInstalled(u"pdftotext"_s))
        return;
    test::OutputDir output;
    const QString pdf = output.filePath(u"库存明细打印.pdf"_s);
    ASSERT_TRUE(report::WritePdf({*built.page}, pdf));
    const QString text = test::PdfText(pdf);
    // The title, the caption of the last column and the date handed to the page builder: a ledger
    // cut off at the right would lack the second.
    for (const QString &shown : {u"库存明细"_s, u"库存余额"_s, u"2026-12-14"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    test::SavePdfScreenshot(pdf, u"ledger-print-stock.png"_s, 80);
}

} // namespace detail_print_test
