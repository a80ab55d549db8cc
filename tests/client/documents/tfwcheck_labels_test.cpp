// Labels from a purchase document on a real server: the goods numbers made
// EAN codes in one write, or none written when a line is refused; the label
// rows with the pieces of every goods; the sample of the label layout.

#include "client/print/goods_numbers.h"
#include "client/print/label_call.h"
#include "client/print/print_table.h"
#include "client/print/tftmprintset.h"
#include "client/core/tdata.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>

namespace tfwcheck_labels_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DetailGrid;
using client::TFwcheck;
using test::ColumnOf;
using test::EnterLine;
using test::OnNestedDialog;
using ui::Button;

// Checks label printing from an unsaved purchase document, run for each database engine. A test
// sets the goods numbers in the database, enters the same numbers in the window, queues the
// answers to the two questions and calls printLabels(). The label dialog is read by a handler that
// must be registered before that call. Afterwards the grid, the stored numbers and the prompter's
// texts tell whether the conversion was written as a whole or not at all.
class PurchaseLabelsTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    PurchaseLabelsTest() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
        auto db = accountSet();
        // 商品C is on no entered line. Its number is the code that 5 turns into: padded to 0000005,
        // the weighted sum is 5 × 3 = 15, so the check digit is 5.
        db->execute(u"INSERT INTO goods (id, number, name, unit) VALUES (3, '00000055', '商品C', '个')"_s);
        takeIds(u"goods"_s, 3);
    }

    void setNumbers(const QString &first, const QString &second)
    {
        // Goods 1 and 2 are the keys EnterLines uses, so a test passes the same two numbers to
        // both. Each call overwrites what an earlier case left.
        auto db = accountSet();
        db->execute(u"UPDATE goods SET number = ? WHERE id = 1"_s, {first});
        db->execute(u"UPDATE goods SET number = ? WHERE id = 2"_s, {second});
    }

    QStringList storedNumbers()
    {
        QStringList numbers;
        for (const db::Row &row : accountSet()->query(u"SELECT number FROM goods ORDER BY id"_s))
            numbers << row.text(0);
        return numbers;
    }

    // Three lines: 商品A 2, 商品B without a quantity, 商品A 1.5; the first selected.
    static void EnterLines(TFwcheck &entry, const QString &firstNumber, const QString &secondNumber)
    {
        DetailGrid &grid = *entry.grid(0);
        EnterLine(grid, 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"商品编号"_s, firstNumber}, {u"数量"_s, u"2"_s}});
        EnterLine(grid, 2, u"2"_s, {{u"商品全名"_s, u"商品B"_s}, {u"商品编号"_s, secondNumber}, {u"数量"_s, u""_s}});
        EnterLine(grid, 3, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"商品编号"_s, firstNumber}, {u"数量"_s, u"1.5"_s}});
        grid.setCurrentCell(0, client::kRowNumberColumn);
    }

    void answerConversion(bool convert)
    {
        // The answers are used in order: the first question is always accepted, and only the
        // second, about converting, differs between tests.
        prompter_.queueAnswer(Button::Yes);
        prompter_.queueAnswer(convert ? Button::Yes : Button::No);
    }
};

TEST_P(PurchaseLabelsTest, ConvertedNumbersAreStoredAndEveryGoodsGetsItsPieces)
{
    setNumbers(u"123"_s, u"1234567890"_s);
    answerConversion(true);
    auto main = loggedIn();
    bool shown = false;
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        test::Choose(entry, u"name,agentid,id"_s, u"1"_s, u"张三"_s);
        EnterLines(entry, u"123"_s, u"1234567890"_s);
        ASSERT_TRUE(entry.button(u"SpeedButton12"_s)->isEnabled());
        OnNestedDialog(entry, [&](QDialog &dialog) {
            auto &labels = dynamic_cast<client::TFtmprintset &>(dialog);
            // The cast to a reference throws on another dialog, so the flag proves that the label
            // dialog itself opened. Without it the checks in this handler could be skipped
            // unnoticed.
            shown = true;
            EXPECT_EQ(labels.PrintName, client::kLabelLayout);
            EXPECT_EQ(labels.LabelSource, client::kPurchaseLabels);
            EXPECT_EQ(labels.BarcodeLength, 8);
            const report::ReportData rows = labels.LabelRows->read();
            const qsizetype number = rows.columns.indexOf(u"number"_s), pieces = rows.columns.indexOf(u"sl"_s);
            ASSERT_EQ(rows.rows.size(), 2);
            // 123 is padded to 0000123; weights 3 and 1 in turn give 1×3 + 2×1 + 3×3 = 14, so the
            // check digit is 6.
            EXPECT_EQ(rows.rows[0][number], u"00001236"_s);
            EXPECT_EQ(rows.rows[0][pieces], u"4"_s); // 2 + 1.5, rounded up
            // Ten digits do not fit the short code, so 1234567890 is padded to twelve; the
            // weighted sum is 85 and the check digit 5.
            EXPECT_EQ(rows.rows[1][number], u"0012345678905"_s);
            // A goods without a quantity still gets one label.
            EXPECT_EQ(rows.rows[1][pieces], u"1"_s);
        });
        entry.printLabels();
        const DetailGrid &grid = *entry.grid(0);
        EXPECT_EQ(grid.cell(3, ColumnOf(grid, u"商品编号"_s)), u"00001236"_s);
        EXPECT_EQ(grid.cell(2, ColumnOf(grid, u"商品编号"_s)), u"0012345678905"_s);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(prompter_.texts().size(), 2); // the two questions only
    EXPECT_EQ(storedNumbers(), (QStringList{u"00001236"_s, u"0012345678905"_s, u"00000055"_s}));
    client::PrintLayoutStore layout(main->settingsDatabase(), client::kLabelLayout);
    // The layout's sample is filled from 商品A, the goods of the selected line.
    EXPECT_EQ(layout.setting(u"条码位置大小"_s)->content, u"00001236"_s);
    EXPECT_EQ(layout.item(u"标签内容设置"_s, u"全名"_s)->content, u"商品A"_s);
    EXPECT_EQ(layout.item(u"标签内容设置"_s, u"经手人：张三"_s)->content, u"张三"_s);
    EXPECT_FALSE(main->scratchDatabase().hasTable(client::kPrintTempTable));
}

TEST_P(PurchaseLabelsTest, ARefusedLineWritesNoNumberAtAll)
{
    // The row is the line, counted from 1, that is current after the refusal. 00001235 has eight
    // digits, but 123 would need check digit 6. In the last case both numbers pad to 0000123 and
    // so collide with each other, not with a stored code.
    const struct {
        QString first;
        QString second;
        QString message;
        int row;
    } cases[] = {
        {u"123"_s, u"00001235"_s, client::kNumberWrongLength, 2},
        {u"123"_s, u"12B"_s, client::kNumberNotDigits, 2},
        {u"9999"_s, u"5"_s, client::NumberTakenMessage(u"00000055"_s), 2}, // 商品C holds it
        {u"123"_s, u"0000123"_s, client::NumberTakenMessage(u"00001236"_s), 1},
    };
    auto main = loggedIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        setNumbers(c.first, c.second);
        // The message is looked up by position below, so texts of the previous case must be gone.
        prompter_.clear();
        answerConversion(true);
        open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
            EnterLines(entry, c.first, c.second);
            entry.printLabels();
            const DetailGrid &grid = *entry.grid(0);
            EXPECT_EQ(grid.currentRow() + 1, c.row);
            // The first number could be converted by itself; it stays because the other one was
            // refused.
            EXPECT_EQ(grid.cell(1, ColumnOf(grid, u"商品编号"_s)), c.first);
        });
        // Positions 0 and 1 are the two questions. value() gives an empty string when there is no
        // third text, so a missing refusal fails the comparison.
        EXPECT_EQ(prompter_.texts().value(2), c.message);
        EXPECT_EQ(storedNumbers(), (QStringList{c.first, c.second, u"00000055"_s}));
        EXPECT_TRUE(driver_.done());
        EXPECT_EQ(driver_.unexpected(), QStringList());
    }
}

TEST_P(PurchaseLabelsTest, WithoutConversionTheNumbersStayAndNoLineMeansNoLabels)
{
    setNumbers(u"123"_s, u"1234567890"_s);
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        // Nothing has been entered yet, so the fifth row holds no goods. The refusal comes before
        // either question, which is why no answer is queued.
        entry.grid(0)->setCurrentCell(4, client::kRowNumberColumn);
        entry.printLabels();
        EXPECT_EQ(prompter_.texts(), QStringList{u"请先选中一行商品。"_s});
        prompter_.clear();
        EnterLines(entry, u"123"_s, u"1234567890"_s);
        answerConversion(false);
        int length = 0;
        OnNestedDialog(entry,
                       [&](QDialog &dialog) { length = dynamic_cast<client::TFtmprintset &>(dialog).BarcodeLength; });
        entry.printLabels();
        // The length follows the unconverted number 123 of the selected line; after a conversion
        // it is 8.
        EXPECT_EQ(length, 3);
    });
    EXPECT_EQ(storedNumbers(), (QStringList{u"123"_s, u"1234567890"_s, u"00000055"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PurchaseLabelsTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_labels_test
