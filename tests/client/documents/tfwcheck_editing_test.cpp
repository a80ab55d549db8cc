// The entry window while the clerk works in it, with keys and clicks through
// the window system: what Esc, the close button and Alt+Q do to unsaved work,
// deleting a line with the mouse, totals that follow the typing, a line's
// amount shown as money and edited as its value, cells that refuse what the
// save would refuse, and a document without lines.

#include "client/documents/line_totals.h"
#include "common/replies.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/support/patience.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

namespace tfwcheck_editing_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DetailGrid;
using client::TFwcheck;
using client::TotalText;
using test::ColumnOf;
using test::EnterLine;
using test::FillPurchase;
using ui::Button;

// Compared with the prompter's texts word for word, so a change to the window's wording has to be
// made here too.
const QString kLeaveQuestion = u"当前数据尚未保存，退出后所做的修改将丢失，是否真的退出？"_s;

// The parameter is the database engine, so a test written once runs against each engine listed at
// the end of the namespace.
class EntryEditingTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryEditingTest() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
    }

    // Counts documents of any kind, since the query has no condition: 0 means that nothing at all
    // was stored in the account set.
    qint64 storedDocuments() { return accountSet()->query(u"SELECT id FROM maincheck"_s).size(); }
};

// Call this before sending keys: Press and EditCell ask QApplication for the focus widget, which
// belongs to the active window. A failed ASSERT leaves only this function, so the calling test
// runs on after it.
void Activate(TFwcheck &entry)
{
    entry.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry, test::kPatienceMs));
}

// Whether a button is held down: a mnemonic's click comes when the button is let up.
bool AButtonIsDown()
{
    // Looks through the widgets of the whole application, so a button held down in another window
    // counts as well.
    const QList<QWidget *> widgets = QApplication::allWidgets();
    return std::ranges::any_of(widgets, [](QWidget *widget) {
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        return button && button->isDown();
    });
}

// A key pressed where the focus is, as the user presses it, and the click of
// the button whose mnemonic it is, which comes after a short animation.
void Press(TFwcheck &entry, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Without a focus widget the key goes to the window itself, where its shortcuts and key
    // handling still get it.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &entry, key, modifiers);
    // For a plain Esc no button goes down and the wait ends at once. For Alt+Q the button stays
    // down during its animation, and a test that looked earlier would find the window still open.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AButtonIsDown(); }, test::kPatienceMs));
    QTest::qWait(0); // what the key and the click posted
}

// Opens the cell editor of a line cell and answers it.
QLineEdit *EditCell(DetailGrid &grid, int row, int column)
{
    grid.setFocus();
    grid.setCurrentCell(row - 1, column);
    // Null when the focus did not land in a line edit; a caller that dereferences the result
    // relies on the cell being editable.
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

// Sends real keys instead of calling setText, because QLineEdit reports textEdited only for the
// user's own edits. An empty `text` leaves the cell emptied, and in either case the editor stays
// open with its text not yet left.
void Retype(QLineEdit &editor, const QString &text)
{
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_Delete);
    QTest::keyClicks(&editor, text);
}

TEST_P(EntryEditingTest, EscAndTheCloseButtonAskBeforeUnsavedWorkIsLostAltQDoesNot)
{
    auto main = loggedIn();
    // Set inside the callback, where the window can still be asked, and checked after open() has
    // returned.
    bool closed = false;
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        Activate(entry);
        Press(entry, Qt::Key_Escape);
        closed = !entry.isVisible();
    });
    EXPECT_TRUE(closed) << "nothing typed: Esc closes at once";
    EXPECT_EQ(prompter_.texts(), QStringList());

    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        Activate(entry);
        FillPurchase(entry);
        Press(entry, Qt::Key_Escape);
        EXPECT_TRUE(entry.isVisible()) << "the default answer keeps the document";
        // QWidget::close() returns false when the window turns the close event down, here after
        // the default answer.
        EXPECT_FALSE(entry.close());
        EXPECT_TRUE(entry.isVisible());
        // Queued just before the close it is meant for; the two questions before it found no
        // queued answer and got the default.
        prompter_.queueAnswer(Button::Yes);
        EXPECT_TRUE(entry.close());
    });
    // One question for Esc, one for the refused close and one for the close answered with Yes.
    EXPECT_EQ(prompter_.texts(), QStringList(3, kLeaveQuestion));
    prompter_.clear();

    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        Activate(entry);
        // The document has to hold unsaved work here, or the missing question would prove nothing
        // about Alt+Q.
        FillPurchase(entry);
        Press(entry, Qt::Key_Q, Qt::AltModifier);
        closed = !entry.isVisible();
    });
    EXPECT_TRUE(closed) << "放弃退出 leaves without a question";
    EXPECT_EQ(prompter_.texts(), QStringList());
    // Covers the three windows together: neither Esc, nor the close button, nor Alt+Q leaves a
    // draft behind.
    EXPECT_EQ(storedDocuments(), 0);
}

TEST_P(EntryEditingTest, AStoredDocumentOpenedAndSavedClosesWithoutAQuestion)
{
    auto main = loggedIn();
    const auto result = open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        FillPurchase(entry);
        entry.saveDraft();
    });
    // The saved draft's id comes back as text in the window's result, and the second window opens
    // that document for changing.
    const qint64 id = result.value(u"DocumentId"_s).toLongLong();
    bool closed = false;
    open(*main, u"进货单录入"_s, u"修改"_s, id, [&](TFwcheck &entry) {
        Activate(entry);
        DetailGrid &grid = *entry.grid(0);
        // Opens two editors in turn without typing. Moving to the second leaves the first, and
        // that must not mark the document as changed.
        EditCell(grid, 1, ColumnOf(grid, u"数量"_s));
        EditCell(grid, 1, ColumnOf(grid, u"价格"_s));
        Press(entry, Qt::Key_Escape); // closes the cell editor
        Press(entry, Qt::Key_Escape);
        closed = !entry.isVisible();
    });
    EXPECT_TRUE(closed) << "walking through the cells changes nothing";
    EXPECT_EQ(prompter_.texts(), QStringList());
}

TEST_P(EntryEditingTest, DeleteClickedWithTheMouseEmptiesTheLineOfTheGridTheUserWasIn)
{
    auto main = loggedIn();
    const auto result = open(*main, u"进货单录入"_s, u"添加"_s, 0, [this](TFwcheck &entry) {
        Activate(entry);
        FillPurchase(entry);
        DetailGrid &grid = *entry.grid(0);
        // Quantity equals the line number and the price is 1, so the lines add 2, 3 and 4 to both
        // totals and the totals tell which line went.
        for (int row = 2; row <= 4; ++row)
            EnterLine(grid, row, u"1"_s,
                      {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, QString::number(row)}, {u"价格"_s, u"1"_s}});
        EditCell(grid, 3, ColumnOf(grid, u"数量"_s));
        QAbstractButton *remove = entry.button(u"SpeedButton6"_s);
        remove->setFocus(Qt::MouseFocusReason); // the click takes the focus from the grid
        prompter_.queueAnswer(Button::Yes);
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(grid.key(3), QString());
        EXPECT_EQ(entry.totalText(u"hjnumber"_s), TotalText(2 + 2 + 4)) << "the totals follow at once";
        EXPECT_EQ(entry.totalText(u"hjmoney"_s), TotalText(80 + 2 + 4));
        entry.saveDraft();
    });
    EXPECT_EQ(lines(result.value(u"DocumentId"_s).toLongLong()).size(), 3);
}

TEST_P(EntryEditingTest, TotalsFollowTheTypingAndAnEmptiedLineDropsAtOnce)
{
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        Activate(entry);
        FillPurchase(entry);
        DetailGrid &grid = *entry.grid(0);
        // FillPurchase enters 2 pieces for 80, a price of 40, so 5 pieces make 200. The cell is
        // not left before the totals are read, which shows that they follow the keys.
        Retype(*EditCell(grid, 1, ColumnOf(grid, u"数量"_s)), u"5"_s);
        EXPECT_EQ(entry.totalText(u"hjnumber"_s), TotalText(5));
        EXPECT_EQ(entry.totalText(u"hjmoney"_s), TotalText(200));
        // Emptying the goods name is enough to take the line out of both totals, though its
        // quantity of 5 was not touched.
        Retype(*EditCell(grid, 1, ColumnOf(grid, u"商品全名"_s)), QString());
        EXPECT_EQ(entry.totalText(u"hjnumber"_s), TotalText(0));
        EXPECT_EQ(entry.totalText(u"hjmoney"_s), TotalText(0));
    });
}

// 2.5 × 78.55 is 196.375: the line's amount shows as the money total does, its editor opens
// on the value, the save stores the value, and an amount typed is kept as typed.
TEST_P(EntryEditingTest, ALinesAmountShowsAsMoneyAndEditsAndSavesItsValue)
{
    // Types quantity and price, then opens the amount cell and returns its editor. Moving on to
    // the amount is also what ends the edit of the price.
    const auto enterLine = [](TFwcheck &entry) {
        Activate(entry);
        FillPurchase(entry);
        DetailGrid &grid = *entry.grid(0);
        Retype(*EditCell(grid, 1, ColumnOf(grid, u"数量"_s)), u"2.5"_s);
        Retype(*EditCell(grid, 1, ColumnOf(grid, u"价格"_s)), u"78.55"_s);
        return EditCell(grid, 1, ColumnOf(grid, u"金额"_s));
    };
    // Goes to another column of the same line, which ends the edit without moving to a new line.
    const auto leaveCell = [](DetailGrid &grid) { grid.setCurrentCell(0, ColumnOf(grid, u"商品全名"_s)); };
    auto main = loggedIn();
    const auto result = open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        const QLineEdit *editor = enterLine(entry);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), u"196.375"_s) << "the editor opens on the value";
        DetailGrid &grid = *entry.grid(0);
        leaveCell(grid);
        const int money = ColumnOf(grid, u"金额"_s);
        // cell() gives the value held and shownCell() the text painted: 196.375 is held in full
        // and shown rounded as 196.38.
        EXPECT_EQ(grid.cell(1, money), u"196.375"_s);
        EXPECT_EQ(grid.shownCell(1, money), u"196.38"_s);
        EXPECT_EQ(grid.shownCell(1, ColumnOf(grid, u"价格"_s)), u"78.55"_s) << "a price shows as it is held";
        entry.saveDraft();
    });
    const db::RowSet saved = lines(result.value(u"DocumentId"_s).toLongLong());
    ASSERT_EQ(saved.size(), 1);
    // An exact comparison works because 196.375 is 196 + 3/8, which a double holds without
    // rounding. A save of the shown text would give 196.38.
    EXPECT_EQ(saved.first().number(u"je"), 196.375);

    open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
        QLineEdit *editor = enterLine(entry);
        ASSERT_NE(editor, nullptr);
        // Quantity and price still multiply to 196.375, so a recalculation on leaving the cell
        // would overwrite the typed amount and be noticed.
        Retype(*editor, u"120.375"_s);
        DetailGrid &grid = *entry.grid(0);
        leaveCell(grid);
        const int money = ColumnOf(grid, u"金额"_s);
        EXPECT_EQ(grid.cell(1, money), u"120.375"_s);
        EXPECT_EQ(grid.shownCell(1, money), u"120.38"_s);
    });
}

TEST_P(EntryEditingTest, ACellRefusesWhatTheSaveWouldRefuseAndKeepsItsValue)
{
    // The cell is left by a click elsewhere (0), or by the key that moves on.
    struct Case {
        const char16_t *caption;
        const char16_t *typed;
        const char16_t *message;
        // 0 stands for the click elsewhere; other values are the Qt::Key to send.
        int leftBy;
    };
    // Both columns are tried with text that is no number and with a negative one, and the three
    // ways of leaving a cell all occur.
    const Case cases[] = {{u"数量", u"abc", u"请输入数字。", 0},
                          {u"数量", u"-2", u"数量不允许为负数。", Qt::Key_Return},
                          {u"价格", u"-1", u"价格不允许为负数。", Qt::Key_Tab},
                          {u"价格", u"4x", u"请输入数字。", Qt::Key_Return}};
    auto main = loggedIn();
    for (const Case &refused : cases) {
        const QString caption = QString::fromUtf16(refused.caption), typed = QString::fromUtf16(refused.typed);
        SCOPED_TRACE((caption + u' ' + typed).toStdString());
        prompter_.clear();
        open(*main, u"进货单录入"_s, u"添加"_s, 0, [&](TFwcheck &entry) {
            Activate(entry);
            FillPurchase(entry);
            DetailGrid &grid = *entry.grid(0);
            const int column = ColumnOf(grid, caption);
            // Read from the filled line, so one check serves both columns.
            const QString before = grid.cell(1, column);
            Retype(*EditCell(grid, 1, column), typed);
            // The refused text is still in the editor here. Taken as a quantity, -2 at a price of
            // 40 would have turned the total into -80.
            EXPECT_EQ(entry.totalText(u"hjmoney"_s), TotalText(80)) << "no amount from a refused text";
            if (refused.leftBy == 0)
                grid.setCurrentCell(0, ColumnOf(grid, u"商品全名"_s));
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(refused.leftBy));
            EXPECT_EQ(grid.cell(1, column), before);
            // Runs the event loop for a moment, so that a return of the cursor that is posted, not
            // made at once, has happened before it is checked.
            QTest::qWait(50);
            EXPECT_EQ(grid.currentColumn(), column) << "the cursor goes back to the cell";
            EXPECT_EQ(entry.totalText(u"hjmoney"_s), TotalText(80));
        });
        // One message for one refusal: going back to the cell must not raise it a second time.
        EXPECT_EQ(prompter_.texts(), QStringList{QString::fromUtf16(refused.message)});
    }
}

TEST_P(EntryEditingTest, ADocumentWithoutLinesIsNotStored)
{
    auto main = loggedIn();
    const auto result = open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        entry.saveDraft();
        EXPECT_TRUE(entry.isVisible());
        FillPurchase(entry);
        // Clears the key that ties the line to its goods while the visible name stays; such a line
        // does not count as a line of the document.
        entry.grid(0)->setCell(1, client::kKeyColumn, QString()); // a name typed but no goods chosen
        entry.saveAndContinue();
        EXPECT_TRUE(entry.isVisible());
    });
    // Two saves, two replies: the draft of the untouched document and the save of the line without
    // a key are refused alike.
    EXPECT_EQ(prompter_.texts(), QStringList(2, reply::kNoLines));
    EXPECT_EQ(result.value(u"Changed"_s), u"false"_s);
    EXPECT_EQ(storedDocuments(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryEditingTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace tfwcheck_editing_test
