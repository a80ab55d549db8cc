/*
 * Opens the query window over a logged-in main window and checks what the user meets: preset
 * conditions, typed dates, row heights, wrapped captions, Escape and a very large result. Where
 * the shipped readset rows of a kind would not do, a test edits them first; it then calls open()
 * and looks at child widgets by object name, or at the grid, view and state the window exposes.
 * Column widths make a round trip, from the view to the grid when changed and into readset when
 * the window is rejected.
 */
#include "client/query/query_operations.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/result_view.h"
#include "client/query/window/tfquery.h"
#include "tests/client/key_typing.h"
#include "tests/client/query/painted_view.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/qstring_printer.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace kalvo::test {
namespace tfquery_test {

using namespace Qt::StringLiterals;

class TFqueryTest : public ShellFixture
{
protected:
    // Leaves `rname` without its shipped conditions, for the test's own.
    void clearConditions(const QString &rname)
    {
        // Only the condition rows go; the result columns of the same rname, kept under another
        // setname, stay.
        data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ? AND setname = '查询条件'"_s, {rname});
    }
    void addCondition(const QString &rname, const QString &cfname, const QString &wobject, int ord,
                      const QString &xzname = {})
    {
        // The bound values follow the placeholders, xzname before ord, while the parameters have
        // them the other way round. Each condition gets the same efname whatever its caption, so
        // tests tell conditions apart by cfname or ord.
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, efname, wobject, xzname, ord, ifr, "
                                  u"width) VALUES (?, '查询条件', ?, 'customer.number', ?, ?, ?, 'true', 80)"_s,
                                  {rname, cfname, wobject, xzname, ord});
    }
    void addResultColumn(const QString &rname, const QString &cfname, int width)
    {
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, efname, ord, ifr, width) "
                                  u"VALUES (?, '查询结果', ?, 'x', 1, 'true', ?)"_s,
                                  {rname, cfname, width});
    }
    int storedWidth(const QString &rname, const QString &cfname)
    {
        return int(data_.Dbsetdata()
                       .query(u"SELECT width FROM readset WHERE rname = ? AND cfname = ? AND setname = '查询结果'"_s,
                              {rname, cfname})
                       .first()
                       .integer(0));
    }
    std::unique_ptr<client::TFquery> open(client::TFmain &main, const QString &kind, const QString &preset = {})
    {
        // Shown at once because isVisible() is false for any child of a window not yet shown, and
        // a check that a part is hidden would then pass without proving anything.
        auto query = std::make_unique<client::TFquery>(main, windows_, operations_, client::QueryOpening{kind, preset});
        query->show();
        return query;
    }
    // A grid of one hidden key, "行号" and two shown columns.
    static void layOutGrid(client::TFquery &query)
    {
        client::ResultGrid &grid = query.grid();
        grid.setGridColumns(4);
        const QStringList captions{QString(), u"行号"_s, u"数量"_s, u"金额"_s};
        for (int column = 0; column < 4; ++column)
            grid.setCell(column, 0, captions[column]);
        grid.setColumnWidth(0, -1);
        grid.setColumnWidth(1, 37);
        grid.setFixedColumns(2);
        // The sum of the four column widths, the hidden one counting as -1 and the two not set
        // here as 64: 37 - 1 + 64 + 64 = 164. Dragging column 2 to 120 brings the grid's own sum
        // to 220, and the two no longer agree.
        query.state().ShownColumnWidth = 37 - 1 + 64 + 64;
    }
    QString editAfter(client::TFquery &query, const QString &caption)
    {
        // Relies on findChildren() listing an edit right after its label. A label followed by
        // something else is passed over and the search goes on.
        const QList<QWidget *> children = query.findChild<QWidget *>(u"ScrollBox1"_s)->findChildren<QWidget *>();
        for (qsizetype i = 0; i + 1 < children.size(); ++i)
            if (auto *label = qobject_cast<QLabel *>(children[i]); label && label->text() == caption)
                if (auto *edit = qobject_cast<QLineEdit *>(children[i + 1]))
                    return edit->text();
        // Not an empty string, so a missing edit cannot pass for one that is present but blank.
        return u"<none>"_s;
    }

    // Belongs to the fixture so that it outlives the windows open() makes with it, which are
    // locals of the test bodies.
    client::QueryOperations operations_;
};

TEST_F(TFqueryTest, RegisteringTheWindowEnablesTheQueryItems)
{
    client::QueryOperations operations;
    client::RegisterQueryWindows(windows_, operations);
    EXPECT_TRUE(windows_.hasWindow(u"TFquery"_s));
}

TEST_F(TFqueryTest, AValuePresetFillsTheEditsAfterTheLabelsAndTheKindSetsItsTabs)
{
    auto main = loggedIn();
    clearConditions(u"配镜记录查询"_s);
    addCondition(u"配镜记录查询"_s, u"客户编号"_s, u"edit"_s, 1, u"客户选择"_s);
    addCondition(u"配镜记录查询"_s, u"客户全名"_s, u"edit"_s, 2);
    // The preset splits at the colon, K001 for the customer number and 张三 for the full name, and
    // each part lands in the edit after the label with that caption.
    auto query = open(*main, u"配镜记录查询"_s, u"K001:张三"_s);
    EXPECT_EQ(editAfter(*query, u"客户编号"_s), u"K001"_s);
    EXPECT_EQ(editAfter(*query, u"客户全名"_s), u"张三"_s);
    EXPECT_EQ(query->windowTitle(), u"购买记录查询"_s);
    // 1 is the ord of the number condition. No condition has 3, and the answer is then nullopt
    // rather than an empty text.
    EXPECT_EQ(query->ConditionValue(1), u"K001"_s);
    EXPECT_EQ(query->ConditionValue(3), std::nullopt);
    auto *tabs = query->findChild<QTabWidget *>(u"PageControl1"_s);
    EXPECT_FALSE(tabs->isTabVisible(1)) << "no custom tab";
    EXPECT_FALSE(query->findChild<QToolButton *>(u"SpeedButton7"_s)->isEnabled());
    // The chooser of the number is not registered here.
    bool chooserDisabled = false;
    // One disabled button is enough, as only the first condition was given an xzname.
    for (QToolButton *button : query->findChild<QWidget *>(u"ScrollBox1"_s)->findChildren<QToolButton *>())
        chooserDisabled = chooserDisabled || !button->isEnabled();
    EXPECT_TRUE(chooserDisabled);
    EXPECT_FALSE(query->findChild<QToolButton *>(u"SpeedButton19"_s)->isEnabled()) << "TFset not registered";
}

// A date condition takes typed digits and reads as yyyy-mm-dd, even when the
// query runs before the box is left; a day that does not exist is named.
TEST_F(TFqueryTest, ADateConditionTakesTypedDigits)
{
    auto main = loggedIn();
    clearConditions(u"配镜记录查询"_s);
    addCondition(u"配镜记录查询"_s, u"购买日期"_s, u"edit"_s, 1, u"日期选择"_s);
    auto query = open(*main, u"配镜记录查询"_s);
    QLineEdit *date = nullptr;
    // The tag to look for is the ord 1 given to addCondition() above.
    for (QLineEdit *edit : query->findChild<QWidget *>(u"ScrollBox1"_s)->findChildren<QLineEdit *>())
        if (edit->property("tag").toInt() == 1)
            date = edit;
    ASSERT_TRUE(date);
    EXPECT_FALSE(date->isReadOnly());
    date->clear();
    test::TypeKeys(*date, u"2026.2.15"_s);
    EXPECT_EQ(query->ConditionValue(1), u"2026-02-15"_s);
    EXPECT_TRUE(prompter_.texts().isEmpty());

    date->clear();
    test::TypeKeys(*date, u"20260230"_s);
    // Called for the prompt it raises, not for its value. The prompter was still empty after the
    // first date, so the one text expected now belongs to the second.
    query->ConditionValue(1);
    EXPECT_EQ(prompter_.texts(), QStringList{u"没有'2026-02-30'这一天，请输入一个存在的日期。"_s});
}

TEST_F(TFqueryTest, TheLargeFontGivesRowsOf22AndAComputedKindWaitsForItsReport)
{
    setAccountSetting(u"其它配置"_s, u"操作界面使用大字体"_s, u"true"_s);
    auto main = loggedIn();
    auto query = open(*main, u"资产负债表(平衡表)查询"_s);
    EXPECT_EQ(query->state().LargeFont, u"true"_s);
    EXPECT_EQ(query->grid().defaultRowHeight(), 22);
    EXPECT_EQ(query->resultView().verticalHeader()->defaultSectionSize(), 22);
    EXPECT_FALSE(query->findChild<QToolButton *>(u"SpeedButton1"_s)->isEnabled());
    EXPECT_FALSE(query->findChild<QTabWidget *>(u"PageControl1"_s)->isVisible());
    EXPECT_FALSE(query->statusBar()->isVisible());
}

TEST_F(TFqueryTest, ClosingWritesTheWidthsOnlyAfterAChangeAndNeverForTheEyewearKinds)
{
    auto main = loggedIn();
    for (const QString &kind : {u"进货查询"_s, u"镜片库存查询"_s}) {
        addResultColumn(kind, u"数量"_s, 64);
        addResultColumn(kind, u"金额"_s, 64);
    }
    {
        auto query = open(*main, u"进货查询"_s);
        layOutGrid(*query);
        query->reject();
        EXPECT_EQ(storedWidth(u"进货查询"_s, u"金额"_s), 64);
    }
    for (const QString &kind : {u"进货查询"_s, u"镜片库存查询"_s}) {
        auto query = open(*main, kind);
        layOutGrid(*query);
        // Column 2 is 数量 in the layout above. Both kinds get the same drag, yet only 进货查询 stores
        // 120; 镜片库存查询 keeps the 64 it was given.
        query->resultView().setColumnWidth(2, 120);
        EXPECT_EQ(query->grid().columnWidth(2), 120) << "the grid keeps the dragged width";
        query->reject();
    }
    EXPECT_EQ(storedWidth(u"进货查询"_s, u"数量"_s), 120);
    EXPECT_EQ(storedWidth(u"镜片库存查询"_s, u"数量"_s), 64);
}

// A date condition starts on the business date where its row's default is
// "当前日期", and on the last value where it is "上一次的值": empty before
// the first query.
TEST_F(TFqueryTest, DateConditionsStartOnTheBusinessDateOrTheirLastValue)
{
    auto main = loggedIn();
    for (const QString &kind : {u"经营历程查询"_s, u"进销存变动表"_s}) {
        SCOPED_TRACE(kind.toStdString());
        auto query = open(*main, kind);
        EXPECT_EQ(editAfter(*query, u"终止日期"_s), main->login().WorkDate);
        EXPECT_EQ(editAfter(*query, u"起始日期"_s), QString());
    }
}

// The shipped columns of the stock movement report are narrower than many of
// their captions ("同价调拨单出库金额"): each caption wraps onto lines of its
// column's width, in a header tall enough to show them whole.
TEST_F(TFqueryTest, ACaptionWiderThanItsColumnWrapsInAHeaderTallEnoughForIt)
{
    auto main = loggedIn();
    auto query = open(*main, u"进销存变动表"_s);
    query->resize(1000, 600);
    client::ResultView &view = query->resultView();
    const client::ResultGrid &grid = query->grid();
    const QHeaderView &header = *view.horizontalHeader();
    const QFontMetrics metrics(header.font());
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    bool wrapped = false;
    for (int column = grid.fixedColumns(); column < grid.gridColumns(); ++column) {
        // A hidden column has width 0, and its room would come out negative.
        if (view.isColumnHidden(column))
            continue;
        const QString caption = grid.cell(column, 0);
        // A caption has its section less the style's margin on each side. boundingRect() returns a
        // rectangle that sticks out of this room when the wrapped text does not fit, which
        // contains() then catches.
        const QRect room(0, 0, view.columnWidth(column) - 2 * margin, header.height() - 2 * margin);
        const QRect needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption);
        EXPECT_TRUE(room.contains(needed)) << caption.toStdString();
        wrapped = wrapped || needed.height() > metrics.height();
    }
    // Without this check the loop would also pass if each caption fitted on one line and nothing
    // wrapped.
    EXPECT_TRUE(wrapped) << "some caption takes two lines";
    EXPECT_EQ(view.fixedView().horizontalHeader()->height(), header.height());
    const int transfer = grid.firstColumnOf(u"同价调拨单出库金额");
    ASSERT_GE(transfer, 0);
    view.scrollTo(view.model()->index(0, transfer), QAbstractItemView::PositionAtCenter);
    SaveScreenshot(*query, u"query-stock-movement-captions.png"_s);
}

TEST_F(TFqueryTest, EscapeClosesTheWindowFromTheConditionsAndFromTheGrid)
{
    auto main = loggedIn();
    // The return type is spelled out because the two branches yield different widget types, from
    // which a lambda cannot deduce one.
    const auto focusOf = [](client::TFquery &query, int place) -> QWidget & {
        if (place == 0)
            return *query.findChild<QWidget *>(u"TabSheet1"_s)->findChild<QLineEdit *>();
        return query.resultView();
    };
    for (int place : {0, 1}) {
        auto query = open(*main, u"进货查询"_s);
        PressKey(focusOf(*query, place), Qt::Key_Escape);
        EXPECT_FALSE(query->isVisible()) << (place == 0 ? "from a condition edit" : "from the grid");
    }
}

TEST_F(TFqueryTest, AHundredThousandRowsCostNoWidgetsAndScrollQuickly)
{
    auto main = loggedIn();
    auto query = open(*main, u"进货查询"_s);
    query->resize(780, 560);
    client::ResultGrid &grid = query->grid();
    const qsizetype widgets = query->findChildren<QWidget *>().size();
    {
        client::ResultGrid::Batch batch(grid);
        grid.setGridColumns(12);
        grid.setFixedColumns(2);
        grid.setGridRows(100001);
        // Row 0 is the caption row, hence 100001 rows for 100000 records. row * 12 + column gives
        // each cell its own number, from 13 at row 1, column 1 to 1200011 in the last.
        for (int row = 1; row <= 100000; ++row)
            for (int column = 1; column < 12; ++column)
                grid.setCell(column, row, QString::number(row * 12 + column));
    }
    EXPECT_EQ(query->findChildren<QWidget *>().size(), widgets);
    EXPECT_EQ(query->resultView().verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed)
        << "rows of one height, so that a paint reads only the rows it shows";
    EXPECT_TRUE(PaintsAtTheBottom(query->resultView()));
    EXPECT_EQ(query->resultView().verticalScrollBar()->value(), query->resultView().verticalScrollBar()->maximum());
}

} // namespace tfquery_test
} // namespace kalvo::test
