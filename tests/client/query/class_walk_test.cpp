// The by-class walk on both tabs: down through the class tree to a leaf's
// records, a class's own row, the unclassified row and back up, with the
// mode and class filter each run sees and the class filter empty after.

#include "client/query/class_walk.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/shell_fixture.h"

namespace class_walk_test {

using namespace kalvo;
using namespace Qt::StringLiterals;
using client::ByClassButtonClick;
using client::QueryTab;

// Records each run with the mode and class filter it ran under.
class WalkWindow : public test::FakeQueryWindow
{
public:
    using FakeQueryWindow::FakeQueryWindow;

    // The run is recorded before the throw, so a refused query still appears in the calls.
    void RunCommonQuery(const QString &mode) override
    {
        record(u"common "_s + mode);
        if (failRuns_)
            throw std::runtime_error("the server refused the query");
    }
    void RunCustomQuery(const QString &mode) override { record(u"custom "_s + mode); }
    void RunSpecialReport(const QString &mode) override { record(u"report "_s + mode); }
    void ShowTotals() override { calls_ << u"totals"_s; }

    // Puts `classText` into the class column of the current row.
    bool failRuns_ = false;

    // Column 2 is the class column because its caption is the last of those set in window() that
    // contains 类别.
    void showRow(const QString &classText) { grid().setCell(2, currentRow(), classText); }
    // CurrentClass is an index into the tree's nodes, and a negative value means the top level,
    // shown here as "top".
    QString currentClassName() const
    {
        const client::QueryState &s = const_cast<WalkWindow *>(this)->state();
        return s.CurrentClass < 0 ? u"top"_s : s.ClassTree.nodes[s.CurrentClass].name;
    }

private:
    // The state is copied at the moment of the run, because the class filter is empty again once
    // the click returns. The filter brings its own leading space, so a run without one ends in a
    // bare " |".
    void record(const QString &run) { calls_ << run + u" | "_s + state().QueryMode + u" |"_s + state().ClassFilter; }
};

class ClassWalkTest : public test::ShellFixture
{
protected:
    std::unique_ptr<WalkWindow> window(const QString &kind)
    {
        auto w = std::make_unique<WalkWindow>(data_, main_->login(), kind);
        // 饮料 (果汁 (橙汁), O'K), 食品
        w->state().ClassTree = client::ReadClassTree(u"饮料\n\t果汁\n\t\t橙汁\n\tO'K\n食品\n"_s);
        // Row 0 holds the captions. Two of them contain 类别, so the walk has to pick the later one,
        // column 2, and not column 1.
        w->grid().setGridColumns(4);
        w->grid().setCell(1, 0, u"商品类别"_s);
        w->grid().setCell(2, 0, u"所属类别"_s);
        w->grid().setCell(3, 0, u"数量"_s);
        return w;
    }

    struct Step {
        const char *what;
        QString caption;
        QString rowClass; // the class cell of the current row for "下一层(&N)"
        // The exact calls in order: the query run first, then the totals. An empty list means that
        // the click ran nothing at all.
        QStringList calls;
        QString currentClass;
    };

    // The steps share one window, and each starts from the class the step before left current, so
    // moving or dropping a step changes what the later ones expect. The window is passed twice
    // because it fills two parameters of the click.
    void walk(WalkWindow &w, QueryTab tab, const QList<Step> &steps)
    {
        for (const Step &step : steps) {
            w.calls_.clear();
            w.showRow(step.rowClass);
            ByClassButtonClick(w, w, tab, step.caption);
            EXPECT_EQ(w.calls_, step.calls) << step.what;
            EXPECT_EQ(w.currentClassName(), step.currentClass) << step.what;
            EXPECT_TRUE(w.state().ClassFilter.isEmpty()) << step.what;
        }
    }

    // window() reads the login from this form, so it has to exist before a test body starts; a
    // member initializer ensures that for each test.
    std::unique_ptr<client::TFmain> main_ = loggedIn();
};

const QString kByClass = client::kByClassCaption;
const QString kLevelUp = client::kLevelUpCaption;
const QString kLevelDown = client::kLevelDownCaption;

TEST_F(ClassWalkTest, CommonTabWalksDownToALeafItsOwnRowUnclassifiedAndBackUp)
{
    auto w = window(u"进货查询"_s);
    const QString byClass = u"common 按类查询 | 常用按类查询 |"_s;
    // A cell with a bare name moves down to that class, while one with a full path is the class's
    // own row. After the own row of 果汁 the current class is 橙汁, its sub-class, so that the next
    // step up lands on the list of 果汁 and not one level too high. The unclassified row filters on
    // an empty class and stays at the top. A quote is doubled inside the SQL literal: O'K becomes
    // 'O''K'.
    walk(*w, QueryTab::Common,
         {
             {"top level", kByClass, {}, {byClass, u"totals"_s}, u"top"_s},
             {"a top class with sub-classes", kLevelDown, u"饮料"_s, {byClass, u"totals"_s}, u"饮料"_s},
             {"a class with sub-classes", kLevelDown, u"果汁"_s, {byClass, u"totals"_s}, u"果汁"_s},
             {"a leaf shows its records",
              kLevelDown,
              u"橙汁"_s,
              {u"common 一般查询 | 常用一般查询 | goods.class='/饮料/果汁/橙汁'"_s, u"totals"_s},
              u"橙汁"_s},
             {"back to the list that showed the leaf", kLevelUp, {}, {byClass, u"totals"_s}, u"果汁"_s},
             {"the class's own row shows the records filed under it",
              kLevelDown,
              u"/饮料/果汁"_s,
              {u"common 一般查询 | 常用一般查询 | goods.class='/饮料/果汁'"_s, u"totals"_s},
              u"橙汁"_s},
             {"up lists the sub-classes of that class again", kLevelUp, {}, {byClass, u"totals"_s}, u"果汁"_s},
             {"up", kLevelUp, {}, {byClass, u"totals"_s}, u"饮料"_s},
             {"a quote in a class name stays inside the literal",
              kLevelDown,
              u"O'K"_s,
              {u"common 一般查询 | 常用一般查询 | goods.class='/饮料/O''K'"_s, u"totals"_s},
              u"O'K"_s},
             {"up from a leaf of the top class", kLevelUp, {}, {byClass, u"totals"_s}, u"饮料"_s},
             {"up to the top", kLevelUp, {}, {byClass, u"totals"_s}, u"top"_s},
             {"up at the top does nothing", kLevelUp, {}, {}, u"top"_s},
             {"the unclassified row",
              kLevelDown,
              u"未分类"_s,
              {u"common 一般查询 | 常用一般查询 | goods.class=''"_s, u"totals"_s},
              u"top"_s},
             {"a class the tree does not know", kLevelDown, u"无此类"_s, {}, u"top"_s},
             {"an empty class cell", kLevelDown, {}, {}, u"top"_s},
             {"a top leaf",
              kLevelDown,
              u"食品"_s,
              {u"common 一般查询 | 常用一般查询 | goods.class='/食品'"_s, u"totals"_s},
              u"食品"_s},
             {"by class again starts at the top", kByClass, {}, {byClass, u"totals"_s}, u"top"_s},
         });
}

TEST_F(ClassWalkTest, CustomTabRunsTheCustomQueryAndKeepsItsMode)
{
    auto w = window(u"客户销售查询"_s);
    const QString byClass = u"custom 按类查询 | 自定义按类查询 |"_s;
    // The same walk as on the common tab, but this kind filters on customer.class where the
    // purchase query used goods.class.
    walk(*w, QueryTab::Custom,
         {
             {"up at the top", kLevelUp, {}, {}, u"top"_s},
             {"top level", kByClass, {}, {byClass, u"totals"_s}, u"top"_s},
             {"down", kLevelDown, u"饮料"_s, {byClass, u"totals"_s}, u"饮料"_s},
             {"a leaf with the partner class",
              kLevelDown,
              u"O'K"_s,
              {u"custom 一般查询 | 自定义一般查询 | customer.class='/饮料/O''K'"_s, u"totals"_s},
              u"O'K"_s},
         });
    w->calls_.clear();
    // The last run was in the mode 自定义一般查询. Going up at the top runs nothing, yet the mode
    // afterwards is the by-class one.
    w->state().CurrentClass = -1;
    ByClassButtonClick(*w, *w, QueryTab::Custom, kLevelUp);
    EXPECT_TRUE(w->calls_.isEmpty());
    EXPECT_EQ(w->state().QueryMode, client::kCustomByClassMode);
}

TEST_F(ClassWalkTest, RunsAndFiltersPerKindAndTab)
{
    struct Case {
        QString kind;
        QueryTab tab;
        QString leafRun; // the run of "下一层(&N)" on the leaf 食品
    } cases[] = {
        {u"进销存变动表"_s, QueryTab::Common, u"report 一般查询 | 常用一般查询 | goods.class='/食品'"_s},
        {u"职员销售查询"_s, QueryTab::Common, u"common 一般查询 | 常用一般查询 | goods.class='/食品'"_s},
        {u"职员销售查询"_s, QueryTab::Custom, u"custom 一般查询 | 自定义一般查询 |"_s},
        {u"往来客商查询"_s, QueryTab::Common, u"common 一般查询 | 常用一般查询 |"_s},
    };
    for (const Case &c : cases) {
        // Each case gets a new window, so no current class or mode carries over from the case
        // before.
        auto w = window(c.kind);
        w->showRow(u"食品"_s);
        ByClassButtonClick(*w, *w, c.tab, kLevelDown);
        EXPECT_EQ(w->calls_, (QStringList{c.leafRun, u"totals"_s})) << c.kind.toStdString();
    }
}

TEST_F(ClassWalkTest, AFailingRunLeavesNoClassFilterBehind)
{
    auto w = window(u"进货查询"_s);
    w->failRuns_ = true;
    w->showRow(u"食品"_s);
    // The exception has to reach the caller, and the filter has to be emptied on that path too, or
    // the next query would be narrowed to 食品 unnoticed.
    EXPECT_THROW(ByClassButtonClick(*w, *w, QueryTab::Common, kLevelDown), std::runtime_error);
    // The totals are absent because the throw comes before them.
    EXPECT_EQ(w->calls_, QStringList{u"common 一般查询 | 常用一般查询 | goods.class='/食品'"_s});
    EXPECT_TRUE(w->state().ClassFilter.isEmpty());
}

TEST_F(ClassWalkTest, AnEmptyTreeRunsNothingButShowsTheTotals)
{
    auto w = window(u"库存查询"_s);
    w->state().ClassTree = {};
    // Index 0 points at no node in an empty tree; the by-class click has to reset it to -1 before
    // anything looks it up.
    w->state().CurrentClass = 0;
    ByClassButtonClick(*w, *w, QueryTab::Common, kByClass);
    EXPECT_EQ(w->calls_, QStringList{u"totals"_s});
    EXPECT_EQ(w->state().CurrentClass, -1);
}

TEST(ClassColumn, IsTheLastCaptionHoldingClassElseColumnOne)
{
    client::ResultGrid grid;
    grid.setGridColumns(4);
    // With no caption set yet, the answer falls back to column 1.
    EXPECT_EQ(client::ClassColumn(grid), 1);
    grid.setCell(0, 0, u"商品类别"_s);
    grid.setCell(2, 0, u"客商类别"_s);
    // Columns 0 and 2 both match now, and the later one wins.
    EXPECT_EQ(client::ClassColumn(grid), 2);
}

} // namespace class_walk_test
