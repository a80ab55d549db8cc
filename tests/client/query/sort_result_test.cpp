// Sorting and ranking on a real server: what each kind's sort dialog answer
// stores in `readset` (the sort row, the key columns' places, whether
// reversed documents are listed) and how the result is run again and
// totalled; then the real runs in the chosen order, and an order on a column
// the user hid.

#include "client/query/headless_query_window.h"
#include "client/query/local_copy.h"
#include "client/query/query_operations.h"
#include "client/query/result_grid.h"
#include "client/query/sort_result.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "client/shell/tfdialog.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace sort_result_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// What the window does on "排序(&V)", without its hourglass.
void Sort(client::QueryContext &context, client::QueryView &view)
{
    // A false answer, from a cancelled dialog or an unknown choice, ends here, so the old result
    // stays on show. The order is stored before the rerun because the rerun takes it from
    // `readset`, not from an argument.
    if (client::ChooseSortOrder(context, view))
        client::RerunSorted(context, view);
}

// The window without widgets whose sort dialog gives scripted answers.
class SortingWindow : public client::HeadlessQueryWindow
{
public:
    using HeadlessQueryWindow::HeadlessQueryWindow;
    // Gives the same answers whichever dialog is asked for, until a test replaces them. The
    // default empty list is what a cancelled dialog returns.
    QStringList ShowDialog(const QString &, const QStringList & = {}) override { return answers; }
    QStringList answers;

    // The column `caption` of the result rows, top down.
    QStringList column(const QString &caption)
    {
        QStringList values;
        const int index = grid().lastColumnOf(caption);
        // Column 0 holds the hidden id and row 0 the captions. A totals row has no id, so the loop
        // stops before it and the totals are not taken for a value.
        for (int row = 1; !grid().cell(0, row).isEmpty(); ++row)
            values << grid().cell(index, row);
        return values;
    }
};

class SortResult : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // googletest constructs the fixture before it calls SetUp(), so the engine check there comes
    // too late for the base class. The base therefore gets UsableEngine()'s answer instead of the
    // raw parameter.
    SortResult() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    QStringList sortRows(const QString &rname)
    {
        QStringList clauses;
        // Returns one entry per sort row, so an empty list means that no row exists, and a row
        // added by mistake shows up as a second entry. Ordering by id keeps the comparison stable.
        for (const db::Row &row : data_.Dbsetdata().query(
                 u"SELECT qstring FROM readset WHERE rname = ? AND setname = '排序' ORDER BY id"_s, {rname}))
            clauses << row.text(0);
        return clauses;
    }

    // "caption=ord" of the shown result rows of `rname` named in `captions`.
    QStringList places(const QString &rname, const QStringList &captions)
    {
        // The result follows the order of `captions`, not that of the table. A caption that is
        // hidden or absent adds nothing, so the list comes out shorter than expected and the
        // comparison fails.
        QStringList found;
        for (const QString &caption : captions)
            for (
                const db::Row &row : data_.Dbsetdata().query(
                    u"SELECT ord FROM readset WHERE rname = ? AND setname = '查询结果' AND ifr = 'true' AND cfname = ?"_s,
                    {rname, caption}))
                found << caption + u'=' + row.text(0);
        return found;
    }

    // A sale of `goods` to a new customer `name` (document `id`), its quantity, amount and margin.
    void addSale(db::Connection &set, qint64 id, const QString &name, double quantity, double amount, double margin)
    {
        // One `id` serves as customer, document and detail line, so it must be unused in all three
        // tables. The detail line points at goods 1, which addSales() inserts first.
        set.execute(u"INSERT INTO customer (id, number, name, class) VALUES (?, ?, ?, '/零售')"_s,
                    {id, u"C%1"_s.arg(id), name});
        // Checked and not reversed, so the sale belongs in the sales results. The date is the same
        // for each sale and cannot influence an order.
        set.execute(u"INSERT INTO maincheck (id, number, djtype, rq, customerid, ifcheck, ifrollback) "
                    u"VALUES (?, ?, '零售单', '2026-12-01', ?, 'true', 'false')"_s,
                    {id, u"LS-%1"_s.arg(id), id});
        set.execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number, je, ml) VALUES (?, ?, 1, ?, ?, ?)"_s,
                    {id, id, quantity, amount, margin});
    }

    void addSales()
    {
        auto set = accountSet();
        set->execute(u"INSERT INTO goods (id, number, name) VALUES (1, 'G1', '可乐')"_s);
        // The figures keep the orders apart from the order of entry 甲, 乙, 丙. Margin from large to
        // small gives 乙 30, 丙 12, 甲 5; quantity from small to large gives 甲 1, 丙 2, 乙 3; amount
        // from large to small gives 甲 100, 丙 80, 乙 50. The amounts add up to 230.
        addSale(*set, 1, u"甲"_s, 1, 100, 5);
        addSale(*set, 2, u"乙"_s, 3, 50, 30);
        addSale(*set, 3, u"丙"_s, 2, 80, 12);
    }

    std::unique_ptr<SortingWindow> window(client::TFmain &main, const QString &kind)
    {
        return std::make_unique<SortingWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(), main.login(), operations_,
                                               kind);
    }

    // Shared by the windows from window() and by the query window that the last test registers, so
    // it lives as long as the fixture.
    client::QueryOperations operations_;
};

// One case per kind of the sort's table: the dialog it opens, the clause it
// stores and where, the columns moved, and the run again with its totals.
TEST_P(SortResult, EachKindStoresItsOrderAndRunsAgain)
{
    auto main = loggedIn();
    // A mode joins two choices: 常用 or 自定义 decides between the common and the custom run and, for
    // many kinds, which `rname` takes the sort row; 一般 or 按类 is passed on to the run.
    const QString common = u"常用一般查询"_s;
    const QString commonByClass = u"常用按类查询"_s;
    const QString custom = u"自定义一般查询"_s;
    const QString customByClass = u"自定义按类查询"_s;
    const QStringList commonRun = {u"RunCommonQuery 一般查询"_s, u"ShowTotals"_s};
    const QStringList customRun = {u"RunCustomQuery 一般查询"_s, u"ShowTotals"_s};
    // The report runs as 一般查询 even when the window was in a by-class mode. Whether QueryMode
    // itself changes depends on the kind: 平均可销天数查询 stays in 常用按类查询, 职员销售统计 ends in 常用一般查询.
    const QStringList reportRun = {u"RunSpecialReport 一般查询"_s, u"ShowTotals"_s};
    // In the ranking cases the first answer is the column and the second the direction: "ml" with
    // 从大到小排行 is stored as "order by ml desc", and 从小到大 leaves out "desc". The 回款统计 kinds answer
    // with a direction alone and order by sfmoney. `places` may be left out for kinds that move no
    // columns.
    struct Case {
        QString kind;
        QString mode;
        QStringList answers;
        QString dialog;
        QString rname;
        QStringList stored; // the sort rows of `rname` afterwards
        QStringList runs;
        QString modeAfter; // QueryMode afterwards
        QStringList places = {};
    } cases[] = {
        {u"客户销售查询"_s,
         common,
         {u"ml"_s, u"从大到小排行"_s},
         u"客户销售排行"_s,
         u"客户销售查询"_s,
         {u"order by ml desc"_s},
         commonRun,
         common},
        {u"客户销售查询"_s,
         custom,
         {u"ml"_s, u"从大到小排行"_s},
         u"客户销售排行"_s,
         u"客户销售自定义查询"_s,
         {u"order by ml desc"_s},
         customRun,
         custom},
        {u"商品销售查询"_s,
         commonByClass,
         {u"name"_s, u"从小到大排行"_s},
         u"商品销售排行"_s,
         u"商品销售查询"_s,
         {u"order by name"_s},
         {u"RunCommonQuery 按类查询"_s, u"ShowTotals"_s},
         commonByClass},
        {u"品牌销售查询"_s,
         common,
         {u"pm"_s, u"从大到小排行"_s},
         u"品牌销售排行"_s,
         u"品牌销售查询"_s,
         {u"order by pm desc"_s},
         commonRun,
         common},
        {u"仓库销售查询"_s,
         customByClass,
         {u"xssl"_s, u"从大到小排行"_s},
         u"仓库销售排行"_s,
         u"仓库销售自定义查询"_s,
         {u"order by xssl desc"_s},
         {u"RunCustomQuery 按类查询"_s, u"ShowTotals"_s},
         customByClass},
        {u"平均可销天数查询"_s,
         commonByClass,
         {u"kxdays"_s, u"从大到小排序"_s},
         u"平均可销天数排序"_s,
         u"平均可销天数查询"_s,
         {u"order by kxdays desc"_s},
         reportRun,
         commonByClass},
        // Existing rows only: the shipped custom row changed, none added for the common tab.
        {u"经营历程查询"_s,
         custom,
         {u"按单据日期排序"_s, u"false"_s},
         u"单据排序"_s,
         u"经营历程自定义查询"_s,
         {u"order by maincheck.rq"_s},
         customRun,
         custom},
        {u"经营历程查询"_s,
         common,
         {u"按单据编号排序"_s, u"true"_s},
         u"单据排序"_s,
         u"经营历程查询"_s,
         {},
         commonRun,
         common},
        {u"往来客商查询"_s,
         common,
         {u"按消费金额排序"_s, u"降序排列"_s},
         u"往来客商排序"_s,
         u"往来客商查询"_s,
         {u"order by customer.xfmoney desc"_s},
         commonRun,
         common},
        {u"消费群查询"_s,
         common,
         {u"按客商类别排序"_s, u"升序排列"_s},
         u"往来客商排序"_s,
         u"消费群查询"_s,
         {u"order by customer.class"_s},
         commonRun,
         common},
        {u"借出商品查询"_s,
         common,
         {u"goods.name,customer.name"_s},
         u"借出商品排序"_s,
         u"借出商品查询"_s,
         {u"order by goods.name,customer.name"_s},
         commonRun,
         common,
         {u"商品全名=1"_s, u"客商全名=2"_s}},
        {u"借进商品查询"_s,
         custom,
         {u"customer.name,goods.name"_s},
         u"借进商品排序"_s,
         u"借进商品自定义查询"_s,
         {u"order by customer.name,goods.name"_s},
         customRun,
         custom,
         {u"客商全名=1"_s, u"商品全名=2"_s}},
        // The order kinds use their custom rows in "自定义一般查询" only.
        {u"进货订单统计"_s,
         custom,
         {u"customer.name"_s},
         u"进货订单排序"_s,
         u"进货订单自定义查询"_s,
         {u"order by customer.name"_s},
         customRun,
         custom,
         {u"客商全名=1"_s, u"商品编号=2"_s, u"商品全名=3"_s}},
        {u"销售订单统计"_s,
         customByClass,
         {u"goods.name"_s},
         u"销售订单排序"_s,
         u"销售订单统计"_s,
         {u"order by goods.name"_s},
         {u"RunCustomQuery 按类查询"_s, u"ShowTotals"_s},
         customByClass,
         {u"商品编号=1"_s, u"商品全名=2"_s, u"客商全名=3"_s}},
        // The statistics computed in code run their report in the common mode.
        {u"职员销售统计"_s,
         commonByClass,
         {u"bqcl"_s, u"从大到小排序"_s},
         u"职员销售业绩排行"_s,
         u"职员销售统计"_s,
         {u"order by bqcl desc"_s},
         reportRun,
         common},
        {u"客户销售统计"_s,
         commonByClass,
         {u"xsml"_s, u"从小到大排序"_s},
         u"客户销售统计"_s,
         u"客户销售统计"_s,
         {u"order by xsml"_s},
         reportRun,
         common},
        {u"职员应收应付款统计"_s,
         common,
         {u"yfmoney"_s, u"从大到小排序"_s},
         u"职员应收应付款排行"_s,
         u"职员应收应付款统计"_s,
         {u"order by yfmoney desc"_s},
         reportRun,
         common},
        {u"应收应付查询"_s,
         common,
         {u"ysmoney"_s, u"从大到小排行"_s},
         u"应收应付排行"_s,
         u"应收应付自定义查询"_s,
         {u"order by ysmoney desc"_s},
         commonRun,
         common},
        {u"应收应付查询"_s,
         custom,
         {u"yfmoney"_s, u"从小到大排行"_s},
         u"应收应付排行"_s,
         u"应收应付自定义查询"_s,
         {u"order by yfmoney"_s},
         customRun,
         custom},
        {u"职员回款统计"_s,
         common,
         {u"从大到小排行"_s},
         u"职员回款统计"_s,
         u"职员回款统计"_s,
         {u"order by sfmoney desc"_s},
         commonRun,
         common},
        {u"客户回款统计"_s,
         common,
         {u"从小到大排行"_s},
         u"职员回款统计"_s,
         u"客户回款统计"_s,
         {u"order by sfmoney"_s},
         commonRun,
         common},
    };
    // An existing-only kind whose common row was removed gets none.
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = '经营历程查询' AND setname = '排序'"_s);
    // The cases share one database, so a clause stored by one is still there for the next. Both
    // cases of 应收应付查询 write the same custom row, and the second replaces the first. The window is
    // new each time, so calls and state do not carry over.
    for (const Case &c : cases) {
        const std::string name = (c.kind + u' ' + c.mode).toStdString();
        test::FakeQueryWindow window(data_, main->login(), c.kind);
        window.state().QueryMode = c.mode;
        window.dialogAnswers_ = c.answers;
        Sort(window, window);
        // The whole list is compared, so an additional dialog, a second run or totals shown before
        // the run would fail as well.
        EXPECT_EQ(window.calls_, QStringList{u"ShowDialog "_s + c.dialog} + c.runs) << name;
        EXPECT_EQ(sortRows(c.rname), c.stored) << name;
        EXPECT_EQ(window.state().QueryMode, c.modeAfter) << name;
        if (!c.places.isEmpty()) {
            QStringList captions;
            // Cuts "商品全名=1" down to 商品全名, the caption that places() looks up. It then returns the
            // same "caption=ord" form, ready to be compared with the expected list.
            for (const QString &place : c.places)
                captions << place.section(u'=', 0, 0);
            EXPECT_EQ(places(c.rname, captions), c.places) << name;
        }
    }
    EXPECT_TRUE(sortRows(u"应收应付查询"_s).size() == 1 &&
                sortRows(u"应收应付查询"_s).first() == u"order by customer.number")
        << "the common row of 应收应付查询 is never written";
}

TEST_P(SortResult, CancelOrAnUnknownAnswerStoresNothingAndRunsNothing)
{
    auto main = loggedIn();
    // A picture of the whole `readset`, not just of the sort rows, so that a moved column (ord) or
    // a row added under another `rname` is noticed too.
    const auto everything = [this] {
        QStringList rows;
        for (const db::Row &row :
             data_.Dbsetdata().query(u"SELECT id, rname, setname, ord, qstring FROM readset ORDER BY id"_s))
            rows << row.text(0) + row.text(1) + row.text(2) + row.text(3) + row.text(4);
        return rows;
    };
    const QStringList before = everything();
    // Three cases cancel. The fourth answers with a text that is no column of the ranking, which
    // must be dropped and not copied into the clause. The last kind has no sort at all, so not
    // even a dialog opens, whatever the answers are.
    struct Case {
        QString kind;
        QStringList answers;
        QStringList calls;
    } cases[] = {
        {u"客户销售查询"_s, {}, {u"ShowDialog 客户销售排行"_s}},
        {u"借出商品查询"_s, {}, {u"ShowDialog 借出商品排序"_s}},
        {u"经营历程查询"_s, {}, {u"ShowDialog 单据排序"_s}},
        {u"客户销售查询"_s, {u"xsje desc; drop table readset"_s, u"从大到小排行"_s}, {u"ShowDialog 客户销售排行"_s}},
        {u"屈光度销售查询"_s, {u"xsje"_s}, {}},
    };
    for (const Case &c : cases) {
        test::FakeQueryWindow window(data_, main->login(), c.kind);
        window.dialogAnswers_ = c.answers;
        Sort(window, window);
        EXPECT_EQ(window.calls_, c.calls) << c.kind.toStdString();
        // The answer of 单据排序 also says whether reversed documents are listed; cancelling must
        // leave that setting as it was.
        EXPECT_TRUE(window.state().ShowReversed) << c.kind.toStdString();
    }
    // Compared once after all the cases, so a failure here does not tell which of them wrote.
    EXPECT_EQ(everything(), before);
}

// Ranked by margin, large to small, on the common tab and then by quantity on the custom tab.
TEST_P(SortResult, ARankingOrdersTheRowsOfTheTabInUseAndTotalsThem)
{
    addSales();
    auto main = loggedIn();
    // The `this->` is needed: the new variable is already in scope in its own initializer and
    // hides the member function of the same name.
    auto window = this->window(*main, u"客户销售查询"_s);
    window->answers = {u"ml"_s, u"从大到小排行"_s};
    Sort(*window, *window);
    EXPECT_EQ(window->column(u"客商全名"_s), (QStringList{u"乙"_s, u"丙"_s, u"甲"_s}));
    // The numbers run 1, 2, 3 down the ranked rows, so 行号 gives the place in the ranking and not
    // the order of entry.
    EXPECT_EQ(window->column(u"行号"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s})) << "each row's place";
    ASSERT_FALSE(window->panels.isEmpty());
    // 230 is the sum of the amounts 100, 50 and 80, which shows that the totals were worked out
    // after the ranked run.
    EXPECT_TRUE(window->StatusPanelTexts().join(u' ').contains(u"230"_s))
        << window->StatusPanelTexts().join(u'|').toStdString();

    window->state().QueryMode = client::kCustomQueryMode;
    // Emptied so that the check after the second sort proves new totals; those of the first run
    // would satisfy it otherwise.
    window->panels.clear();
    window->answers = {u"xssl"_s, u"从小到大排行"_s};
    Sort(*window, *window);
    EXPECT_EQ(window->column(u"客商全名"_s), (QStringList{u"甲"_s, u"丙"_s, u"乙"_s}));
    EXPECT_FALSE(window->panels.isEmpty());
    // The custom tab keeps its order under 客户销售自定义查询, so ranking there by xssl leaves the common
    // tab's "ml desc" alone.
    EXPECT_EQ(sortRows(u"客户销售查询"_s), QStringList{u"order by ml desc"_s}) << "the common order stays";
}

TEST_P(SortResult, AnOrderOnAHiddenColumnIsRefusedAndStaysStored)
{
    addSales();
    auto main = loggedIn();
    auto window = this->window(*main, u"客户销售查询"_s);
    window->answers = {u"ml"_s, u"从大到小排行"_s};
    Sort(*window, *window);
    ASSERT_EQ(window->column(u"客商全名"_s).size(), 3);
    // Hides the margin column behind the sort's back: the stored clause still says "ml", but the
    // result no longer has that column.
    data_.Dbsetdata().execute(
        u"UPDATE readset SET ifr = 'false' WHERE rname = '客户销售查询' AND setname = '查询结果' AND cfname = '销售毛利'"_s);

    window->engine().RunCommonQuery(client::kPlainRun);

    // The run ends with one message in place of a result. The stored order is kept, so showing the
    // column again is enough to make it valid, and no table spxscx is left behind.
    EXPECT_EQ(prompter_.texts(), QStringList{client::kSortColumnMissing});
    EXPECT_EQ(sortRows(u"客户销售查询"_s), QStringList{u"order by ml desc"_s});
    EXPECT_FALSE(data_.Dbywdata().hasTable(u"spxscx"_s));
    // A new order replaces the one that cannot be used, so the user gets out without showing the
    // column again. By amount this gives 甲 100, 丙 80, 乙 50, and no second message appears.
    window->answers = {u"xsje"_s, u"从大到小排行"_s};
    Sort(*window, *window);
    EXPECT_EQ(window->column(u"客商全名"_s), (QStringList{u"甲"_s, u"丙"_s, u"乙"_s})) << "another order runs again";
    EXPECT_EQ(prompter_.texts().size(), 1);
}

TEST_P(SortResult, BorrowedGoodsByPartnerShowThePartnerFirst)
{
    auto main = loggedIn();
    auto window = this->window(*main, u"借出商品查询"_s);
    // Reads the captions of the first two columns after 行号. Captions are there without any result
    // rows, so this test enters no documents; the lambda reads the grid at each call and has to be
    // called after Sort().
    const auto firstTwo = [&] {
        const client::ResultGrid &grid = window->grid();
        const int first = grid.rowNumberColumn() + 1;
        return QStringList{grid.cell(first, 0), grid.cell(first + 1, 0)};
    };
    window->answers = {u"goods.name,customer.name"_s};
    Sort(*window, *window);
    EXPECT_EQ(firstTwo(), (QStringList{u"商品全名"_s, u"客商全名"_s}));
    window->answers = {u"customer.name,goods.name"_s};
    Sort(*window, *window);
    EXPECT_EQ(firstTwo(), (QStringList{u"客商全名"_s, u"商品全名"_s}));
}

// 经营历程查询 on the custom tab: two documents and a reversed one.
TEST_P(SortResult, TheHistoryLeavesOutReversedDocumentsWhileTheBoxIsTicked)
{
    {
        auto set = accountSet();
        const QString document = u"INSERT INTO maincheck (id, number, djtype, rq, ifcheck, ifrollback) "
                                 u"VALUES (?, ?, '进货单', ?, 'true', ?)"_s;
        // Each order gives another list: by entry N3, N2, N1; by date N2, N1, N3; by number N1,
        // N2, N3. N2 is the reversed one, so its absence shows that it was left out, whatever the
        // order.
        set->execute(document, {1, u"N3"_s, u"2026-12-03"_s, u"false"_s});
        set->execute(document, {2, u"N2"_s, u"2026-12-01"_s, u"true"_s});
        set->execute(document, {3, u"N1"_s, u"2026-12-02"_s, u"false"_s});
    }
    auto main = loggedIn();
    auto window = this->window(*main, u"经营历程查询"_s);
    window->state().QueryMode = client::kCustomQueryMode;

    // The second answer says whether reversed documents are listed. With "false" N2 drops out and
    // the dates leave N1 (2 December) before N3 (3 December); "true" below brings it back.
    window->answers = {u"按单据日期排序"_s, u"false"_s};
    Sort(*window, *window);
    EXPECT_EQ(window->column(u"单据编号"_s), (QStringList{u"N1"_s, u"N3"_s}));
    window->answers = {u"按单据录入顺序排序"_s, u"true"_s};
    Sort(*window, *window);
    EXPECT_EQ(window->column(u"单据编号"_s), (QStringList{u"N3"_s, u"N2"_s, u"N1"_s}));

    // Without a sort row the chosen order does nothing; the box still does.
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = '经营历程自定义查询' AND setname = '排序'"_s);
    window->engine().RunCustomQuery(client::kPlainRun);
    // Without an ORDER BY the server promises no order, so the test takes the one it finds and
    // expects the same list less N2.
    const QStringList unordered = window->column(u"单据编号"_s);
    window->answers = {u"按单据编号排序"_s, u"false"_s};
    Sort(*window, *window);
    QStringList shown = unordered;
    shown.removeAll(u"N2"_s);
    EXPECT_EQ(window->column(u"单据编号"_s), shown);
    EXPECT_TRUE(sortRows(u"经营历程自定义查询"_s).isEmpty());
}

// The window itself: "排序(&V)" answered in the ranking dialog, the result
// again with its totals, the window usable afterwards also when the order is
// refused.
TEST_P(SortResult, TheQueryWindowRanksThroughItsDialog)
{
    addSales();
    auto main = loggedIn();
    // The window kinds have to be registered before a query window is opened on them; the headless
    // tests above do without this step.
    client::RegisterQueryWindows(windows_, operations_);
    client::TFquery query(*main, windows_, operations_, {u"客户销售查询"_s});
    query.show();
    query.RunCommonTab();
    QToolButton *sortButton = nullptr;
    for (QToolButton *button : query.findChild<QWidget *>(u"Panel2"_s)->findChildren<QToolButton *>())
        if (button->text() == u"排序(&V)"_s)
            sortButton = button;
    // An assertion that ends the test, because the click below would go through a null pointer if
    // the button were not found.
    ASSERT_NE(sortButton, nullptr);
    ASSERT_TRUE(sortButton->isEnabled());
    const auto rank = [](const QString &by) {
        // Captures `by` by value: the lambda runs later, when the dialog is open, and the
        // reference parameter of `rank` is gone by then. The cast to a reference throws if some
        // other dialog appears.
        return [by](QDialog &dialog) {
            auto &d = dynamic_cast<client::TFdialog &>(dialog);
            EXPECT_EQ(d.DialogMode, u"客户销售排行"_s);
            d.control<QRadioButton>(by)->setChecked(true);
            d.control<QRadioButton>(u"r5"_s)->setChecked(true); // 从大到小排行
            d.OkClick();
        };
    };
    const auto customers = [&] {
        QStringList names;
        const client::ResultGrid &grid = query.grid();
        for (int row = 1; !grid.cell(0, row).isEmpty(); ++row)
            names << grid.cell(grid.lastColumnOf(u"客商全名"_s), row);
        return names;
    };

    // The answer has to be queued before the click, since click() returns after the dialog has
    // been answered and the query has run again. done() then confirms that the dialog did appear.
    driver_.then(rank(u"r3"_s)); // 按销售毛利排行
    sortButton->click();
    EXPECT_TRUE(driver_.done());
    EXPECT_EQ(customers(), (QStringList{u"乙"_s, u"丙"_s, u"甲"_s}));
    EXPECT_EQ(sortRows(u"客户销售查询"_s), QStringList{u"order by ml desc"_s});
    EXPECT_FALSE(query.StatusPanelTexts().isEmpty());
    EXPECT_TRUE(query.isEnabled());
    query.resize(1000, query.height()); // the margin column in view
    test::SaveScreenshot(query, u"query-ranking.png"_s);

    data_.Dbsetdata().execute(
        u"UPDATE readset SET ifr = 'false' WHERE rname = '客户销售查询' AND setname = '查询结果' AND cfname = '销售毛利'"_s);
    // Chooses the margin again now that its column is hidden, so the refusal happens inside the
    // rerun started by the button.
    driver_.then(rank(u"r3"_s));
    sortButton->click();
    EXPECT_EQ(prompter_.texts(), QStringList{client::kSortColumnMissing});
    EXPECT_TRUE(query.isEnabled());
    // Null means that no override cursor is left on Qt's stack: the hourglass was taken back on
    // the refused path as well.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(sortRows(u"客户销售查询"_s), QStringList{u"order by ml desc"_s});
}

// The TEST_P bodies above run through this line alone, once for each engine in kAllEngines.
INSTANTIATE_TEST_SUITE_P(Engines, SortResult, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace sort_result_test
