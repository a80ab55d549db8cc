// The print dialog offscreen: what it loads into its tabs, the item commands
// and their refusals, the values its boxes take, an output run from it, and
// the question before Esc throws changed settings away.

#include "client/print/picked_items_model.h"
#include "client/print/tfprintset.h"
#include "tests/client/print/print_fixture.h"
#include "tests/client/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace tfprintset_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Replaces the box's value by key presses, one per character, so that the text passes the box's
// own validation. setValue would silently clamp to the range and could not show whether a value
// can be typed.
void Type(QSpinBox &box, const QString &text)
{
    box.selectAll();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&box, &press);
    }
}

// Opens the dialog on the fixture's stored rows and reaches its widgets by object name. Check
// lists and grids are numbered alike: 1 is the table group, 2 the top and 3 the bottom. These are
// also their tab indexes, with the page settings on tab 0.
class TFprintsetTest : public test::PrintFixture
{
protected:
    std::unique_ptr<TFprintset> open()
    {
        // The dialog calls this for the name of a new item. Past the end of names_, value() gives
        // an empty string. The lambda holds the fixture, which outlives the dialogs because the
        // tests keep them as locals.
        auto dialog = std::make_unique<TFprintset>(context(), call(), [this] { return names_.value(asked_++); });
        dialog->FormShow();
        return dialog;
    }
    template <class T>
    T *find(TFprintset &dialog, const QString &name)
    {
        T *found = dialog.findChild<T *>(name);
        EXPECT_TRUE(found) << qPrintable(name);
        return found;
    }
    QSpinBox *spin(TFprintset &dialog, int number) { return find<QSpinBox>(dialog, u"SpinEdit%1"_s.arg(number)); }
    QStringList grid(TFprintset &dialog, int number)
    {
        const QAbstractItemModel *model = find<QTableView>(dialog, u"DBGrid%1"_s.arg(number))->model();
        QStringList rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + u' ' + model->index(r, 1).data().toString();
        return rows;
    }
    // Null when the list has no such caption, which is how the delete test sees that an item is
    // gone.
    QListWidgetItem *entry(TFprintset &dialog, int number, const QString &caption)
    {
        const auto found =
            find<QListWidget>(dialog, u"CheckListBox%1"_s.arg(number))->findItems(caption, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void click(TFprintset &dialog, const QString &button) { find<QToolButton>(dialog, button)->click(); }
    void onTab(TFprintset &dialog, int tab) { find<QTabWidget>(dialog, u"PageControl1"_s)->setCurrentIndex(tab); }
    // The 100 x 80 size differs from the named papers used here, so a test can tell whether the
    // dialog took the size from the row or from the name.
    void addPaper(const QString &pagesize)
    {
        PrintRow paper;
        paper.setname = kPaperRow;
        paper.pagesize = pagesize;
        paper.way = kPortrait;
        paper.height = 100;
        paper.width = 80;
        addSetting(paper);
    }

    QStringList names_;
    int asked_ = 0;
};

TEST_F(TFprintsetTest, LoadsTheLayoutIntoItsTabs)
{
    // Orders 7, 3 and 9 come out as 2, 1 and 3: sorted and renumbered without gaps. Order 0
    // belongs to an item that is listed but not ticked.
    addItem(kGroupTop, u"单号"_s, 7);
    addItem(kGroupTop, u"日期"_s, 3);
    addItem(kGroupTop, u"备注"_s, 0);
    addItem(kGroupTop, u"客户"_s, 9);
    addItem(kGroupTable, u"行号"_s, 1, 10);
    addItem(kGroupTable, u"品名"_s, 2, 60);
    addItem(kGroupFooter, u"操作员"_s, 1);
    addPaper(u"A5"_s);
    fillTable({u"1"_s});
    auto dialog = open();

    EXPECT_EQ(grid(*dialog, 2), (QStringList{u"1 日期"_s, u"2 单号"_s, u"3 客户"_s}));
    EXPECT_EQ(entry(*dialog, 2, u"备注"_s)->checkState(), Qt::Unchecked);
    EXPECT_EQ(entry(*dialog, 2, u"客户"_s)->checkState(), Qt::Checked);
    EXPECT_EQ(find<QComboBox>(*dialog, u"ComboBox1"_s)->currentText(), u"A5"_s);
    // A5 sets 210 x 148 and locks both boxes, whatever size the stored row holds.
    EXPECT_EQ(spin(*dialog, 5)->value(), 210);
    EXPECT_EQ(spin(*dialog, 6)->value(), 148);
    EXPECT_FALSE(spin(*dialog, 5)->isEnabled());
    EXPECT_FALSE(spin(*dialog, 6)->isEnabled());
    EXPECT_EQ(dialog->windowTitle(), u"打印设置"_s);
    EXPECT_EQ(dialog->size(), QSize(620, 409));

    dialog->show();
    // Checked after show(), since isVisible() is false for the widgets of a window that has not
    // been shown.
    EXPECT_FALSE(find<QToolButton>(*dialog, u"SpeedButton6"_s)->isVisible());
    const QStringList tabs = {u"page"_s, u"table"_s, u"top"_s, u"bottom"_s, u"footer"_s, u"other"_s};
    for (int tab = 0; tab < tabs.size(); ++tab) {
        onTab(*dialog, tab);
        test::SaveScreenshot(*dialog, u"print-dialog-%1-%2.png"_s.arg(tab + 1).arg(tabs[tab]));
    }
    dialog->close();
}

TEST_F(TFprintsetTest, ACustomPaperKeepsItsSizeAndChoosingANamedPaperFixesIt)
{
    addPaper(kCustomPaper);
    auto dialog = open();
    EXPECT_EQ(spin(*dialog, 5)->value(), 100);
    EXPECT_EQ(spin(*dialog, 6)->value(), 80);
    EXPECT_TRUE(spin(*dialog, 5)->isEnabled());

    auto *paper = find<QComboBox>(*dialog, u"ComboBox1"_s);
    paper->setCurrentText(u"B5"_s);
    // Called by hand, so the test does not depend on which signals a change made in code sends.
    dialog->ComboBox1Change();
    EXPECT_EQ(spin(*dialog, 5)->value(), 257);
    EXPECT_EQ(spin(*dialog, 6)->value(), 182);
    EXPECT_FALSE(spin(*dialog, 6)->isEnabled());
}

TEST_F(TFprintsetTest, ANewLayoutShowsThePaperAndMarginsItPrintsWith)
{
    fillTable({u"1"_s});
    auto dialog = open();
    EXPECT_EQ(find<QComboBox>(*dialog, u"ComboBox1"_s)->currentText(), u"A4"_s);
    EXPECT_FALSE(spin(*dialog, 5)->isEnabled());
    const auto shown = [&] {
        QList<int> values;
        for (int number = 1; number <= 6; ++number)
            values << spin(*dialog, number)->value();
        return values;
    };
    const QList<int> fresh = shown(); // top, bottom, left, right, length, width
    // No paper or margins row is stored, so these are the values the dialog falls back on.
    EXPECT_EQ(fresh, (QList<int>{3, 10, 10, 10, 297, 210}));
    dialog->show();
    test::SaveScreenshot(*dialog, u"print-dialog-new-layout.png"_s);

    // Printing saves the settings, so the rows that were missing before now hold what the boxes
    // showed.
    click(*dialog, u"SpeedButton11"_s);
    EXPECT_EQ(shown(), fresh);
    const std::optional<PrintRow> paper = store_.setting(kPaperRow);
    const std::optional<PrintRow> margins = store_.setting(kMarginsRow);
    ASSERT_TRUE(paper && margins);
    EXPECT_EQ(std::tuple(paper->pagesize, paper->height, paper->width, paper->way),
              std::tuple(u"A4"_s, 297.0, 210.0, kPortrait));
    EXPECT_EQ((QList<double>{margins->tp, margins->height, margins->lft, margins->width}),
              (QList<double>{3, 10, 10, 10}));
}

TEST_F(TFprintsetTest, TheBoxesTakeValuesBeyondAnyPaperAndBelowZero)
{
    // The length box takes keys only with the custom paper; a named one disables it.
    addPaper(kCustomPaper);
    auto dialog = open();
    Type(*spin(*dialog, 5), u"420"_s);
    // The box lets a negative value through; BuildReportPage is where a margin below zero is
    // refused.
    Type(*spin(*dialog, 1), u"-5"_s);
    EXPECT_EQ(spin(*dialog, 5)->value(), 420);
    EXPECT_EQ(spin(*dialog, 1)->value(), -5);
    for (int number = 1; number <= 15; ++number) {
        EXPECT_EQ(spin(*dialog, number)->minimum(), -10000) << number;
        EXPECT_EQ(spin(*dialog, number)->maximum(), 10000) << number;
    }
}

TEST_F(TFprintsetTest, TitleLeftSpacingsSurviveAPrint)
{
    for (const auto &[name, value] : {std::pair{u"大标题左间距"_s, 30}, std::pair{u"小标题左间距"_s, 40}}) {
        PrintRow row;
        row.setname = name;
        row.tp = value;
        addSetting(row);
    }
    fillTable({u"1"_s});
    auto dialog = open();
    EXPECT_EQ(spin(*dialog, 14)->value(), 30);
    EXPECT_EQ(spin(*dialog, 15)->value(), 40);
    click(*dialog, u"SpeedButton11"_s);
    EXPECT_TRUE(dialog->Printed());
    EXPECT_EQ(store_.setting(u"大标题左间距"_s)->tp, 30);
    EXPECT_EQ(store_.setting(u"小标题左间距"_s)->tp, 40);
    EXPECT_EQ(spin(*dialog, 14)->value(), 30);
}

TEST_F(TFprintsetTest, EscAsksBeforeChangedSettingsAreLostButNotAfterAPrintSavedThem)
{
    fillTable({u"1"_s});
    const auto escape = [](TFprintset &dialog) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };
    auto untouched = open();
    // Shown first, so that being hidden afterwards means that Esc closed it.
    untouched->show();
    escape(*untouched);
    EXPECT_FALSE(untouched->isVisible()) << "nothing changed: Esc closes at once";

    auto dialog = open();
    dialog->show();
    spin(*dialog, 14)->setValue(25);
    // No answer is queued, so the prompter gives its default and the dialog stays open. The exact
    // list compared below also shows that the untouched dialog asked nothing.
    escape(*dialog);
    EXPECT_TRUE(dialog->isVisible()) << "the default answer keeps the settings";
    EXPECT_EQ(prompter_.texts(), QStringList(u"当前数据尚未保存，退出后所做的修改将丢失，是否真的退出？"_s));
    click(*dialog, u"SpeedButton11"_s); // the print saves them
    // The print has stored the changed spacing, so Esc closes without a second question.
    escape(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(prompter_.texts().size(), 1);
}

TEST_F(TFprintsetTest, TickingAppendsAndUntickingMovesTheLaterItemsUp)
{
    for (int ord = 1; ord <= 3; ++ord)
        addItem(kGroupBottom, u"项%1"_s.arg(ord), ord);
    auto dialog = open();
    // Unticking 项2 closes the gap, so 项3 moves up to 2. Ticking it again puts it at the end as 3,
    // not back in its old place.
    entry(*dialog, 3, u"项2"_s)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(grid(*dialog, 3), (QStringList{u"1 项1"_s, u"2 项3"_s}));
    entry(*dialog, 3, u"项2"_s)->setCheckState(Qt::Checked);
    EXPECT_EQ(grid(*dialog, 3), (QStringList{u"1 项1"_s, u"2 项3"_s, u"3 项2"_s}));
}

TEST_F(TFprintsetTest, AddingRefusesATakenNameInTheSameGroupOnly)
{
    // Three names serve four clicks, because the table tab refuses before it asks for one. The
    // second name is the duplicate, and the third is accepted since the bottom group has no item
    // of that name yet.
    names_ = {u"经手人"_s, u"经手人"_s, u"经手人"_s};
    auto dialog = open();
    onTab(*dialog, 1);
    click(*dialog, u"SpeedButton3"_s);
    onTab(*dialog, 2);
    click(*dialog, u"SpeedButton3"_s);
    click(*dialog, u"SpeedButton3"_s);
    onTab(*dialog, 3);
    click(*dialog, u"SpeedButton3"_s);
    EXPECT_EQ(prompter_.texts(), (QStringList{u"表格设置不能添加打印项目。"_s, u"项目名称不能重复，请重新输入。"_s}));
    const PrintRow added = *store_.item(kGroupTop, u"经手人"_s);
    EXPECT_EQ(QStringList({added.idstring, added.ptype, added.ifp}), (QStringList{u"经手人"_s, u"名"_s, u"true"_s}));
    EXPECT_EQ(added.width, 25);
    EXPECT_TRUE(store_.item(kGroupBottom, u"经手人"_s));
    // A new item is listed but not ticked, so the grid stays empty.
    EXPECT_EQ(entry(*dialog, 2, u"经手人"_s)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(grid(*dialog, 2).isEmpty());
}

TEST_F(TFprintsetTest, DeletingRemovesUserItemsAndRefusesSystemItems)
{
    addItem(kGroupTop, u"单号"_s, 1);
    // This item has the width and type that the add command gives, and it can be deleted; 单号 is
    // refused as a system item.
    addItem(kGroupTop, u"经手人"_s, 2, 25, u"名"_s);
    addItem(kGroupTop, u"日期"_s, 3);
    auto dialog = open();
    onTab(*dialog, 2);
    auto *list = find<QListWidget>(*dialog, u"CheckListBox2"_s);
    // Nothing is selected yet, so this click only brings the request to pick an item.
    click(*dialog, u"SpeedButton4"_s);
    list->setCurrentItem(entry(*dialog, 2, u"单号"_s));
    // The answer must be queued before the click, which asks its question at once. The question
    // comes before the refusal, so even a system item uses up a Yes.
    prompter_.queueAnswer(ui::Button::Yes);
    click(*dialog, u"SpeedButton4"_s);
    list->setCurrentItem(entry(*dialog, 2, u"经手人"_s));
    prompter_.queueAnswer(ui::Button::Yes);
    click(*dialog, u"SpeedButton4"_s);

    EXPECT_EQ(prompter_.texts(), (QStringList{u"请先选中需要删除的项目。"_s, u"是否真的删除此项目？"_s,
                                              u"不能删除系统项目。"_s, u"是否真的删除此项目？"_s}));
    EXPECT_FALSE(store_.item(kGroupTop, u"经手人"_s));
    EXPECT_FALSE(entry(*dialog, 2, u"经手人"_s));
    // Unlike unticking, deleting leaves the other numbers alone: 日期 keeps its 3.
    EXPECT_EQ(grid(*dialog, 2), (QStringList{u"1 单号"_s, u"3 日期"_s}));
}

TEST_F(TFprintsetTest, TableColumnsFedByAPrintColumnCanBeDeleted)
{
    addItem(kGroupTable, u"行号"_s, 1, 10);
    PrintRow number = *store_.item(kGroupTable, u"行号"_s);
    // With a print column in efname the item does not count as a system item and goes after a
    // single Yes.
    number.efname = u"AB1"_s;
    store_.update(number);
    auto dialog = open();
    onTab(*dialog, 1);
    find<QListWidget>(*dialog, u"CheckListBox1"_s)->setCurrentRow(0);
    prompter_.queueAnswer(ui::Button::Yes);
    click(*dialog, u"SpeedButton4"_s);
    EXPECT_FALSE(store_.item(kGroupTable, u"行号"_s));
    onTab(*dialog, 0);
    click(*dialog, u"SpeedButton4"_s);
    EXPECT_EQ(prompter_.texts().last(), u"页面设置不能删除打印项目。"_s);
}

} // namespace tfprintset_test
