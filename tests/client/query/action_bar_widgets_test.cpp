/*
 * Puts the action bar on a real panel as tool buttons and drives it with clicks, keys and mouse
 * events. build() clears the panel and fills it again as a run does, and the operations from
 * RecordingOperations write to log_ what was run, so the tests compare the log with what the user
 * did. The last test connects the row drill to a table view and checks which inputs start it.
 */
#include "client/query/window/action_bar_widgets.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/query/recording_operations.h"
#include "tests/client/shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace action_bar_widgets_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

class ActionBarWidgets : public test::ShellFixture
{
protected:
    // The panel is 32 high; buttons at top 5 with height 22 end at 27 and so fit inside.
    ActionBarWidgets() { panel_->setGeometry(0, 400, 608, 32); }

    // Only direct children are listed, in the order they were added, which the caption and place
    // comparisons rely on. A button left from an earlier build is listed too while it remains a
    // child of the panel.
    QList<QToolButton *> buttons() const { return panel_->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly); }
    // Captions are matched whole, with the shortcut part, as in 打印(&P). The result is null when no
    // button has the caption.
    QToolButton *button(const QString &caption) const
    {
        for (QToolButton *tool : buttons())
            if (tool->text() == caption)
                return tool;
        return nullptr;
    }
    // The bar of the window's kind in common mode, as a run rebuilds it.
    void build(const QueryOperationContext &context)
    {
        // Without this step a second build would add its buttons to the first set.
        ClearActionPanel(*panel_);
        AddActionButtons(*panel_, ActionBarButtons(context.view.state().QueryKind, kActionBarTop, kCommonFirstLeft, {}),
                         context);
    }

    QWidget form_;
    // Owned by form_ as its parent, so it is not deleted here; form_ has to be declared before it.
    QWidget *panel_ = new QWidget(&form_);
    QStringList log_;
};

// sendEvent delivers at once, so the effect of the key can be checked as soon as this returns.
void PressOn(QWidget &target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &press);
}

// Sends the full sequence of a real double click: press, release, double click, release.
void DoubleClickRow(QTableView &view, int row)
{
    // visualRect is in viewport coordinates, which is why the events go to the viewport and not to
    // the view itself.
    const QPoint at = view.visualRect(view.model()->index(row, 0)).center();
    const QPoint global = view.viewport()->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // On a release the button is no longer held, so the state must be empty although the event
        // still names the left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
}

TEST_F(ActionBarWidgets, ButtonsStandAtTheirPlacesOnceAfterTwoRuns)
{
    test::FakeQueryWindow window(data_, {}, u"库存查询"_s);
    const QueryOperations operations = test::RecordingOperations(log_);
    build({window, window, operations, test::RegisteredForTest});
    // The second build stands for another run of the same window; six captions are expected below,
    // not twelve.
    build({window, window, operations, test::RegisteredForTest});

    QStringList captions;
    QList<QRect> places;
    for (QToolButton *tool : buttons()) {
        captions << tool->text();
        places << tool->geometry();
    }
    EXPECT_EQ(captions, QStringList({u"价格方式(&J)"_s, u"商品分布(&F)"_s, u"明细帐(&D)"_s, u"显示设置(&X)"_s,
                                     u"打印(&P)"_s, u"退出(&C)"_s}));
    EXPECT_EQ(
        places,
        QList<QRect>(
            {{5, 5, 77, 22}, {82, 5, 77, 22}, {159, 5, 77, 22}, {236, 5, 77, 22}, {313, 5, 77, 22}, {390, 5, 77, 22}}));
    for (QToolButton *tool : buttons())
        EXPECT_TRUE(tool->autoRaise());

    // A kind without a bar must also remove the buttons of the kind built before it.
    test::FakeQueryWindow misspelt(data_, {}, u"库存查寻"_s);
    build({misspelt, misspelt, operations, test::RegisteredForTest});
    EXPECT_TRUE(buttons().isEmpty());
}

TEST_F(ActionBarWidgets, ButtonsOfOperationsThatCannotRunAreDisabledInPlace)
{
    test::FakeQueryWindow window(data_, {}, u"进货查询"_s);
    // The first list names two operations and the second one more; the buttons of all three must
    // come out disabled.
    const QueryOperations operations =
        test::RecordingOperations(log_, {u"ShowPurchaseChannels"_s, u"PrintResult"_s}, {u"ChooseResultColumns"_s});
    build({window, window, operations, test::RegisteredForTest});

    ASSERT_EQ(buttons().size(), 5);
    EXPECT_TRUE(button(u"明细帐(&D)"_s)->isEnabled());
    EXPECT_FALSE(button(u"进货渠道(&F)"_s)->isEnabled());
    // A disabled button keeps its place at 82, so its neighbours do not move up.
    EXPECT_EQ(button(u"进货渠道(&F)"_s)->geometry(), QRect(82, 5, 77, 22));
    EXPECT_FALSE(button(u"显示设置(&X)"_s)->isEnabled());
    EXPECT_FALSE(button(u"打印(&P)"_s)->isEnabled());
    EXPECT_TRUE(button(u"退出(&C)"_s)->isEnabled());

    button(u"进货渠道(&F)"_s)->click();
    EXPECT_TRUE(log_.isEmpty());
}

TEST_F(ActionBarWidgets, ClicksRunTheirOperationsAndCloseCloses)
{
    test::FakeQueryWindow window(data_, {}, u"经营历程查询"_s);
    window.grid().setGridColumns(3);
    window.grid().setFixedColumns(2);
    window.grid().setCell(0, 1, u"12"_s);
    const QueryOperations operations = test::RecordingOperations(log_);
    build({window, window, operations, test::RegisteredForTest});
    // The form has to be visible first, or the check after 退出 would prove nothing.
    form_.show();

    button(u"红字反冲(&F)"_s)->click();
    button(u"查看凭证(&L)"_s)->click();
    // The log shows @1 and not 12, the id in the first cell of that row.
    EXPECT_EQ(log_, QStringList({u"ReverseDocument @1"_s, u"OpenRowDocument @1"_s}));

    button(u"退出(&C)"_s)->click();
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(ActionBarWidgets, ClickThatRebuildsTheBarKeepsOneSet)
{
    test::FakeQueryWindow window(data_, {}, u"往来客商查询"_s);
    QueryOperations operations;
    const QueryOperationContext context{window, window, operations, test::RegisteredForTest};
    // The operation rebuilds the bar while the clicked button is still inside its own signal, so
    // the clearing must not destroy that button at once. Installing comes after the context is
    // made because the lambda captures it.
    operations.install(u"SortResult"_s, {{}, [&](QueryContext &, QueryView &, const QString &) { build(context); }});
    build(context);

    button(u"排序(&V)"_s)->click();
    // Twelve would mean that the old set was still a child of the panel.
    EXPECT_EQ(buttons().size(), 6);
}

TEST_F(ActionBarWidgets, EnterAndDoubleClickDrillPerKind)
{
    test::FakeQueryWindow window(data_, {}, u"库存盘点"_s);
    ResultGrid &grid = window.grid();
    grid.setGridColumns(3);
    grid.setFixedColumns(2);
    grid.setCell(0, 1, u"31"_s);
    grid.setCell(1, 1, u"1"_s);
    const QueryOperations operations = test::RecordingOperations(log_);
    QTableView view(&form_);
    view.setModel(&grid);
    ConnectRowDrill(view, {window, window, operations, test::RegisteredForTest});
    form_.resize(600, 400);
    view.resize(600, 360);
    form_.show();

    // Return, Enter with Shift and the double click each drill once and Down does not, which gives
    // three entries. The view counts rows from 0 and the log from 1, so view row 0 appears as @1.
    PressOn(view, Qt::Key_Return);
    PressOn(view, Qt::Key_Enter, Qt::ShiftModifier);
    PressOn(view, Qt::Key_Down);
    DoubleClickRow(view, 0);
    EXPECT_EQ(log_,
              QStringList({u"EnterCountedQuantity @1"_s, u"EnterCountedQuantity @1"_s, u"EnterCountedQuantity @1"_s}));

    // A spare row below the result: the counted quantity asks a key.
    window.setCurrentRow(4);
    // Grid row 4, which is view row 3, has no id in its first cell, so neither input adds an entry
    // and the log stays at three.
    PressOn(view, Qt::Key_Return);
    DoubleClickRow(view, 3);
    EXPECT_EQ(log_.size(), 3);
}

} // namespace action_bar_widgets_test
