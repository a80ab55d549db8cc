// The label dialog on a client beside a real server: the layout shown on
// its pages, sizes and gaps refused before anything is saved, the items
// added and deleted, a purchase's labels printed into a PDF whose
// barcodes a reader decodes, and labels saved as a PDF file.

#include "client/print/label_call.h"
#include "client/print/label_sheet.h"
#include "client/print/print_table.h"
#include "client/print/saved_outputs.h"
#include "client/print/tftmprintset.h"
#include "client/core/tdata.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/platform/report/output_tools.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace labels_dialog_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::PrintRow;
using client::TFtmprintset;

// Drives the label dialog from a logged-in client, with a scripted prompter and driver answering
// its questions. SetUp empties the label layout, so a test adds just the rows it needs, gives the
// dialog its PrintName, shows it and then clicks. Results are read from three places: the dialog's
// own controls, the rows in store_, and the PDF files in the output folder named by
// KALVO_OUTPUT_DIR. PrintName and the label data have to be set before the dialog is shown.
const QString kLabelLayout = u"商品标签打印"_s;

class LabelDialogTest : public test::ShellFixture
{
protected:
    // The login comes first, because the store works on the settings database of main_. The
    // delivered rows of the layout are then removed, so that counts and defaults in the tests
    // depend on nothing but what they add.
    void SetUp() override
    {
        main_ = loggedIn();
        ASSERT_TRUE(outputs_.isValid());
        qputenv("KALVO_OUTPUT_DIR", outputs_.path().toUtf8());
        store_.emplace(main_->settingsDatabase(), kLabelLayout);
        for (const PrintRow &row : store_->rows())
            store_->remove(row.id);
    }

    // The variable belongs to the whole process and would otherwise point later tests at a folder
    // that is deleted with this one.
    void TearDown() override { qunsetenv("KALVO_OUTPUT_DIR"); }

    void addRow(const QString &setname, const QString &caption, const QString &field, const QString &ptype,
                bool printed)
    {
        PrintRow row;
        row.setname = setname;
        row.cfname = caption;
        row.efname = field;
        // An item without a field is identified by its caption.
        row.idstring = field.isEmpty() ? caption : field;
        row.ptype = ptype;
        row.ifp = printed ? u"true"_s : u"false"_s;
        store_->append(row);
    }

    // Two items that print and one that does not: the tests count on three entries in the list and
    // two in the grid.
    void addItems()
    {
        addRow(client::kLabelItems, u"全名"_s, u"name"_s, u"名+值"_s, true);
        addRow(client::kLabelItems, u"价格"_s, u"lsprice"_s, u"名+值"_s, true);
        addRow(client::kLabelItems, u"产地"_s, u"cd"_s, u"名+值"_s, false);
    }

    // Looks in the folder itself and not below it, so a PDF saved into a subfolder does not count
    // as an output.
    QStringList outputs() const { return QDir(outputs_.path()).entryList({u"*.pdf"_s}); }

    std::unique_ptr<client::TFmain> main_;
    QTemporaryDir outputs_;
    // Declared after main_, so it is destroyed first, before the client whose database it was
    // given.
    std::optional<client::PrintLayoutStore> store_;
};

TEST_F(LabelDialogTest, TheLayoutShowsOnThePages)
{
    addItems();
    PrintRow small;
    small.setname = u"小标题"_s;
    small.cfname = u"本店商品"_s;
    small.fontname = u"黑体"_s;
    small.fontsize = 30;
    store_->append(small);
    TFtmprintset dialog(*main_);
    dialog.PrintName = kLabelLayout;
    dialog.show();
    const client::LabelSettings shown = dialog.settings();
    EXPECT_EQ(dialog.findChild<QLineEdit *>(u"Edit2"_s)->text(), u"本店商品"_s);
    EXPECT_EQ(shown.smallTitle.font, (report::FontSpec{u"黑体"_s, 30}));
    // No title row was stored, so this is the dialog's default font.
    EXPECT_EQ(shown.bigTitle.font, (report::FontSpec{u"宋体"_s, 20}));
    EXPECT_EQ(dialog.itemList()->count(), 3);
    EXPECT_EQ(dialog.itemGrid()->rowCount(), 2);
    EXPECT_EQ(dialog.size(), QSize(620, 409));
    for (int page = 0; page < 3; ++page) {
        dialog.pages()->setCurrentIndex(page);
        test::SaveScreenshot(dialog, u"labels_dialog_page%1.png"_s.arg(page + 1));
    }
    // Checking an item puts it last in the grid; unchecking closes the gap.
    dialog.itemList()->item(2)->setCheckState(Qt::Checked);
    // The grid starts with 全名 and 价格. Checking 产地 makes three, and unchecking 全名 leaves 价格 as 1
    // and 产地 as 2.
    dialog.itemList()->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(dialog.itemGrid()->rowCount(), 2);
    EXPECT_EQ(dialog.settings().items.last().cfname, u"产地"_s);
    EXPECT_EQ(dialog.settings().items.last().ord, 2);
}

TEST_F(LabelDialogTest, BadSizesAndGapsSaveAndPrintNothing)
{
    const struct {
        QString box;
        QString typed;
        QString message;
    } cases[] = {
        {u"GapAcross"_s, u"十"_s, client::kGapsRefused},
        {u"GapDown"_s, u"-1"_s, client::kGapsRefused},
        {u"LabelWidth"_s, u"abc"_s, client::kSizesRefused},
        {u"LabelTop"_s, u"-3"_s, client::kSizesRefused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        prompter_.clear();
        // A new dialog for each case, so that a bad value from the case before cannot cause the
        // message.
        TFtmprintset dialog(*main_);
        dialog.PrintName = kLabelLayout;
        dialog.FormShow();
        dialog.findChild<QLineEdit *>(c.box)->setText(c.typed);
        dialog.PrintClick();
        EXPECT_EQ(prompter_.texts(), QStringList{c.message});
        // The layout must still be empty: the check has to come before the save, not just before
        // the print.
        EXPECT_TRUE(store_->rows().isEmpty());
        EXPECT_TRUE(outputs().isEmpty());
    }
}

TEST_F(LabelDialogTest, ItemsAreAddedAndOnlyTheUsersOnesDeleted)
{
    addItems();
    TFtmprintset dialog(*main_);
    dialog.PrintName = kLabelLayout;
    dialog.FormShow();
    // Clicked on the first page on purpose; it is refused with a message and opens no name dialog,
    // so nothing needs to be queued for it.
    dialog.AddItemClick();
    dialog.pages()->setCurrentIndex(2);
    // The answers are queued before the clicks that open the dialogs. The first name is new; the
    // second repeats an item and is refused, which leaves four entries.
    driver_.then(test::FillDialog(u"打印项目名称"_s, {u"备注"_s}))
        .then(test::FillDialog(u"打印项目名称"_s, {u"全名"_s}));
    dialog.AddItemClick();
    dialog.AddItemClick();
    EXPECT_EQ(dialog.itemList()->count(), 4);
    EXPECT_EQ(store_->item(client::kLabelItems, u"备注"_s)->ptype, u"名"_s);
    // Row 0 is 全名, which is kept even after a Yes, since the refusal comes only after the
    // question. Row 3 is the added 备注, which really goes.
    dialog.itemList()->setCurrentRow(0);
    prompter_.queueAnswer(ui::Button::Yes);
    dialog.DeleteItemClick();
    dialog.itemList()->setCurrentRow(3);
    prompter_.queueAnswer(ui::Button::Yes);
    dialog.DeleteItemClick();
    EXPECT_EQ(prompter_.texts(),
              (QStringList{u"页面设置不能添加打印项目。"_s, u"项目名称不能重复，请重新输入。"_s,
                           u"是否真的删除此项目？"_s, u"不能删除系统项目。"_s, u"是否真的删除此项目？"_s}));
    EXPECT_EQ(dialog.itemList()->count(), 3);
    EXPECT_FALSE(store_->item(client::kLabelItems, u"备注"_s));
}

TEST_F(LabelDialogTest, APurchasePrintsARowOfLabelsPerThreePiecesWithReadableBarcodes)
{
    KALVO_REQUIRE_TOOL(u"zbarimg"_s);
    addItems();
    // Created before the dialog, which holds only a pointer to it, so it outlives the dialog.
    client::PrintTable lines(main_->scratchDatabase());
    lines.create({u"number"_s, u"name"_s, u"lsprice"_s, u"sl"_s});
    // Seven pieces at three labels a row need three rows; the second line has no pieces and prints
    // nothing.
    lines.append({u"96385074"_s, u"商品A"_s, u"12"_s, u"7"_s});
    lines.append({u"00001236"_s, u"商品B"_s, u"3"_s, u"0"_s});
    TFtmprintset dialog(*main_);
    dialog.PrintName = kLabelLayout;
    dialog.LabelSource = client::kPurchaseLabels;
    dialog.BarcodeLength = 8;
    dialog.LabelRows = &lines;
    dialog.FormShow();
    EXPECT_EQ(dialog.findChild<QComboBox *>(u"BarcodeType"_s)->currentText(), u"EAN13"_s);
    // Three labels take 150 mm plus two gaps; a fourth would need 200 mm before any gap.
    dialog.findChild<QLineEdit *>(u"LabelWidth"_s)->setText(u"50"_s); // 3 across 185 mm
    const std::optional<report::ReportPage> page = dialog.BuildLabelReport();
    ASSERT_TRUE(page && page->data);
    EXPECT_EQ(page->data->rows.size(), 3);
    // The type follows the eight-digit numbers only when the report is built, which is why the box
    // still showed EAN13 after FormShow.
    EXPECT_EQ(dialog.findChild<QComboBox *>(u"BarcodeType"_s)->currentText(), u"EAN8"_s);

    dialog.PrintClick();
    EXPECT_EQ(prompter_.texts(), QStringList());
    ASSERT_EQ(outputs().size(), 1);
    const QString pdf = outputs_.filePath(outputs().first());
    EXPECT_TRUE(outputs().first().startsWith(kLabelLayout + u'-'));
    EXPECT_TRUE(test::PdfBarcodes(pdf).contains(u"EAN-8:96385074"_s));
    test::SavePdfScreenshot(pdf, u"labels_sheet.png"_s);
    // The table used for the page must be gone once the print is done.
    EXPECT_FALSE(main_->scratchDatabase().hasTable(client::kPageTempTable));
}

// The PDF file goes where the user chooses, without a printer and without
// the test's output folder.
TEST_F(LabelDialogTest, ThePdfButtonWritesTheLabelsWhereTheUserChooses)
{
    KALVO_REQUIRE_TOOL(u"pdfinfo"_s);
    addItems();
    TFtmprintset dialog(*main_);
    dialog.PrintName = kLabelLayout;
    // Goods handed over directly, with no quantity column; the single line gives a single page.
    dialog.GoodsData = {{u"number"_s, u"name"_s, u"lsprice"_s}, {{u"96385074"_s, u"商品A"_s, u"12"_s}}};
    dialog.BarcodeLength = 8;
    dialog.FormShow();
    const QString pdf = outputs_.filePath(u"chosen/标签.pdf"_s);
    // The subfolder keeps the chosen file apart from the output folder, which has to stay empty
    // below.
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    prompter_.queueFileName(pdf);
    dialog.PdfClick();
    EXPECT_EQ(prompter_.texts(), QStringList{client::PdfSavedText(pdf)});
    EXPECT_TRUE(test::RunTool(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    EXPECT_TRUE(outputs().isEmpty());
}

} // namespace labels_dialog_test
