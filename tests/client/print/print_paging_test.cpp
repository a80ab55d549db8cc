// Preview and print over the dialog's settings: fixed-rows paging, the page
// each build receives, the one job a print makes, and when a run counts as printed.

#include "client/print/print_paging.h"
#include "client/print/print_settings.h"
#include "platform/report/report_output.h"
#include "tests/client/print/print_fixture.h"

namespace print_paging_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Both ends are included; `from` above `to` gives an empty list.
QStringList Numbers(int from, int to)
{
    QStringList numbers;
    for (int n = from; n <= to; ++n)
        numbers << QString::number(n);
    return numbers;
}

TEST(PrintPagingTest, PagesCountFromTheRowsAndNoRowsStillMakeOnePage)
{
    // Rows, rows per page, expected pages. 10 and 11 rows lie on either side of a page boundary.
    const QList<std::tuple<int, int, int>> cases = {{0, 10, 1}, {1, 10, 1}, {10, 10, 1}, {11, 10, 2}, {25, 10, 3}};
    for (const auto &[rows, perPage, pages] : cases)
        EXPECT_EQ(PageCount(rows, perPage), pages) << rows << " at " << perPage;
}

TEST(PrintPagingTest, PreviewNumbersWholeNumbersAnewAfterEachHeadingAndPadsOnFromTheLast)
{
    // Six rows of two columns are asked for and four given. "3" becomes "1", the heading stays and
    // restarts the count, the next "1" stays "1", and the empty first cell stays empty without
    // using up a number. The two padding rows therefore continue with "2" and "3".
    const PrintRows page =
        PreviewRows({{u"3"_s, u"钢"_s}, {u"成品："_s, {}}, {u"1"_s, u"门"_s}, {{}, u"附注"_s}}, 6, 2);
    QStringList firsts;
    for (const QStringList &row : page)
        firsts << row.value(0);
    EXPECT_EQ(firsts, (QStringList{u"1"_s, u"成品："_s, u"1"_s, {}, u"2"_s, u"3"_s}));
    EXPECT_EQ(page[1], (QStringList{u"成品："_s, {}}));
    EXPECT_EQ(page.last(), (QStringList{u"3"_s, {}}));
}

class PrintJobTest : public test::PrintFixture
{
protected:
    // Paging needs both values: the switch on and a row count above zero.
    void pageBy(int rowsPerPage)
    {
        settings_.switchesOn.insert(kFixedRows);
        settings_.rowsPerPage = rowsPerPage;
    }
    // Gives one inner list per page, so a comparison checks the page breaks as well as the rows.
    static QList<QStringList> FirstColumns(const QList<report::ReportPage> &pages)
    {
        QList<QStringList> columns;
        for (const report::ReportPage &page : pages)
            columns << test::FirstColumn(page);
        return columns;
    }
    QList<QStringList> previewedFirsts() const { return FirstColumns(output_.previewed); }
    // The pages of every print job, one after the other.
    QList<QStringList> printedFirsts() const
    {
        // Flattening hides where one job ends and the next begins; a test that cares about the
        // number of jobs checks `printed` itself.
        QList<QStringList> columns;
        for (const QList<report::ReportPage> &job : output_.printed)
            columns << FirstColumns(job);
        return columns;
    }

    // Loaded from no rows, so each test starts with an empty layout's settings.
    PrintSettings settings_ = LoadPrintSettings({});
};

TEST_F(PrintJobTest, PreviewOfTwentyFiveRowsAtTenNumbersEachPageAndPadsTheLast)
{
    fillTable(Numbers(1, 25));
    pageBy(10);
    // Three pages need two answers, as the question comes before the second and the third page but
    // not before the first.
    prompter_.queueAnswer(ui::Button::Yes);
    prompter_.queueAnswer(ui::Button::Yes);
    PrintJob job(context(), call());
    job.preview(settings_);
    EXPECT_EQ(previewedFirsts(), (QList<QStringList>{Numbers(1, 10), Numbers(1, 10), Numbers(1, 10)}));
    // Index 4 of the third page is row 25 of the table: its number is now 5, but its second cell
    // still reads "25-2". Index 5 is the first padding row, with a number and nothing else.
    EXPECT_EQ(output_.previewed[2].data->rows[4], (QStringList{u"5"_s, u"25-2"_s}));
    EXPECT_EQ(output_.previewed[2].data->rows[5], (QStringList{u"6"_s, {}}));
    EXPECT_EQ(prompter_.texts(), (QStringList{kNextPageQuestion, kNextPageQuestion}));
    EXPECT_TRUE(job.printed());
}

TEST_F(PrintJobTest, PrintOfTwentyFiveRowsAtTenSendsThreeUnchangedPagesAsOneJob)
{
    fillTable(Numbers(1, 25));
    pageBy(10);
    PrintJob job(context(), call());
    job.print(settings_);
    // Stops the test here unless there is exactly one job, since the flattened comparison below
    // would accept three jobs of one page each.
    ASSERT_EQ(output_.printed.size(), 1);
    EXPECT_EQ(printedFirsts(), (QList<QStringList>{Numbers(1, 10), Numbers(11, 20), Numbers(21, 25)}));
    EXPECT_TRUE(prompter_.texts().isEmpty());
    EXPECT_TRUE(job.printed());
}

// Eight rows fit on one page, so no answer is queued. The preview fills up to ten, while the print
// after it still sends eight, which shows that the padding does not reach the table.
TEST_F(PrintJobTest, EightRowsAtTenPreviewPaddedAndPrintOnceAsTheyAre)
{
    fillTable(Numbers(1, 8));
    pageBy(10);
    PrintJob job(context(), call());
    job.preview(settings_);
    job.print(settings_);
    EXPECT_EQ(previewedFirsts(), QList<QStringList>{Numbers(1, 10)});
    EXPECT_EQ(printedFirsts(), QList<QStringList>{Numbers(1, 8)});
}

TEST_F(PrintJobTest, NoBeforeThePageTwoEndsThePreviewAndKeepsItPrinted)
{
    fillTable(Numbers(1, 25));
    pageBy(10);
    // One No is enough: it ends the run after page one, and that one previewed page already makes
    // the job count as printed.
    prompter_.queueAnswer(ui::Button::No);
    PrintJob job(context(), call());
    job.preview(settings_);
    EXPECT_EQ(output_.previewed.size(), 1);
    EXPECT_TRUE(job.printed());
}

TEST_F(PrintJobTest, SectionsWithHeadingsAndRestartingNumbersPageInTheirOrder)
{
    const QStringList firsts = {u"原材料："_s, u"1"_s, u"2"_s, u"3"_s, u"成品："_s, u"1"_s, u"2"_s};
    fillTable(firsts);
    pageBy(3);
    PrintJob job(context(), call());
    job.print(settings_);
    // Pages break by row count alone, even inside a section: seven rows at three give 3, 3 and 1.
    EXPECT_EQ(printedFirsts(), (QList<QStringList>{firsts.mid(0, 3), firsts.mid(3, 3), firsts.mid(6)}));

    prompter_.queueAnswer(ui::Button::Yes);
    prompter_.queueAnswer(ui::Button::Yes);
    job.preview(settings_);
    // Numbering starts over on each page as well as after a heading. Page two holds "3", the
    // heading and "1", and shows "1", the heading, "1". Page three holds only "2", which becomes
    // "1" and is padded with "2" and "3".
    EXPECT_EQ(
        previewedFirsts(),
        (QList<QStringList>{{u"原材料："_s, u"1"_s, u"2"_s}, {u"1"_s, u"成品："_s, u"1"_s}, {u"1"_s, u"2"_s, u"3"_s}}));
}

TEST_F(PrintJobTest, WithoutPagingOneReportTakesEveryRow)
{
    fillTable(Numbers(1, 25));
    settings_.rowsPerPage = 10; // the switch stays off
    PrintJob job(context(), call());
    job.preview(settings_);
    // The opposite case: the switch is now on but the row count is zero, which also gives a single
    // report.
    pageBy(0);
    job.print(settings_);
    EXPECT_EQ(previewedFirsts(), QList<QStringList>{Numbers(1, 25)});
    EXPECT_EQ(printedFirsts(), QList<QStringList>{Numbers(1, 25)});
}

TEST_F(PrintJobTest, ARefusedBuildOutputsNothingAndDoesNotCountAsPrinted)
{
    fillTable(Numbers(1, 25));
    pageBy(10);
    output_.refusal = u"表格的宽度已经超过打印纸的可打印宽度，请调整后再打印。"_s;
    // The two answers carry the preview through all three pages, although each build is refused.
    prompter_.queueAnswer(ui::Button::Yes);
    prompter_.queueAnswer(ui::Button::Yes);
    PrintJob job(context(), call());
    job.preview(settings_);
    job.print(settings_);
    EXPECT_TRUE(output_.previewed.isEmpty());
    EXPECT_TRUE(output_.printed.isEmpty());
    // Three pages in the preview and three in the print each tell the refusal once, so a refused
    // page does not end either run.
    EXPECT_EQ(prompter_.texts().count(output_.refusal), 6);
    EXPECT_FALSE(job.printed());
}

TEST_F(PrintJobTest, APrintThePrinterRefusesIsToldAndDoesNotCountAsPrinted)
{
    fillTable(Numbers(1, 3));
    output_.printError = report::kNoPrinter;
    PrintJob job(context(), call());
    job.print(settings_);
    // The printer's message is the only text shown, in the wording the output returned.
    EXPECT_EQ(prompter_.texts(), QStringList{report::kNoPrinter});
    EXPECT_FALSE(job.printed());
}

TEST_F(PrintJobTest, APdfHoldsThePagesAPrintSendsAndCountsAsPrintedOnlyWhenWritten)
{
    fillTable(Numbers(1, 25));
    pageBy(10);
    PrintJob job(context(), call());
    job.printPdf(settings_);
    ASSERT_EQ(output_.pdfs.size(), 1);
    EXPECT_EQ(FirstColumns(output_.pdfs.first()),
              (QList<QStringList>{Numbers(1, 10), Numbers(11, 20), Numbers(21, 25)}));
    EXPECT_TRUE(output_.printed.isEmpty());
    EXPECT_TRUE(job.printed());

    output_.pdfWritten = false;
    // A new job, because the first one already counts as printed and could not show the
    // difference.
    PrintJob cancelled(context(), call());
    cancelled.printPdf(settings_);
    EXPECT_FALSE(cancelled.printed());
}

TEST_F(PrintJobTest, EveryOutputSavesTheDialogFirstAndBuildsFromTheSavedLayout)
{
    fillTable(Numbers(1, 2));
    settings_.title = u"进货单"_s;
    // The layout has no rows yet, so the title and paper rows found in the build input below can
    // only come from the save that print() makes first. The memo lines come from the call and the
    // work date from the context.
    PrintJob job(context(), {kLayout, &table_, QStringList{u"第一行"_s}});
    job.print(settings_);
    ASSERT_EQ(output_.builds.size(), 1);
    const BuildInput &input = output_.builds.first();
    EXPECT_EQ(FindSetting(input.rows, kMainTitle)->cfname, u"进货单"_s);
    EXPECT_TRUE(FindSetting(input.rows, kPaperRow));
    EXPECT_EQ(input.memoLines, QStringList{u"第一行"_s});
    EXPECT_EQ(input.workDate, u"2026-12-14"_s);
}

} // namespace print_paging_test
