// The print dialog's files on a desktop without a printer or a spreadsheet
// program: a PDF from "PDF文件(&F)" and from the preview, and the
// spreadsheet export saved where the user chooses, its figures numbers and
// dates, opened by the desktop's program or else told where it lies. The
// save dialog starts in the folder the last file went to.

#include "client/print/saved_outputs.h"
#include "client/print/tfprintset.h"
#include "client/shell/client_settings.h"
#include "platform/report/desktop_open.h"
#include "platform/widgets/widget_prompter.h"
#include "tests/client/modal_driver.h"
#include "tests/client/print/print_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/platform/report/output_tools.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>

namespace print_files_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Answers save dialogs from its queue and keeps the folder each one offered.
class FileChoicePrompter : public ui::ScriptedPrompter
{
public:
    // The folder is noted before the scripted answer is fetched, so a cancelled dialog is recorded
    // too.
    QString saveFileName(const QString &caption, const QString &folder, const QString &filter) override
    {
        offered << folder;
        return ScriptedPrompter::saveFileName(caption, folder, filter);
    }
    QStringList offered;
};

// Prepares a layout with three pairs above a three-column table, and runs the dialog with the real
// `EngineOutput` and a prompter that answers the save dialogs.
class PrintFilesTest : public test::PrintFixture
{
protected:
    PrintFilesTest()
    {
        addItem(kGroupTop, u"日期"_s, 1);
        addItem(kGroupTop, u"编号"_s, 2);
        addItem(kGroupTop, u"合计"_s, 3);
        // The three values test how the export tells kinds apart: a date, a number whose leading
        // zeros matter, and an amount with a thousands separator.
        for (const auto &[caption, value] : QList<QPair<QString, QString>>{
                 {u"日期"_s, u"2026-12-14"_s}, {u"编号"_s, u"0012"_s}, {u"合计"_s, u"1,234.50"_s}}) {
            PrintRow row = *store_.item(kGroupTop, caption);
            row.content = value;
            store_.update(row);
        }
        const QStringList columns{u"行号"_s, u"品名"_s, u"价格"_s};
        for (int i = 0; i < columns.size(); ++i) {
            addItem(kGroupTable, columns[i], i + 1);
            PrintRow column = *store_.item(kGroupTable, columns[i]);
            // Column captions are bound to AB1, AB2 and AB3 in order, the same names the table is
            // created with below.
            column.efname = u"AB%1"_s.arg(i + 1);
            store_.update(column);
        }
        // The table starts without rows. Each test decides with `fillRows()` how many it needs.
        table_.create({u"AB1"_s, u"AB2"_s, u"AB3"_s});
    }

    void fillRows(int count)
    {
        for (int row = 1; row <= count; ++row)
            table_.append({QString::number(row), u"可乐"_s, u"2.40"_s});
    }

    std::unique_ptr<TFprintset> open()
    {
        // The dialog gets `engine_` as its output and the shared print table, so rows must be
        // filled in before a button is clicked.
        auto dialog = std::make_unique<TFprintset>(PrintContext{*health_, *scratch_, u"2026-12-14"_s, engine_},
                                                   PrintCall{kLayout, &table_, std::nullopt}, [] { return QString(); });
        // `FormShow()` is called directly, which prepares the dialog without putting a window on
        // the screen.
        dialog->FormShow();
        return dialog;
    }

    // A failed `ASSERT_TRUE` leaves only this helper, not the test that called it. The button's
    // name is printed so that the failure can be traced.
    static void click(TFprintset &dialog, const QString &name)
    {
        auto *button = dialog.findChild<QToolButton *>(name);
        ASSERT_TRUE(button) << name.toStdString();
        button->click();
    }

    QString path(const QString &name) const { return folder_.filePath(name); }

    // Returns 0 when the tool's output has no page count, so a missing or broken file fails the
    // comparison with the expected number.
    static int PdfPages(const QString &pdf)
    {
        const QRegularExpressionMatch pages =
            QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(test::RunTool(u"pdfinfo"_s, {pdf}));
        return pages.hasMatch() ? pages.captured(1).toInt() : 0;
    }

    // The order of these members matters: the settings use the store, the output uses the
    // settings, and `filePrompts_` installs `files_`. The ini file lies in the temporary folder,
    // so a test starts with no remembered output folder.
    QSettings clientStore_{folder_.filePath(u"client.ini"_s), QSettings::IniFormat};
    ClientSettings settings_{clientStore_};
    EngineOutput engine_{settings_};
    FileChoicePrompter files_;
    ui::ScopedPrompter filePrompts_{files_};
};

TEST_F(PrintFilesTest, ThePdfButtonWritesThePagesAPrintWouldSendWithoutAPrinter)
{
    KALVO_REQUIRE_TOOL(u"pdfinfo"_s);
    fillRows(25);
    auto dialog = open();
    // The check box and the spin box together limit a page to ten rows, so 25 rows need three
    // pages.
    dialog->findChild<QCheckBox *>(u"CheckBox7"_s)->setChecked(true);
    dialog->findChild<QSpinBox *>(u"SpinEdit13"_s)->setValue(10);
    // The name is queued without an ending, and the file is expected with ".pdf" added.
    files_.queueFileName(path(u"进货单"_s));
    click(*dialog, u"SpeedButton13"_s);

    const QString pdf = path(u"进货单.pdf"_s);
    EXPECT_EQ(PdfPages(pdf), 3) << "three pages of ten, ten and five rows";
    EXPECT_EQ(files_.texts(), QStringList{PdfSavedText(pdf)});
    EXPECT_TRUE(dialog->Printed());

    files_.clear();
    files_.queueFileName(QString()); // cancelled
    // A second dialog is opened so that the folder it offers has to come from the saved settings
    // and not from the first dialog's own state.
    auto again = open();
    click(*again, u"SpeedButton13"_s);
    // `offered` is not emptied by `clear()`, so index 1 is the second save dialog. It proposes the
    // layout's name in the folder of the first file.
    EXPECT_EQ(files_.offered.value(1), QDir(folder_.path()).filePath(kLayout + u".pdf"_s)) << "the last folder";
    EXPECT_TRUE(files_.texts().isEmpty());
    // Cancelling the save dialog writes nothing, reports nothing and does not count as printed.
    EXPECT_FALSE(again->Printed());
}

TEST_F(PrintFilesTest, ThePreviewOffersAPdfFile)
{
    KALVO_REQUIRE_TOOL(u"pdfinfo"_s);
    fillRows(3);
    auto dialog = open();
    files_.queueFileName(path(u"预览.pdf"_s));
    test::ModalDriver driver;
    // The step has to be queued before the click, because the preview is modal and the click
    // returns only once it is closed.
    driver.then([](QDialog &preview) {
        test::SaveScreenshot(preview, u"print_preview_pdf.png"_s);
        auto *pdf = preview.findChild<QToolButton *>(u"PdfButton"_s);
        ASSERT_TRUE(pdf);
        EXPECT_EQ(pdf->text(), u"PDF文件(&F)"_s);
        pdf->click();
        // Closes the preview so that the click that opened it can return.
        preview.reject();
    });
    click(*dialog, u"SpeedButton10"_s);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(driver.seen(), QStringList{report::kPrintJobTitle}) << "the preview, titled by the print job";
    EXPECT_EQ(PdfPages(path(u"预览.pdf"_s)), 1);
    EXPECT_EQ(files_.texts(), QStringList{PdfSavedText(path(u"预览.pdf"_s))});
}

TEST_F(PrintFilesTest, TheExportSavesWhereAskedWithFiguresAsNumbersAndDatesAndOpensIt)
{
    KALVO_REQUIRE_TOOL(u"unzip"_s);
    fillRows(2);
    QStringList opened;
    bool opens = true;
    // Replaces the desktop's program for the length of the test. `opens` is captured by reference,
    // so changing it later changes the answer of the same opener.
    report::ScopedFileOpener opener([&](const QString &file) {
        opened << file;
        return opens;
    });
    auto dialog = open();
    files_.queueFileName(path(u"导出.xlsx"_s));
    click(*dialog, u"SpeedButton5"_s);
    const QString book = path(u"导出.xlsx"_s);
    ASSERT_EQ(opened, QStringList{book});
    // A file that could be opened needs no message, unlike the second export below.
    EXPECT_TRUE(files_.texts().isEmpty());

    // Spreadsheets store a date as the days since 1899-12-30, so 2026-12-14 is 46370.
    const int serial = int(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 14)));
    // The pairs are in row 1, the table captions in row 3 and the first data row in row 4.
    // "1,234.50" loses its separator and final zero in the stored value, and the cell format
    // brings them back on display.
    const QList<std::tuple<QString, QString, QString>> figures{{u"B1"_s, QString::number(serial), u"yyyy-mm-dd"_s},
                                                               {u"F1"_s, u"1234.5"_s, u"#,##0.00"_s},
                                                               {u"A4"_s, u"1"_s, u"0"_s},
                                                               {u"C4"_s, u"2.4"_s, u"0.00"_s}};
    for (const auto &[reference, value, format] : figures) {
        const QString cell = test::WorkbookCell(book, reference);
        // `t="s"` marks a cell that refers to a shared text. A true number has its value directly
        // in the cell and no such mark.
        EXPECT_TRUE(cell.contains(u"<v>%1</v>"_s.arg(value)) && !cell.contains(u"t=\"s\""_s))
            << reference.toStdString() << ": " << cell.toStdString();
        EXPECT_EQ(test::WorkbookCellFormat(book, reference), format) << reference.toStdString();
    }
    // D1 holds "0012", which must stay text because a number would lose its zeros. The others are
    // captions and a product name.
    for (const QString &reference : {u"A1"_s, u"D1"_s, u"B4"_s, u"C3"_s})
        EXPECT_TRUE(test::WorkbookCell(book, reference).contains(u"t=\"s\""_s)) << reference.toStdString() << ": text";

    // From here the opener reports failure, so the export must still save the file, with ".xlsx"
    // added, and then tell the user where it lies.
    opens = false;
    files_.queueFileName(path(u"导出二"_s));
    click(*dialog, u"SpeedButton5"_s);
    EXPECT_EQ(files_.offered.value(1), QDir(folder_.path()).filePath(kLayout + u".xlsx"_s)) << "the last folder";
    EXPECT_EQ(files_.texts(), QStringList{WorkbookSavedText(path(u"导出二.xlsx"_s))});
    EXPECT_TRUE(QFileInfo::exists(path(u"导出二.xlsx"_s)));
}

TEST_F(PrintFilesTest, TheExportAsksInTheDesktopsSaveDialog)
{
    fillRows(2);
    // Overrides the scripted prompter for this test, so that the save dialog is a real window the
    // driver has to operate.
    widgets::WidgetPrompter desktop;
    ui::ScopedPrompter prompts(desktop);
    QStringList opened;
    report::ScopedFileOpener opener([&](const QString &file) {
        opened << file;
        return true;
    });
    // No file has been saved yet in this test, so the folder the dialog should start in is stored
    // beforehand.
    settings_.saveOutputFolder(folder_.path());
    auto dialog = open();
    dialog->show();
    test::ModalDriver driver;
    driver.then([this](QDialog &shown) {
        // The cast to a reference throws if some other dialog appears, so the step cannot carry on
        // with the wrong window.
        auto &files = dynamic_cast<QFileDialog &>(shown);
        EXPECT_EQ(files.windowTitle(), u"保存电子表格"_s);
        EXPECT_EQ(files.directory().absolutePath(), QDir(folder_.path()).absolutePath());
        test::SaveScreenshot(files, u"export_save_dialog.png"_s);
        files.selectFile(path(u"台账.xlsx"_s));
        // `accept()` is protected in `QFileDialog` but public in `QDialog`, hence the cast. The
        // call is virtual, so the file dialog's own version still runs.
        static_cast<QDialog &>(files).accept();
    });
    click(*dialog, u"SpeedButton5"_s);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(opened, QStringList{path(u"台账.xlsx"_s)});
    dialog->close();
}

} // namespace print_files_test
