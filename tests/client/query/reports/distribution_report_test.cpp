// 商品销售分布查询 and 商品库存分布查询 on a real server: the quantities of each
// goods and of each class spread over the stores, the store columns
// following the stores from run to run, and the window with a store whose
// name holds quotes.

#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "client/query/reports/special_reports.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "tests/client/query/reports/grid_lines.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace distribution_report_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// The two kinds double as the `rname` of the readset rows, so the tests pass them both to window()
// and to storeRows() or showStoreColumns().
const QString kSales = u"商品销售分布查询"_s;
const QString kStock = u"商品库存分布查询"_s;
// Holds a single quote and double quotes at once. The name ends up in a column's efname, caption
// and idstring, so a place that pastes it unescaped into either kind of quoting shows up in the
// expected rows.
const QString kQuoted = u"O'Neil \"东\""_s;

// Condition tags of the shipped 商品销售分布查询 rows.
constexpr int kFromTag = 1, kToTag = 2, kRetailTag = 6, kWholesaleTag = 7, kSalesReturnTag = 8, kLendingSaleTag = 9;

// Runs the two distribution reports headless, once per database engine. SetUp lays down three
// stores and two goods, and a test adds sales documents or stock rows, logs in and builds a
// window. It then runs the plain tab or the class view and reads the grid back through shown().
// The store columns are kept as readset rows, which storeRows() reads and showStoreColumns()
// switches on, so the state of one run carries over into the next one of the same test.
class DistributionReport : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    // The base is constructed before SetUp runs, so the engine has to be settled here, ahead of
    // the check on the parameter in SetUp.
    DistributionReport() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        // Installed into the object that window() hands to each report, so the tests can run the
        // class view without registering anything themselves.
        client::InstallSpecialReports(operations_);
        auto set = accountSet();
        // The first element names std::pair to fix the element type, and the bare braces after it
        // convert to that type. The ids 1, 2, 3 also give the order in which the tests expect the
        // store columns.
        for (const auto &[id, name] : {std::pair{1, u"甲店"_s}, {2, kQuoted}, {3, u"乙店"_s}})
            set->execute(u"INSERT INTO store (id, number, name) VALUES (?, ?, ?)"_s, {id, u"S%1"_s.arg(id), name});
        // V lies directly in 镜架 and W one level deeper in 金属架, so the top class view adds both
        // together while the view inside 镜架 has to keep them apart.
        set->execute(u"INSERT INTO goods (id, number, name, class) VALUES (1, 'V', '镜架V', '/镜架'), "
                     u"(2, 'W', '镜架W', '/镜架/金属架')"_s);
    }

    // A document of one line, audited and not reversed unless said.
    void addDocument(qint64 id, const QString &kind, const QString &date, qint64 store, qint64 goods, double number,
                     const QString &audited = u"true"_s)
    {
        auto set = accountSet();
        // A sales return brings goods in, so its store goes to jhstoreid and chstoreid stays null;
        // the other kinds do the reverse. A return booked like a sale would not show whether the
        // report reads both store columns.
        const bool into = kind == u"销售退货单"_s;
        set->execute(u"INSERT INTO maincheck (id, number, djtype, rq, chstoreid, jhstoreid, ifcheck, ifrollback) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, 'false')"_s,
                     {id, u"D%1"_s.arg(id), kind, date, into ? QVariant() : QVariant(store),
                      into ? QVariant(store) : QVariant(), audited});
        // The single detail line reuses the document's id as its own, so ids passed to addDocument
        // must be unique within a test.
        set->execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number) VALUES (?, ?, ?, ?)"_s,
                     {id, id, goods, number});
    }

    // In March with all kinds ticked, V comes to 4 - 1 = 3 at 甲店 and 2 at the quoted store, 5 in
    // all, and W to 1 at 乙店. Document 5 is dated before the window and document 6 is not audited;
    // their 10 and 50 would stand out in the total if either slipped in.
    void addSales()
    {
        addDocument(1, u"零售单"_s, u"2024-03-05"_s, 1, 1, 4);
        addDocument(2, u"批发单"_s, u"2024-03-06"_s, 2, 1, 2);
        addDocument(3, u"销售退货单"_s, u"2024-03-07"_s, 1, 1, -1);
        addDocument(4, u"零售单"_s, u"2024-03-08"_s, 3, 2, 1);
        addDocument(5, u"零售单"_s, u"2024-02-20"_s, 1, 1, 10);
        addDocument(6, u"零售单"_s, u"2024-03-09"_s, 1, 1, 50, u"false"_s);
    }

    // Builds a report window without a screen, with its conditions set by tag as if typed. The
    // caller keeps `main` alive and picks the run itself, since nothing is run here.
    std::unique_ptr<client::HeadlessQueryWindow> window(client::TFmain &main, const QString &kind)
    {
        auto window = std::make_unique<client::HeadlessQueryWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(),
                                                                    main.login(), operations_, kind);
        // A tab puts 金属架 under 镜架. The tests choose a class by its place in this list, so index 0
        // is 镜架, and moving the lines would change what CurrentClass = 0 means.
        window->state().ClassTree = client::ReadClassTree(u"镜架\r\n\t金属架\r\n镜片\r\n");
        // Only the sales report gets dates and kinds; the stock report uses other tags and starts
        // here without conditions.
        if (kind == kSales)
            window->conditions = {{kFromTag, u"2024-03-01"_s},  {kToTag, u"2024-03-31"_s},
                                  {kRetailTag, u"true"_s},      {kWholesaleTag, u"true"_s},
                                  {kSalesReturnTag, u"true"_s}, {kLendingSaleTag, u"true"_s}};
        return window;
    }

    // The shown captions, then each written row's shown cells, joined by "|".
    static QStringList shown(client::QueryView &window)
    {
        const client::ResultGrid &grid = window.grid();
        // Skips the row number and what stands left of it, such as the hidden goods id, which a
        // test has to read through the grid itself.
        const int first = grid.rowNumberColumn() + 1;
        QStringList lines;
        // Row 0 holds the captions and is taken whatever its row number cell says. Below it, an
        // empty row number marks the end of the written rows, so an empty result yields just the
        // caption line.
        for (int row = 0; row == 0 || !grid.cell(first - 1, row).isEmpty(); ++row) {
            QStringList cells;
            for (int column = first; column < grid.gridColumns(); ++column)
                cells << grid.cell(column, row);
            lines << cells.join(u'|');
            // Leaves before the loop condition would read a row past the end when the last grid
            // row is filled too.
            if (row + 1 >= grid.gridRows())
                break;
        }
        return lines;
    }

    // "efname cfname ord ifr idstring width" of the store rows of `rname`.
    QStringList storeRows(const QString &rname)
    {
        QStringList rows;
        for (const db::Row &row :
             data_.Dbsetdata().query(u"SELECT efname, cfname, ord, ifr, idstring, width FROM readset WHERE rname = ? "
                                     u"AND setname = '查询结果' AND efname LIKE 't%' ORDER BY id"_s,
                                     {rname}))
            rows << QStringList{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)}.join(
                u' ');
        return rows;
    }

    // Works on rows that exist already, so a run must have added the store columns first, and
    // another run is needed before the grid shows them.
    void showStoreColumns(const QString &rname)
    {
        data_.Dbsetdata().execute(u"UPDATE readset SET ifr = 'true' WHERE rname = ? AND efname LIKE 't%'"_s, {rname});
    }

    // Outlives the report windows, which are locals of the test bodies, while this is a member of
    // the fixture.
    client::QueryOperations operations_;
};

TEST_P(DistributionReport, SalesSpreadOverTheStoresByTheTickedKinds)
{
    addSales();
    auto main = loggedIn();
    auto report = window(*main, kSales);
    // Three fixed columns, then one per store in id order; later lines reuse the string because
    // unticking kinds must not change the columns.
    const QString captions = u"商品编号|商品全名|合计|甲店|"_s + kQuoted + u"|乙店"_s;
    report->engine().RunCommonTab();
    EXPECT_EQ(shown(*report), (QStringList{captions, u"V|镜架V|5|3|2|0"_s, u"W|镜架W|1|0|0|1"_s}));
    // Row 1 is V, whose id is 1. shown() leaves this column out, so it is checked on its own.
    EXPECT_EQ(report->grid().cell(0, 1), u"1"_s) << "the goods id in the hidden column";
    EXPECT_TRUE(report->state().CurrentSql.contains(u"sum(detailcheck.number) as xsnumber"_s))
        << report->state().CurrentSql.toStdString();
    EXPECT_TRUE(report->state().CurrentSql.contains(u"group by goods.id,goods.number,goods.name,store.name"_s));

    // Retail alone remains: V loses the wholesale 2 and the returned -1, so 5 becomes 4, all of it
    // at 甲店. W was sold at retail and keeps its 1.
    report->conditions[kWholesaleTag] = report->conditions[kSalesReturnTag] = report->conditions[kLendingSaleTag] =
        u"false"_s;
    report->engine().RunCommonTab();
    EXPECT_EQ(shown(*report), (QStringList{captions, u"V|镜架V|4|4|0|0"_s, u"W|镜架W|1|0|0|1"_s}));

    report->conditions[kRetailTag] = u"false"_s;
    report->engine().RunCommonTab();
    EXPECT_EQ(shown(*report), QStringList{captions}) << "no kind ticked selects no document";
    EXPECT_TRUE(report->StatusPanelTexts().isEmpty());
}

// The month and day lack their leading zeros, so the run stops with a message. The grid is
// compared with a copy taken after a good run, because an empty grid before and after would prove
// nothing.
TEST_P(DistributionReport, AWrongDateLeavesTheGridAsItShowed)
{
    addSales();
    auto main = loggedIn();
    auto report = window(*main, kSales);
    report->engine().RunCommonTab();
    const QStringList before = shown(*report);
    report->conditions[kFromTag] = u"2024-3-5"_s;
    report->engine().RunCommonTab();
    EXPECT_EQ(prompter_.texts().value(0), u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s);
    EXPECT_EQ(shown(*report), before);
}

// Follows the readset rows through two rounds of stores. The first runs create the rows of both
// views; then stores are added and removed and each view is run again, since each one brings its
// own rows up to date.
TEST_P(DistributionReport, StoreColumnsFollowTheStoresFromRunToRun)
{
    addSales();
    auto main = loggedIn();
    auto report = window(*main, kSales);
    report->engine().RunCommonTab();
    // -1 stands for the top of the class tree, above the first class at index 0.
    report->state().CurrentClass = -1;
    report->engine().RunSpecialReport(client::kByClassRun);
    // The store columns are numbered on from the fixed ones: the plain view has three, so the
    // stores start at 4, and the class view has two, so they start at 3.
    EXPECT_EQ(storeRows(u"商品销售分布查询"_s),
              (QStringList{u"t甲店 甲店 4 true 甲店 60"_s,
                           u"t"_s + kQuoted + u' ' + kQuoted + u" 5 true "_s + kQuoted + u" 60"_s,
                           u"t乙店 乙店 6 true 乙店 60"_s}));
    EXPECT_EQ(storeRows(u"商品销售分布按类查询"_s).value(0), u"t甲店 甲店 3  甲店 60"_s) << "added hidden";

    auto set = accountSet();
    // 甲店二 begins with the whole name of 甲店, so matching columns by the start of a name would mix
    // the two up; it must stay at 0 beside 甲店's 3.
    set->execute(u"INSERT INTO store (id, number, name) VALUES (4, 'S4', '丙店'), (5, 'S5', '甲店二')"_s);
    set->execute(u"DELETE FROM store WHERE id = 3"_s);
    // A shown row that belongs to no store and is not one of the report's own columns; the next
    // run is expected to remove it.
    data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, efname, cfname, ord, ifr, width) "
                              u"VALUES ('商品销售分布查询', '查询结果', 'goods.unit', '单位', 9, 'true', 50)"_s);
    report->engine().RunCommonTab();
    EXPECT_EQ(shown(*report),
              (QStringList{u"商品编号|商品全名|合计|甲店|丙店|"_s + kQuoted + u"|甲店二"_s, u"V|镜架V|5|3|0|2|0"_s}))
        << "乙店's column and the foreign row gone, the new stores shown by their ord, W's sale at 乙店 no more";
    // Index 2 because 甲店 and the quoted store kept their earlier rows. The new stores are numbered
    // from 4 again, so 丙店 shares its ord with 甲店 and comes right behind it, ahead of the quoted
    // store at 5.
    EXPECT_EQ(storeRows(u"商品销售分布查询"_s).value(2), u"t丙店 丙店 4 true 丙店 60"_s) << "ord counts anew each run";
    EXPECT_TRUE(data_.Dbsetdata()
                    .query(u"SELECT id FROM readset WHERE rname = '商品销售分布查询' AND efname = 'goods.unit'"_s)
                    .isEmpty());

    // The class view still holds the columns of its last run until now. Its first new store gets
    // 3, where its own numbering begins.
    report->engine().RunSpecialReport(client::kByClassRun);
    EXPECT_EQ(shown(*report).value(0), u"商品类别|合计"_s) << "the class view's store columns hidden";
    EXPECT_EQ(storeRows(u"商品销售分布按类查询"_s).value(2), u"t丙店 丙店 3  丙店 60"_s);
}

TEST_P(DistributionReport, ClassViewsAtTheTopAndBelow)
{
    addSales();
    auto main = loggedIn();
    auto report = window(*main, kSales);
    // This first run is there to create the class view's store rows, which are added hidden;
    // without it the next line would find nothing to show.
    report->engine().RunSpecialReport(client::kByClassRun);
    showStoreColumns(u"商品销售分布按类查询"_s);
    const QString captions = u"商品类别|合计|甲店|"_s + kQuoted + u"|乙店"_s;

    report->engine().RunSpecialReport(client::kByClassRun);
    // 镜架 takes in its subclass: V's 5 and W's 1 make 6, spread as 3, 2 and 1. 镜片 has no goods and
    // is listed all the same, with zeros.
    EXPECT_EQ(shown(*report), (QStringList{captions, u"镜架|6|3|2|1"_s, u"镜片|0|0|0|0"_s}));
    EXPECT_FALSE(report->state().CurrentSql.contains(u"group by"_s)) << "the statement before class and grouping";
    EXPECT_FALSE(report->state().CurrentSql.contains(u"goods.class"_s));

    report->state().CurrentClass = 0; // 镜架
    report->engine().RunSpecialReport(client::kByClassRun);
    // One row for each subclass, then the goods lying directly in the class under its path with a
    // leading slash. The 1 and the 5 add up to the 6 the top view showed.
    EXPECT_EQ(shown(*report), (QStringList{captions, u"金属架|1|0|0|1"_s, u"/镜架|5|3|2|0"_s}));
}

TEST_P(DistributionReport, StockSpreadOverTheStores)
{
    auto set = accountSet();
    // V has 10 + 5 = 15 over two stores and W a fractional 2.5 at the third, so a total cut to
    // whole numbers would show.
    set->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber) VALUES (1, 1, 1, 10), (2, 2, 1, 5), "
                 u"(3, 3, 2, 2.5)"_s);
    auto main = loggedIn();
    auto report = window(*main, kStock);
    report->engine().RunCommonTab();
    EXPECT_EQ(shown(*report), (QStringList{u"商品编号|商品全名|库存合计"_s, u"V|镜架V|15"_s, u"W|镜架W|2.5"_s}))
        << "the store columns added hidden";
    EXPECT_EQ(storeRows(kStock).value(0), u"t甲店 甲店 4  甲店 60"_s);

    showStoreColumns(kStock);
    report->engine().RunCommonTab();
    // Index 1 is V's row, behind the captions. The total is the same 15 as with the columns
    // hidden.
    EXPECT_EQ(shown(*report).value(1), u"V|镜架V|15|10|5|0"_s);

    report->engine().RunSpecialReport(client::kByClassRun);
    // Here both ifr and idstring are empty, hence three blanks in a row, unlike the plain view,
    // which fills idstring with the store's name.
    EXPECT_EQ(storeRows(u"商品库存分布按类查询"_s).value(0), u"t甲店 甲店 3   60"_s);
    showStoreColumns(u"商品库存分布按类查询"_s);
    report->engine().RunSpecialReport(client::kByClassRun);
    // 10 + 5 + 2.5 = 17.5, with W counted in 镜架 through its subclass.
    EXPECT_EQ(shown(*report), (QStringList{u"商品类别|库存合计|甲店|"_s + kQuoted + u"|乙店"_s, u"镜架|17.5|10|5|2.5"_s,
                                           u"镜片|0|0|0|0"_s}));
}

// Every cell of the stock spread, per goods and by class, on stock rows of
// every shape: stores whose names differ only in case (one column), a store
// without a name (none), an empty quantity, a goods without stock rows, and the conditions typed.
TEST_P(DistributionReport, EveryCellOfTheStockSpread)
{
    auto set = accountSet();
    set->execute(u"INSERT INTO store (id, number, name) VALUES (4, 'S4', 'abc'), (5, 'S5', 'ABC'), (6, 'S6', '')"_s);
    set->execute(u"INSERT INTO goods (id, number, name, class) VALUES (3, 'U', '镜片U', '/镜片'), "
                 u"(4, 'T', '镜片T', '/镜片')"_s);
    // V's column sum is 10 + 5.5 + (2 + 3) = 20.5; the 100 in the store without a name enters
    // neither a column nor the total. W has an empty quantity at 甲店 and a negative one at 乙店. T
    // has no stock row and appears in no per-goods result.
    set->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber) VALUES (1, 1, 1, 10), (2, 2, 1, 5.5), "
                 u"(3, 4, 1, 2), (4, 5, 1, 3), (5, 6, 1, 100), (6, 1, 2, NULL), (7, 3, 2, -1.25), (8, 2, 3, 0.3)"_s);
    auto main = loggedIn();
    auto report = window(*main, kStock);
    // Both views run once so that their store rows exist, and only then can the two calls below
    // show them.
    report->engine().RunCommonTab();
    report->engine().RunSpecialReport(client::kByClassRun);
    showStoreColumns(kStock);
    showStoreColumns(u"商品库存分布按类查询"_s);
    // Tags belong to one report: 1 is the goods number here but the start date in the sales
    // report, so the constants at the top of the file do not fit.
    constexpr int kGoodsNumberTag = 1, kStoreTag = 3;
    const struct {
        const char *name;
        QMap<int, QString> conditions;
        // Empty means the plain tab is run. A value goes into CurrentClass before a class run: -1
        // for the top, 0 for 镜架.
        std::optional<qsizetype> byClass; // the current class of a by-class run
        // In the form GridRows gives, where a cell that is empty or "0" is left out. At 甲店 alone,
        // W therefore shows just its number and name: its stock row there has no quantity but
        // still keeps it in the list, while U has no row at that store and drops out.
        QStringList rows;
    } runs[] = {
        {"every goods",
         {},
         std::nullopt,
         {u"=1 商品编号=V 商品全名=镜架V 库存合计=20.5 甲店=10 O'Neil \"东\"=5.5 abc=5"_s,
          u"=2 商品编号=W 商品全名=镜架W 库存合计=-1.25 乙店=-1.25"_s,
          u"=3 商品编号=U 商品全名=镜片U 库存合计=0.3 O'Neil \"东\"=0.3"_s}},
        {"at 甲店",
         {{kStoreTag, u"甲店"_s}},
         std::nullopt,
         {u"=1 商品编号=V 商品全名=镜架V 库存合计=10 甲店=10"_s, u"=2 商品编号=W 商品全名=镜架W"_s}},
        {"a goods number typed",
         {{kGoodsNumberTag, u"V"_s}},
         std::nullopt,
         {u"=1 商品编号=V 商品全名=镜架V 库存合计=20.5 甲店=10 O'Neil \"东\"=5.5 abc=5"_s}},
        {"the top classes",
         {},
         -1,
         {u"商品类别=镜架 库存合计=19.25 甲店=10 O'Neil \"东\"=5.5 乙店=-1.25 abc=5"_s,
          u"商品类别=镜片 库存合计=0.3 O'Neil \"东\"=0.3"_s}},
        {"inside 镜架",
         {},
         0,
         {u"商品类别=金属架 库存合计=-1.25 乙店=-1.25"_s,
          u"商品类别=/镜架 库存合计=20.5 甲店=10 O'Neil \"东\"=5.5 abc=5"_s}},
    };
    // One window serves all the runs, so the conditions are replaced as a whole each time;
    // otherwise the store typed for one run would narrow the next.
    for (const auto &run : runs) {
        report->conditions = run.conditions;
        if (run.byClass) {
            report->state().CurrentClass = *run.byClass;
            report->engine().RunSpecialReport(client::kByClassRun);
        } else {
            report->engine().RunCommonTab();
        }
        EXPECT_EQ(test::GridRows(report->grid()), run.rows) << run.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DistributionReport, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

// Takes no engine parameter: this suite is about the real window offscreen, and the figures on
// each engine are covered by the headless suite.
class DistributionWindow : public test::ShellFixture
{};

// Same figures as in the headless test, but the window is left to take its conditions from the
// stored rows instead of having them set by tag.
TEST_F(DistributionWindow, TheQuotedStoreHasItsColumn)
{
    auto set = accountSet();
    set->execute(u"INSERT INTO store (id, number, name) VALUES (1, 'S1', '甲店'), (2, 'S2', ?), (3, 'S3', '乙店')"_s,
                 {kQuoted});
    set->execute(u"INSERT INTO goods (id, number, name, class) VALUES (1, 'V', '镜架V', '/镜架')"_s);
    int id = 0;
    // 甲店 sells 4 and takes 1 back, so it ends at 3; the quoted store sells 2; the total is 5.
    for (const auto &[kind, store, number] :
         {std::tuple{u"零售单"_s, 1, 4}, {u"批发单"_s, 2, 2}, {u"销售退货单"_s, 1, -1}}) {
        ++id;
        const bool into = kind == u"销售退货单"_s;
        set->execute(
            u"INSERT INTO maincheck (id, number, djtype, rq, chstoreid, jhstoreid, ifcheck, ifrollback) "
            u"VALUES (?, ?, ?, '2024-03-05', ?, ?, 'true', 'false')"_s,
            {id, u"D%1"_s.arg(id), kind, into ? QVariant() : QVariant(store), into ? QVariant(store) : QVariant()});
        set->execute(u"INSERT INTO detailcheck (id, checkid, goodsid, number) VALUES (?, ?, 1, ?)"_s, {id, id, number});
    }
    client::QueryOperations operations;
    client::RegisterQueryWindows(windows_, operations);
    auto main = loggedIn();
    // The documents date from 2024-03-05, so the stored start date is moved to before them. It is
    // written before the window is built, as the test types nothing into it.
    main->settingsDatabase().execute(
        u"UPDATE readset SET content = '2024-03-01' WHERE rname = ? AND cfname = '起始日期'"_s, {kSales});
    client::TFquery query(*main, windows_, operations, {kSales});
    query.show();
    query.RunCommonTab();
    const client::ResultGrid &grid = query.grid();
    // Columns are found by caption, which for a store is its name, so this look-up fails if the
    // quotes were changed on the way. Row 1 is the only goods.
    EXPECT_EQ(grid.cell(grid.lastColumnOf(kQuoted), 1), u"2"_s);
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"甲店"_s), 1), u"3"_s);
    EXPECT_EQ(grid.cell(grid.lastColumnOf(u"合计"_s), 1), u"5"_s);
    test::SaveScreenshot(query, u"report_sales_distribution.png"_s);
}

} // namespace distribution_report_test
