// Printing a document list on a real server: the print dialog driven as the
// user drives it, its PDF written into a temporary output folder.

#include "client/print/list_print.h"
#include "tests/client/documents/document_lists_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/platform/report/output_tools.h"

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>

namespace document_list_print_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using test::Doc;

class DocumentListPrintTest : public test::DocumentListsFixture
{
protected:
    test::OutputDir output_; // prints write PDFs here
};

TEST_P(DocumentListPrintTest, AnEmptyListOpensNoDialog)
{
    auto main = loggedIn();
    auto drafts = list(*main, client::kDraftsMode);
    drafts->PrintClick();
    EXPECT_FALSE(driver_.seen().contains(u"打印设置"_s));
    EXPECT_EQ(driver_.unexpected(), QStringList());
    EXPECT_TRUE(output_.files().isEmpty());
}

TEST_P(DocumentListPrintTest, PrintingTheListInTheDialogWritesItsRows)
{
    add({{1, u"进货单"_s, u"2006-03-03"_s}, {2, u"零售单"_s, u"2006-03-01"_s}});
    auto main = loggedIn();
    auto drafts = list(*main, client::kDraftsMode);
    driver_.then([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"打印设置"_s);
        dialog.findChild<QAbstractButton *>(u"SpeedButton11"_s)->click();
        dialog.reject();
    });
    drafts->PrintClick();
    EXPECT_TRUE(driver_.done());
    const QStringList written = output_.files();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().startsWith(u"业务草稿打印-"_s));
    const QString path = output_.filePath(written.first());
    const QString text = test::PdfText(path);
    for (const QString &shown : {u"NO0001"_s, u"NO0002"_s, u"超级用户"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    test::SavePdfScreenshot(path, u"printed-list.png"_s);
}

// The ink of a PDF's first page that is red, as a reversed line prints.
int RedDots(const QString &pdf)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(u"page.png"_s);
    EXPECT_TRUE(test::RenderFirstPage(pdf, 100, png));
    const QImage page(png);
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (const QColor dot = page.pixelColor(x, y); dot.red() > 160 && dot.green() < 90 && dot.blue() < 90)
                ++red;
    return red;
}

// A reversed document and its red copy print marked as the list shows them:
// in red, apart from the line of a document that stands.
TEST_P(DocumentListPrintTest, TheHistoryPrintsReversedDocumentsInRed)
{
    KALVO_REQUIRE_TOOL(u"pdftoppm"_s);
    add({{1, u"零售单"_s, u"2006-03-02"_s, u"true"_s},
         {2, u"零售单"_s, u"2006-03-03"_s, u"true"_s, u"true"_s},
         {3, u"零售单"_s, u"2006-03-03"_s, u"true"_s, u"true"_s, 1, 1, -20}});
    auto main = loggedIn();
    auto history = list(*main, client::kHistoryMode);
    const client::PrintedList printed =
        client::PrintedListOf(*history->grid(), test::ColumnTitled(*history->grid(), u"行号"_s));
    ASSERT_EQ(printed.rows.size(), 3);
    EXPECT_EQ(printed.redRows, (QSet<qsizetype>{1, 2})) << "the reversed document and its red copy";
    // The file the print writes: a print within the same second takes a "-2" name.
    const auto print = [&](client::TFcheckinfo &list) {
        const QStringList before = output_.files();
        driver_.then([](QDialog &dialog) {
            dialog.findChild<QAbstractButton *>(u"SpeedButton11"_s)->click();
            dialog.reject();
        });
        list.PrintClick();
        EXPECT_TRUE(driver_.done());
        for (const QString &file : output_.files())
            if (!before.contains(file))
                return output_.filePath(file);
        return QString();
    };
    const QString reversed = print(*history);
    ASSERT_FALSE(reversed.isEmpty());
    EXPECT_GT(RedDots(reversed), 100);
    test::SavePdfScreenshot(reversed, u"printed-history-reversed.png"_s, 100);

    accountSet()->execute(u"UPDATE maincheck SET ifrollback = 'false'"_s);
    auto standing = list(*main, client::kHistoryMode);
    const QString plain = print(*standing);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(RedDots(plain), 0) << "nothing reversed, nothing red";
}

INSTANTIATE_TEST_SUITE_P(Engines, DocumentListPrintTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace document_list_print_test
