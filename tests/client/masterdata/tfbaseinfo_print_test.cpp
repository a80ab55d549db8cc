// The list window's prints on a real server: nothing for a list never
// searched, a goods list printed into a PDF, an envelope previewed, and the
// labels' number conversion as the window wires it (the conversion's own
// cases are the printing's tests).

#include "client/masterdata/tfbaseinfo.h"
#include "client/print/print_table.h"
#include "client/print/tftmprintset.h"
#include "tests/client/masterdata/chooser_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/platform/report/output_tools.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTableView>

namespace tfbaseinfo_print_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Clicks the list window's two print buttons, SpeedButton5 for the list itself and SpeedButton7
// for envelopes or goods labels, and checks what was asked, written or stored. A test fills the
// account set, logs in, opens a list and queues its dialog steps in driver_ and its answers in
// prompter_; these must be queued before the click that needs them. Printed output is read back
// from the PDFs in output_, and label data is picked up by onLabelDialog while that dialog is
// open.
const QString kPrintDialog = u"打印设置"_s;
// Compared in full with what the prompter recorded, so the mixed punctuation counts: the first
// comma is ASCII, the second is full-width.
const QString kConvert = u"标签是否包含条码,如果包含条码，系统将会把不符合条码编码规范的商品编码转换为规范的编码？"_s;
const QString kConvertAgain = u"请再次确认是否让系统自动转换商品编号？"_s;

class ListPrintWindowTest : public test::ChooserFixture
{
protected:
    // The check stands in SetUp because GoogleTest leaves out the test body when SetUp skips or
    // fails fatally.
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // The kind is set before show, so that the window knows what to list when it appears. Callers
    // declare main first, so the window is destroyed before it.
    std::unique_ptr<client::TFbaseinfo> list(client::TFmain &main, const QString &kind)
    {
        auto window = std::make_unique<client::TFbaseinfo>(main, windows_);
        window->BaseKind = kind;
        window->show();
        return window;
    }

    // Ids are given by the test, so that reading back by id gives a known order. Class and price
    // are the same for all goods here.
    void addGoods(qint64 id, const QString &number, const QString &name)
    {
        accountSet()->execute(u"INSERT INTO goods (id, number, name, class, lsprice) VALUES (?, ?, ?, '/商品', 10)"_s,
                              {id, number, name});
    }

    // The goods list after a search of every goods, with `row` current.
    std::unique_ptr<client::TFbaseinfo> searchedGoods(client::TFmain &main, int row)
    {
        auto window = list(main, u"商品录入"_s);
        // Queued before the click, since the search dialog opens during it.
        driver_.then(test::FillDialog(u"商品查询"_s, {}));
        window->SpeedButton8Click();
        goTo(*window, row);
        return window;
    }

    static void goTo(client::TFbaseinfo &window, int row)
    {
        window.grid()->setCurrentIndex(window.model().index(row, 1));
    }

    // Answers are used up in the order they are queued, so list them in the order of the
    // questions.
    void answer(const QList<ui::Button> &answers)
    {
        for (const ui::Button button : answers)
            prompter_.queueAnswer(button);
    }

    // Hides a shown column of the kind's list (after the login, which opens "health").
    void hideColumn(const QString &kind, const QString &efname)
    {
        // Both callers do this before they open the window, so that it is built without the
        // column.
        data_.Dbsetdata().execute(
            u"UPDATE writeset SET ifw = 'false' WHERE wname = ? AND setname = '主表字段' AND efname = ?"_s,
            {kind, efname});
    }

    // In id order, which need not be the order of the list or of the labels.
    QStringList storedNumbers() { return column(u"SELECT number FROM goods ORDER BY id"_s); }

    QStringList column(const QString &sql)
    {
        QStringList texts;
        for (const db::Row &row : accountSet()->query(sql))
            texts << row.text(0);
        return texts;
    }

    // Gives -1 when the grid has no current cell, as Qt's invalid index does.
    static int currentRow(client::TFbaseinfo &window) { return window.grid()->currentIndex().row(); }

    // The label dialog's goods numbers and barcode length, then it closes.
    void onLabelDialog()
    {
        // The step runs when the dialog opens, so the two fields hold its data only after the
        // click has returned. If some other dialog opens, the reference cast throws. Rejecting the
        // dialog lets the click finish.
        driver_.then([this](QDialog &dialog) {
            auto &labels = dynamic_cast<client::TFtmprintset &>(dialog);
            barcodeLength_ = labels.BarcodeLength;
            const qsizetype number = labels.GoodsData.columns.indexOf(u"number"_s);
            // A test can open the dialog several times; without this the numbers would pile up.
            labelNumbers_.clear();
            for (const QStringList &row : labels.GoodsData.rows)
                labelNumbers_ << row.value(number);
            dialog.reject();
        });
    }

    test::OutputDir output_; // prints and previews write PDFs here
    // No number has this length, so -1 shows that the label dialog never opened.
    int barcodeLength_ = -1;
    QStringList labelNumbers_;
};

TEST_P(ListPrintWindowTest, AListNeverSearchedPrintsNothing)
{
    // Both tables hold a record, so what keeps the prints silent is the empty list, not an empty
    // database.
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (501, 'L01', '王一', '/零售客户')"_s);
    addGoods(1, u"12345"_s, u"镜片1"_s);
    auto main = loggedIn();
    auto retail = list(*main, u"零售客户录入"_s);
    // The button is enabled, so the silence comes from the click's own check.
    EXPECT_TRUE(retail->findChild<QAbstractButton *>(u"SpeedButton5"_s)->isEnabled());
    retail->SpeedButton5Click();
    retail->SpeedButton7Click();
    auto goods = list(*main, u"商品录入"_s);
    goods->SpeedButton5Click();
    goods->SpeedButton7Click();
    EXPECT_EQ(driver_.unexpected(), QStringList());
    EXPECT_EQ(prompter_.texts(), QStringList());

    // A goods added since the window opened is listed, but no search was made.
    goods->ReloadRow(u"1"_s, u"添加"_s);
    goods->SpeedButton7Click();
    // With an empty list the same click was silent; now that a row is shown, the user is told why
    // nothing prints.
    EXPECT_EQ(prompter_.texts(), QStringList{u"请先查询出需要打印标签的商品后再进行此项操作。"_s});
    EXPECT_EQ(driver_.unexpected(), QStringList());
    EXPECT_TRUE(output_.files().isEmpty());
}

TEST_P(ListPrintWindowTest, AGoodsListPrintsItsRowsAsShown)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    addGoods(1, u"SP01"_s, u"镜片甲"_s);
    addGoods(2, u"SP02"_s, u"镜架乙"_s);
    auto main = loggedIn();
    auto window = searchedGoods(*main, 0);
    // SpeedButton11 writes the PDF while the dialog stays open, so the step closes it afterwards.
    driver_.then([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), kPrintDialog);
        dialog.findChild<QAbstractButton *>(u"SpeedButton11"_s)->click();
        dialog.reject();
    });
    window->SpeedButton5Click();
    EXPECT_TRUE(driver_.done());
    const QStringList written = output_.files();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().startsWith(u"商品打印-"_s));
    // A caption wider than its column wraps onto lines in its cell.
    const QString text = test::PdfText(output_.filePath(written.first())).remove(QRegularExpression(u"\\s"_s));
    // The expected texts contain no blanks because all white space was removed from the PDF's
    // text. 超级用户 is in no goods row, so the printout must add it itself.
    for (const QString &shown :
         {u"商品信息"_s, u"商品编号"_s, u"SP01"_s, u"镜片甲"_s, u"SP02"_s, u"镜架乙"_s, u"超级用户"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    // The table that print data passes through must be gone afterwards.
    EXPECT_FALSE(main->scratchDatabase().hasTable(client::kPrintTempTable));
}

TEST_P(ListPrintWindowTest, AnEnvelopeShowsThePartnerAndTheSender)
{
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    accountSet()->execute(
        u"INSERT INTO customer (id, number, name, class, yb, txdz, lxr, lxphone) VALUES "
        "(7, 'P01', '甲公司', '/批发客户', '100080', '北京市海淀区中关村大街1号', '李四', '010-62345678')"_s);
    // These settings are the sender's side of the envelope; the customer row above gives the
    // receiver's side.
    setAccountSetting(u"本单位信息"_s, u"单位全名"_s, u"光明眼镜店"_s);
    setAccountSetting(u"本单位信息"_s, u"单位地址"_s, u"天津市和平区"_s);
    setAccountSetting(u"本单位信息"_s, u"单位电话"_s, u"022-23456789"_s);
    setAccountSetting(u"本单位信息"_s, u"邮编"_s, u"300000"_s);
    auto main = loggedIn();
    auto window = list(*main, u"批发客户录入"_s);
    // Wholesale customers are listed without a search, unlike retail ones, so row 0 is already the
    // partner.
    goTo(*window, 0);
    driver_.then([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), kPrintDialog);
        dialog.findChild<QAbstractButton *>(u"SpeedButton10"_s)->click(); // 预览(&V)
        dialog.reject();
    });
    window->SpeedButton7Click();
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(prompter_.texts(), QStringList());
    const QStringList written = output_.files();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().startsWith(u"批发客户信封打印-"_s));
    const QString pdf = output_.filePath(written.first());
    const QString text = test::PdfText(pdf);
    // Name and contact are joined into one line with 〈收〉 after them, and the phone gets a caption.
    // White space is kept here because that line contains blanks.
    for (const QString &shown : {u"北京市海淀区中关村大街1号"_s, u"甲公司 李四 〈收〉"_s, u"电话：010-62345678"_s,
                                 u"光明眼镜店"_s, u"天津市和平区"_s, u"022-23456789"_s, u"300000"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    test::SavePdfScreenshot(pdf, u"envelope-preview.png"_s);
}

TEST_P(ListPrintWindowTest, AnEnvelopeNeedsThePostcodeColumn)
{
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (7, 'P01', '甲公司', '/批发客户')"_s);
    auto main = loggedIn();
    hideColumn(u"批发客户录入"_s, u"yb"_s);
    auto window = list(*main, u"批发客户录入"_s);
    goTo(*window, 0);
    window->SpeedButton7Click();
    // The postcode's column is required, not its value: with yb hidden the envelope stops at this
    // message and no dialog opens.
    EXPECT_EQ(prompter_.texts(), QStringList{u"请点击设置按钮，然后选中邮编项目。"_s});
    EXPECT_EQ(driver_.unexpected(), QStringList());
}

TEST_P(ListPrintWindowTest, TheNumbersAreConvertedOnlyAfterTwoYeses)
{
    addGoods(1, u"12345"_s, u"镜片1"_s);
    addGoods(2, u"123456789"_s, u"镜片2"_s);
    auto main = loggedIn();
    auto window = searchedGoods(*main, 1);
    struct Case {
        QList<ui::Button> answers;
        QStringList asked;
    };
    // One No is enough to refuse, at either question. The labels still open then, with the numbers
    // as stored.
    for (const Case &c :
         {Case{{ui::Button::No}, {kConvert}}, Case{{ui::Button::Yes, ui::Button::No}, {kConvert, kConvertAgain}}}) {
        // Drops the texts of the pass before, which would otherwise be compared again.
        prompter_.clear();
        answer(c.answers);
        onLabelDialog();
        window->SpeedButton7Click();
        EXPECT_EQ(prompter_.texts(), c.asked);
        EXPECT_EQ(storedNumbers(), (QStringList{u"12345"_s, u"123456789"_s}));
        EXPECT_EQ(labelNumbers_, (QStringList{u"12345"_s, u"123456789"_s}));
        // The length follows the current row: row 1 holds 123456789, nine characters, whereas row
        // 0 would give 5.
        EXPECT_EQ(barcodeLength_, 9);
    }
    const client::PrintLayoutStore labels(main->settingsDatabase(), u"商品标签打印"_s);
    EXPECT_EQ(labels.setting(u"条码位置大小"_s)->content, u"123456789"_s);

    // From here the current number is 12345, so the length below changes to that of its converted
    // form, 8.
    goTo(*window, 0);
    answer({ui::Button::Yes, ui::Button::Yes});
    onLabelDialog();
    window->SpeedButton7Click();
    // Short numbers are padded with zeros and given an EAN check digit. 12345 becomes 0012345 with
    // the weighted sum 33, so the digit is 7; 123456789 is too long for EAN-8 and becomes
    // 000123456789 with the sum 95, so the digit is 5.
    const QStringList converted{u"00123457"_s, u"0001234567895"_s};
    EXPECT_EQ(storedNumbers(), converted);
    // Looked up by caption, because the column's place depends on the stored column settings.
    const int numberColumn = window->model().columnTitled(u"商品编号"_s);
    ASSERT_GE(numberColumn, 0);
    EXPECT_EQ((QStringList{window->model().text(0, numberColumn), window->model().text(1, numberColumn)}), converted);
    // The grid rows stay where they were, but the labels change places: as texts, 0001234567895
    // sorts before 00123457, though 12345 came before 123456789.
    EXPECT_EQ(labelNumbers_, (QStringList{u"0001234567895"_s, u"00123457"_s})) << "read afresh, in the search's order";
    EXPECT_EQ(barcodeLength_, 8);
    EXPECT_EQ(driver_.unexpected(), QStringList());
}

TEST_P(ListPrintWindowTest, ARefusedNumberWritesNothingAndBecomesCurrent)
{
    addGoods(1, u"123"_s, u"镜片1"_s);
    addGoods(2, u"12345"_s, u"镜片2"_s);
    addGoods(3, u"12A45"_s, u"镜片3"_s);
    auto main = loggedIn();
    auto window = searchedGoods(*main, 0);
    // Two answers cover the two questions; the refusal that follows is a message that needs none.
    answer({ui::Button::Yes, ui::Button::Yes});
    window->SpeedButton7Click();
    EXPECT_EQ(prompter_.texts(), (QStringList{kConvert, kConvertAgain, u"请使用数字进行编码。"_s}));
    // The click began on row 0, so the move to row 2, the number with a letter, is made by the
    // refusal. The two numbers before it could be converted but stay as they were, in the table
    // and in the grid.
    EXPECT_EQ(currentRow(*window), 2);
    EXPECT_EQ(storedNumbers(), (QStringList{u"123"_s, u"12345"_s, u"12A45"_s}));
    EXPECT_EQ(window->model().text(0, window->model().columnTitled(u"商品编号"_s)), u"123"_s);
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(driver_.unexpected(), QStringList()) << "no label dialog";
}

TEST_P(ListPrintWindowTest, WithoutANumberColumnTheStoredNumberGivesTheLength)
{
    addGoods(1, u"96385074"_s, u"镜片1"_s);
    auto main = loggedIn();
    hideColumn(u"商品录入"_s, u"number"_s);
    auto window = searchedGoods(*main, 0);
    // The column is hidden from the grid, yet the label data still carries the number, which is
    // where the eight characters come from.
    onLabelDialog();
    window->SpeedButton7Click();
    EXPECT_EQ(prompter_.texts(), QStringList()) << "no conversion is offered";
    EXPECT_EQ(barcodeLength_, 8);
    EXPECT_EQ(labelNumbers_, QStringList{u"96385074"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, ListPrintWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfbaseinfo_print_test
