// What the entry window tells the clerk without a word asked: the purchase
// window whole (its buttons apart, its captions shown, as the screenshot
// shows it), the number the server gives a new document, the missing store
// of a fresh account set, and typing in the grids without the item view's
// warnings on standard error.

#include "tests/client/documents/entry_window_fixture.h"
#include "tests/client/screenshot.h"
#include "tests/client/window_look.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tfwcheck_guidance_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DetailGrid;
using client::TFwcheck;
using test::ColumnOf;

// The whole message the purchase window gives while the account set has no store; it names the
// menu path, so it changes with the menu.
const QString kNoStore = u"帐套中还没有分店仓库，单据无法保存。请先在菜单“基本信息”→“分店仓库”中添加分店仓库。"_s;

// Delivers the press straight to the widget, whether or not it has the focus or its window is
// active. No release follows.
void PressWithText(QWidget &widget, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
}

// Opens the editor of a line's cell, types `text` into it and ends it with Enter, as a clerk does.
void TypeIntoCell(DetailGrid &grid, int row, int column, const QString &text)
{
    grid.setFocus();
    grid.setCurrentCell(row - 1, column);
    // The first character goes to the grid as a typed key, the way an editor opens under a clerk's
    // hands.
    QKeyEvent firstKey(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.left(1));
    QApplication::sendEvent(&grid, &firstKey);
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.model()->index(row - 1, column)));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    // Replaces the whole content, so the character already sent to the grid does not appear twice.
    editor->setText(text);
    PressWithText(*editor, Qt::Key_Return);
    // Runs what Enter posted, so that the caller finds the value in the cell and the editor gone.
    QApplication::processEvents();
}

class EntryGuidanceTest : public test::EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryGuidanceTest() : EntryWindowFixture(GetParam()) {}

    // Adds no records, unlike the fixtures of the neighbouring tests: the first test needs an
    // account set without a store, and the others call addRecords themselves.
    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }
};

TEST_P(EntryGuidanceTest, AFreshSetSaysWhereStoresAreAddedUntilItHasOne)
{
    auto main = loggedIn();
    for (const QString &kind : {u"进货单录入"_s, u"会计凭证录入"_s})
        open(*main, kind, u"添加"_s, 0, [](TFwcheck &) {});
    // Two windows were opened but one message came, the purchase's; a voucher can be entered
    // without a store.
    EXPECT_EQ(prompter_.texts(), QStringList{kNoStore}) << "the voucher names no store";

    // The same main window goes on after the store is added, so the check has to be made anew when
    // an entry window opens, not once at login.
    addRecords();
    prompter_.clear();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &) {});
    EXPECT_EQ(prompter_.texts(), QStringList());
}

TEST_P(EntryGuidanceTest, TheNumberOfANewDocumentIsTheServersAndAStoredOneKeepsItsOwn)
{
    addRecords();
    auto main = loggedIn();
    const auto saved = open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        const auto *number = qobject_cast<QLineEdit *>(entry.fieldControl(u"number"));
        EXPECT_TRUE(number->isReadOnly());
        EXPECT_EQ(number->toolTip(), u"保存时自动编号，无须填写。"_s);
        test::FillPurchase(entry);
        entry.saveDraft();
    });
    // Opened for changing, the stored document has a number of its own, so the field takes typing
    // and the hint about automatic numbering is gone.
    open(*main, u"进货单录入"_s, u"修改"_s, saved.value(u"DocumentId"_s).toLongLong(), [](TFwcheck &entry) {
        const auto *number = qobject_cast<QLineEdit *>(entry.fieldControl(u"number"));
        EXPECT_FALSE(number->isReadOnly());
        EXPECT_TRUE(number->toolTip().isEmpty());
    });
}

TEST_P(EntryGuidanceTest, EnterEndingACellEditLeavesNoItemViewWarnings)
{
    addRecords();
    auto main = loggedIn();
    // Made before the window opens and kept to the end of the test, so that warnings from opening,
    // editing and closing are caught.
    const test::ItemViewWarnings warnings;
    open(*main, u"拆装/生产单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        entry.show();
        // Returns to the first grid after the second, so moving between grids with edits behind
        // them is covered too.
        for (int index : {0, 1, 0}) {
            DetailGrid &grid = *entry.grid(index);
            test::EnterLine(grid, 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}});
            const int quantity = ColumnOf(grid, u"数量"_s);
            TypeIntoCell(grid, 1, quantity, u"3"_s);
            EXPECT_EQ(grid.cell(1, quantity), u"3"_s);
            EXPECT_EQ(grid.indexWidget(grid.model()->index(0, quantity)), nullptr) << "the editor closed";
        }
    });
    EXPECT_EQ(test::ItemViewWarnings::seen(), QStringList());
}

TEST_P(EntryGuidanceTest, ThePurchaseWindowShowsItsButtonsApartAndItsCaptionsWhole)
{
    addRecords();
    auto main = loggedIn();
    open(*main, u"进货单录入"_s, u"添加"_s, 0, [](TFwcheck &entry) {
        test::FillPurchase(entry);
        // isVisibleTo asks whether the button would show if the window did, so the window need not
        // be on the screen yet.
        ASSERT_TRUE(entry.button(u"SpeedButton12"_s)->isVisibleTo(&entry)) << "打印标签 of a purchase";
        EXPECT_EQ(test::LookFaults(entry), QStringList());
        test::SaveScreenshot(entry, u"entry-purchase.png"_s);
    });
}

// Runs on two engines named here, not on the shared list.
INSTANTIATE_TEST_SUITE_P(Engines, EntryGuidanceTest, testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL));

} // namespace tfwcheck_guidance_test
