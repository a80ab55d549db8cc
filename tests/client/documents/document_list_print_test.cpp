// Printing a document list on a real server: the print dialog driven as the
// user drives it, its PDF written into a temporary output folder.

#include "tests/client/documents/document_lists_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/platform/report/output_tools.h"

#include <QAbstractButton>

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

INSTANTIATE_TEST_SUITE_P(Engines, DocumentListPrintTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace document_list_print_test
