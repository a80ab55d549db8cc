// The custom tab of the query window on a real server, offscreen: clauses
// composed through its widgets, the refusals of "添加(&I)", the value
// chooser, the run on the shipped custom definition of 库存查询 and the reset.

#include "client/query/query_operations.h"
#include "client/query/query_state.h"
#include "client/query/window/tfquery.h"
#include "client/core/class_tree.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace kalvo::test {
namespace tfquery_custom_test {

using namespace Qt::StringLiterals;

// Opens real query windows on the stock rows and works them as an operator would, finding the
// widgets by object name. The static helpers take the window as an argument, so a test may open
// several in turn on the one logged-in client.
class TFqueryCustomTest : public ShellFixture
{
protected:
    // The member initializers run before this body, so the client is already logged in when the
    // stock is written. Valuing each unit at 2.5 gives a known cost: 12 units are worth 30.
    TFqueryCustomTest()
    {
        const auto accounts = accountSet();
        AddStockRows(*accounts);
        accounts->execute(u"UPDATE storegoods SET kcmoney = kcnumber * 2.5"_s);
    }

    // The window is shown before the tab is switched, so its widgets are laid out and their
    // geometry can be compared. The page is found by name, not by a fixed index.
    std::unique_ptr<client::TFquery> openStock()
    {
        auto query =
            std::make_unique<client::TFquery>(*main_, windows_, operations_, client::QueryOpening{u"库存查询"_s});
        query->show();
        auto *tabs = query->findChild<QTabWidget *>(u"PageControl1"_s);
        tabs->setCurrentIndex(tabs->indexOf(query->findChild<QWidget *>(u"TabSheet2"_s)));
        return query;
    }
    // A missing widget is reported by name here, before a caller uses the pointer.
    template <typename T>
    static T *child(client::TFquery &query, const QString &name)
    {
        T *found = query.findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Looked up anew on each call, because a change of operator can remove the editor; a kept
    // pointer could dangle.
    static QLineEdit *valueEdit(client::TFquery &query) { return child<QLineEdit>(query, u"qvalue"_s); }
    // Chooses an item and an operator and types the value.
    static void compose(client::TFquery &query, const QString &item, const QString &op, const QString &value)
    {
        // The order matters: the item and the operator decide which value editor there is, so the
        // text goes in last. An empty value leaves the editor as it is.
        child<QComboBox>(query, u"ComboBox1"_s)->setCurrentText(item);
        child<QComboBox>(query, u"ComboBox2"_s)->setCurrentText(op);
        if (!value.isEmpty())
            valueEdit(query)->setText(value);
    }
    // Qt ignores click() on a disabled button, so a click that should act also depends on the
    // button being enabled.
    static void click(client::TFquery &query, const QString &button) { child<QToolButton>(query, button)->click(); }
    static void pressEnter(QWidget *widget)
    {
        // sendEvent delivers at once and straight to the widget, so neither focus nor an event
        // loop is needed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
    }
    static QString memo(client::TFquery &query) { return query.findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText(); }
    // The cell of `row` under the caption `caption`.
    static QString cell(client::TFquery &query, const QString &caption, int row)
    {
        const client::ResultGrid &grid = query.grid();
        // Captions are in row 0, and the first match wins. The marker text keeps a missing column
        // from passing as an empty cell, which several tests expect.
        for (int column = 0; column < grid.gridColumns(); ++column)
            if (grid.cell(column, 0) == caption)
                return grid.cell(column, row);
        return u"<no column>"_s;
    }

    // The windows hold on to this client and to `operations_`; as fixture members both outlive the
    // windows that the tests own locally.
    std::unique_ptr<client::TFmain> main_ = loggedIn();
    client::QueryOperations operations_;
};

TEST_F(TFqueryCustomTest, ClausesComposedThroughTheWidgetsRunAndResetEmptiesMemoAndGrid)
{
    auto query = openStock();
    EXPECT_EQ(child<QComboBox>(*query, u"ComboBox1"_s)->currentText(), u"商品全名"_s) << "preselected";
    EXPECT_EQ(child<QComboBox>(*query, u"ComboBox2"_s)->currentText(), u"包含"_s);
    auto *andButton = child<QRadioButton>(*query, u"RadioButton1"_s);
    // With an empty memo there is no clause to join to, so the choice of conjunction is disabled
    // until the first clause is in.
    EXPECT_FALSE(andButton->isEnabled());

    compose(*query, u"商品全名"_s, u"包含"_s, u"可"_s);
    // The two boxes put the opening and the closing bracket around the clause. Adding it clears
    // both, so the next clause is not bracketed by accident.
    child<QCheckBox>(*query, u"CheckBox1"_s)->setChecked(true);
    child<QCheckBox>(*query, u"CheckBox2"_s)->setChecked(true);
    click(*query, u"SpeedButton4"_s);
    EXPECT_EQ(memo(*query), u"(商品全名 [包含] '可')"_s);
    EXPECT_TRUE(andButton->isEnabled());
    EXPECT_TRUE(andButton->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*query, u"CheckBox1"_s)->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*query, u"CheckBox2"_s)->isChecked());

    // A number item without a chooser: Enter in its value adds the clause, unquoted.
    compose(*query, u"库存数量"_s, u"大于"_s, u"5"_s);
    pressEnter(valueEdit(*query));
    const QString conditions = u"(商品全名 [包含] '可') [并且] 库存数量 [大于] 5"_s;
    EXPECT_EQ(memo(*query), conditions);

    click(*query, u"SpeedButton6"_s);
    // The prompter collects message texts; an empty list means that the run was not refused, and
    // otherwise the texts are printed.
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'|').toStdString();
    EXPECT_EQ(query->state().QueryMode, u"自定义一般查询"_s);
    EXPECT_EQ(cell(*query, u"商品全名"_s, 1), u"可乐"_s);
    EXPECT_EQ(cell(*query, u"库存数量"_s, 1), u"12"_s);
    // 12 units at 2.5 make 30, and 30 / 12 gives back the average cost of 2.5.
    EXPECT_EQ(cell(*query, u"库存金额"_s, 1), u"30"_s);
    EXPECT_EQ(cell(*query, u"成本均价"_s, 1), u"2.5"_s);
    EXPECT_EQ(cell(*query, u"商品全名"_s, 2), QString()) << "橙汁 has 3, 饼干 no 可";
    EXPECT_TRUE(query->isEnabled()) << "enabled again after the run";
    query->resize(780, 400);
    SaveScreenshot(*query, u"query-custom-clause.png"_s);

    // The reset takes the window back to its start: no clauses, no rows and the conjunction
    // disabled again.
    click(*query, u"SpeedButton5"_s);
    EXPECT_EQ(memo(*query), QString());
    EXPECT_EQ(cell(*query, u"商品全名"_s, 1), QString());
    EXPECT_FALSE(andButton->isEnabled());
}

TEST_F(TFqueryCustomTest, ByClassRunsTheConditionsOncePerTopClass)
{
    auto query = openStock();
    // The tree is put into the window's state directly. A tab marks a child, so 饮料 and 食品 are the
    // top classes and 汽水 lies under the first.
    query->state().ClassTree = client::ReadClassTree(u"饮料\n\t汽水\n食品\n"_s);
    // The condition is written into the memo as text, without the widgets, so the run has to read
    // it from there.
    query->findChild<QPlainTextEdit *>(u"Memo1"_s)->setPlainText(u"库存数量 [大于] 2"_s);
    click(*query, u"SpeedButton12"_s);
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'|').toStdString();
    EXPECT_EQ(query->state().QueryMode, u"自定义按类查询"_s);
    EXPECT_EQ(cell(*query, u"商品类别"_s, 1), u"饮料"_s);
    // 15 is the sum of 12 and 3 within the class, both above 2.
    EXPECT_EQ(cell(*query, u"库存数量"_s, 1), u"15"_s);
    EXPECT_EQ(cell(*query, u"商品类别"_s, 2), QString()) << "食品 has 2, not more";
    EXPECT_TRUE(query->isEnabled());
}

TEST_F(TFqueryCustomTest, AddingWithoutAnItemOrAnOperatorTellsSoAndLeavesTheMemo)
{
    struct Case {
        const char *combo;
        QString message;
    } const cases[] = {{"ComboBox1", u"请选择查询项目。"_s}, {"ComboBox2", u"请选择条件。"_s}};
    for (const Case &c : cases) {
        // The prompter belongs to the fixture, so messages of the previous case would otherwise be
        // counted here too.
        prompter_.clear();
        auto query = openStock();
        query->findChild<QPlainTextEdit *>(u"Memo1"_s)->setPlainText(u"商品编号 [等于] 'G1'"_s);
        // A new window has an item and an operator preselected; -1 clears just the one under test,
        // so the message can only be about that one.
        child<QComboBox>(*query, QString::fromUtf8(c.combo))->setCurrentIndex(-1);
        click(*query, u"SpeedButton4"_s);
        EXPECT_EQ(prompter_.texts(), QStringList{c.message}) << c.combo;
        // Guards the first() below, which must not be called on an empty list.
        ASSERT_FALSE(prompter_.shown().isEmpty());
        EXPECT_EQ(prompter_.shown().first().caption, u"提示"_s);
        EXPECT_EQ(memo(*query), u"商品编号 [等于] 'G1'"_s);
    }
}

TEST_F(TFqueryCustomTest, TheValueChooserOpensOnlyOnceRegisteredAndFillsTheValue)
{
    {
        // The inner block closes this window before the chooser is registered; the next one is
        // opened afterwards and finds it.
        auto query = openStock();
        compose(*query, u"商品类别"_s, u"等于"_s, {});
        EXPECT_FALSE(child<QToolButton>(*query, u"qvalue_1"_s)->isEnabled()) << "TFcchoose not registered";
    }
    fakeWindow(u"TFcchoose"_s, {{u"Selected"_s, u"true"_s}, {u"ChosenPath"_s, u"/饮料"_s}});
    auto query = openStock();
    compose(*query, u"商品类别"_s, u"等于"_s, {});
    auto *chooser = child<QToolButton>(*query, u"qvalue_1"_s);
    ASSERT_TRUE(chooser->isEnabled());
    // QRect::right() is left + width - 1, so + 1 would touch and + 2 leaves one pixel free. By the
    // same count the check box below stands 3 pixels from the button.
    EXPECT_EQ(chooser->geometry().left(), valueEdit(*query)->geometry().right() + 2) << "1 pixel apart";
    EXPECT_EQ(child<QCheckBox>(*query, u"CheckBox2"_s)->x(), chooser->geometry().right() + 4);
    chooser->click();
    EXPECT_EQ(valueEdit(*query)->text(), u"/饮料"_s);
    ASSERT_EQ(opened_.size(), 1);
    // Enter on an item with a chooser opens it again instead of adding.
    pressEnter(valueEdit(*query));
    EXPECT_EQ(opened_.size(), 2);
    EXPECT_EQ(memo(*query), QString());
    // An operator without a value drops the editor.
    child<QComboBox>(*query, u"ComboBox2"_s)->setCurrentText(u"不为空"_s);
    // findChild also finds hidden widgets, so null means that the editor is gone from the window.
    // The `child` helper would record a failure here.
    EXPECT_FALSE(query->findChild<QWidget *>(u"qvalue"_s));
    EXPECT_FALSE(query->findChild<QWidget *>(u"qvalue_1"_s));
}

} // namespace tfquery_custom_test
} // namespace kalvo::test
