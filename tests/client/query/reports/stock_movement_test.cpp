// 进销存变动表: the rules that turn the summed movements into a row, the class
// groups, readtemp's layout, the conditions before the range, and the worked
// figures on books the server posted.

#include "client/query/headless_query_window.h"
#include "client/query/query_lookups.h"
#include "client/query/query_operations.h"
#include "client/query/reports/report_conditions.h"
#include "client/query/reports/special_reports.h"
#include "client/query/reports/stock_movement_rows.h"
#include "client/query/reports/stock_movement_sums.h"
#include "client/query/result_grid.h"
#include "client/query/window/query_windows.h"
#include "client/query/window/tfquery.h"
#include "client/core/class_tree.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/sqlite_statement.h"
#include "tests/client/query/reports/grid_lines.h"
#include "tests/client/query/stock_books.h"
#include "tests/client/screenshot.h"

#include <QMap>

#include <gtest/gtest.h>

namespace stock_movement_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The figures of a row as "name=value" in name order.
QString FiguresText(const QHash<QString, double> &figures)
{
    QStringList items;
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        items << it.key() + u'=' + QString::number(it.value());
    // A QHash has no fixed order, so the items are sorted to give a text that can be compared.
    items.sort();
    return items.join(u' ');
}

// The row count is kept beside the amounts because a sum of 0 over some rows is not the same as no
// rows: the first can write a field with 0, the second leaves it empty.
StockFlow Flow(double number, double money, qint64 rows)
{
    return {{number, money}, rows};
}

// readtemp's layout by class with a column for every total and for the
// fields of the kinds below.
db::TableDef FigureLayout()
{
    // Eight totals and four fields for each of six kinds. The class column does not come from
    // these rows but from the text given to StockReadTempLayout.
    QList<ReadsetRow> rows;
    for (const QString &name : {u"sqnumber"_s, u"sqmoney"_s, u"本期入库数量"_s, u"本期入库金额"_s, u"本期出库数量"_s,
                                u"本期出库金额"_s, u"bqnumber"_s, u"bqmoney"_s})
        rows << ReadsetRow{.efname = name};
    for (const QString &kind : {u"零售单"_s, u"同价调拨单"_s, u"拆装单"_s, u"借转销售单"_s, u"商品调价单"_s, u"报溢单"_s})
        for (const QString &end : {u"入库数量"_s, u"入库金额"_s, u"出库数量"_s, u"出库金额"_s})
            rows << ReadsetRow{.efname = kind + end};
    return StockReadTempLayout(u"goodsclass:t50"_s, rows);
}

// The figures of a row from `opening` with `movements` in the range, by name.
QHash<QString, double> Figures(const StockAmount &opening, const QList<KindMovements> &movements)
{
    // Shows the order the calls need: start with the opening balance, add the kinds, end the row,
    // then take the columns. The layout is a local that the figures are built on, so it is kept
    // until the names have been read.
    const db::TableDef layout = FigureLayout();
    StockRowFigures figures(layout, 1);
    figures.start(opening);
    for (const KindMovements &kind : movements)
        figures.add(kind);
    figures.endRow();
    // The title column is left empty, which is why the loop below starts at column 1.
    const QList<db::ColumnValues> columns = figures.takeColumns({db::ColumnValues()});
    QHash<QString, double> byName;
    // An empty cell gives no number and is left out, so a name missing from the result means a
    // field that was not touched, while "=0" means one that was written.
    for (qsizetype column = 1; column < columns.size(); ++column)
        if (const std::optional<double> figure = columns[column].number(0))
            byName.insert(layout.columns[column].name, *figure);
    return byName;
}

TEST(StockMovementRules, EachKindCountsItsRowsByItsRule)
{
    const StockFlow none;
    // The first two flows of a kind are the out and in sides at the rows' store, the last two what
    // the rows themselves moved out and in. A sale counts by the last pair, a transfer or an
    // assembly by the first. In the transfer the rows moved 3 both ways, but only the out side
    // belongs to the store, so the result is 3 out and not 0.
    const struct {
        const char *name;
        KindMovements movements;
        QString opening; // what the balance before the range changes by
        QString figures; // over the range, from an opening of 0
    } cases[] = {
        {"a sale takes out whatever the store",
         {u"零售单"_s, none, none, Flow(4, 40, 1), none},
         u"-4/-40"_s,
         u"bqmoney=-40 bqnumber=-4 sqmoney=0 sqnumber=0 本期入库数量=0 本期入库金额=0 本期出库数量=4 本期出库金额=40 "
         u"零售单出库数量=4 零售单出库金额=40"_s},
        {"a transfer counts the sides of the rows' store, not what the rows moved",
         {u"同价调拨单"_s, Flow(3, 30, 1), Flow(0, 0, 0), Flow(3, 30, 2), Flow(3, 30, 2)},
         u"-3/-30"_s,
         u"bqmoney=-30 bqnumber=-3 sqmoney=0 sqnumber=0 同价调拨单出库数量=3 同价调拨单出库金额=30 本期入库数量=0 "
         u"本期入库金额=0 本期出库数量=3 本期出库金额=30"_s},
        {"an assembly's fields, a side touched at 0 written",
         {u"拆装/生产单"_s, Flow(0, 0, 1), Flow(2, 20, 1), none, none},
         u"2/20"_s,
         u"bqmoney=20 bqnumber=2 sqmoney=0 sqnumber=0 拆装单入库数量=2 拆装单入库金额=20 拆装单出库数量=0 "
         u"拆装单出库金额=0 "
         u"本期入库数量=2 本期入库金额=20 本期出库数量=0 本期出库金额=0"_s},
        {"rows of four zeros touch no field",
         {u"借转销售单"_s, Flow(0, 0, 1), Flow(0, 0, 1), none, none},
         u"0/0"_s,
         u"bqmoney=0 bqnumber=0 sqmoney=0 sqnumber=0 本期入库数量=0 本期入库金额=0 本期出库数量=0 本期出库金额=0"_s},
        {"a revaluation in money alone",
         {u"商品调价单"_s, none, none, none, Flow(0, 6, 1)},
         u"0/6"_s,
         u"bqmoney=6 bqnumber=0 sqmoney=0 sqnumber=0 商品调价单入库数量=0 商品调价单入库金额=6 本期入库数量=0 "
         u"本期入库金额=6 本期出库数量=0 本期出库金额=0"_s},
    };
    for (const auto &c : cases) {
        // The same movements are put through both paths, before the range and in it. Both must
        // apply one rule, or the opening of one period would not match the closing of the one
        // before: a sale of 4 for 40 gives -4/-40 here and a closing of -4/-40 below.
        const StockAmount change = OpeningChange(c.movements);
        EXPECT_EQ(QString::number(change.number) + u'/' + QString::number(change.money), c.opening) << c.name;
        EXPECT_EQ(FiguresText(Figures({}, {c.movements})), c.figures) << c.name;
    }
}

TEST(StockMovementRules, TheClosingBalanceIsTheOpeningWithTheRange)
{
    // 12+1-4=9 in number and 120+10-40=90 in money; the opening figure itself stays at 12.
    const QHash<QString, double> figures =
        Figures({12, 120}, {{u"零售单"_s, {}, {}, Flow(4, 40, 1), {}}, {u"报溢单"_s, {}, {}, {}, Flow(1, 10, 1)}});
    EXPECT_EQ(figures.value(u"bqnumber"_s), 9);
    EXPECT_EQ(figures.value(u"bqmoney"_s), 90);
    EXPECT_EQ(figures.value(u"sqnumber"_s), 12);
}

TEST(StockMovementRules, TheKindsSummedApartAreThoseWithFields)
{
    // 零售单 has two fields but is listed once, at its first place. 拆装单 comes back as 拆装/生产单, the
    // name the documents carry.
    EXPECT_EQ(KindsWithFields({u"sqnumber"_s, u"零售单出库数量"_s, u"拆装单入库金额"_s, u"零售单出库金额"_s,
                               u"本期入库数量"_s, u"入库数量"_s, u"借进单出库数量"_s}),
              (QStringList{u"零售单"_s, u"拆装/生产单"_s, u"借进单"_s}))
        << "the assembly's fields name it short; the totals and a bare ending name no kind";
}

TEST(StockMovementRules, ClassGroupsFollowTheTree)
{
    // Classes are addressed by their place in the text, counted from 0: 镜架 0, 金属 1, 塑料 2, 镜片 3, 其它
    // 4. The value -1 stands above them all.
    const ClassTree tree = ReadClassTree(u"镜架\r\n\t金属\r\n\t塑料\r\n镜片\r\n其它\r\n");
    const auto describe = [](const QList<StockClassGroup> &groups) {
        QStringList texts;
        for (const StockClassGroup &group : groups)
            texts << group.title + u' ' + group.path + (group.subclasses ? u"/*"_s : QString());
        return texts.join(u", "_s);
    };
    EXPECT_EQ(describe(StockClassGroups(tree, -1)), u"镜架 /镜架/*, 镜片 /镜片/*, 其它 /其它/*"_s);
    // Inside a class its children come first, then a row for the goods filed directly in it. That
    // last row does not take in subclasses, or the goods of 金属 would count twice.
    EXPECT_EQ(describe(StockClassGroups(tree, 0)), u"金属 /镜架/金属/*, 塑料 /镜架/塑料/*, /镜架 /镜架"_s);
    EXPECT_EQ(describe(StockClassGroups(tree, 1)), u"/镜架/金属 /镜架/金属"_s) << "a leaf: its own row";

    const StockClassGroup frames{u"镜架"_s, u"/镜架"_s, true};
    EXPECT_TRUE(frames.contains(u"/镜架"_s));
    EXPECT_TRUE(frames.contains(u"/镜架/金属"_s));
    // A common beginning is not enough: the path has to end there or go on with a slash, so 镜架二 is
    // no part of 镜架.
    EXPECT_FALSE(frames.contains(u"/镜架二"_s));
    EXPECT_FALSE(frames.contains(QString()));
    // The class's own row leaves out what is filed below it.
    EXPECT_FALSE((StockClassGroup{u"/镜架"_s, u"/镜架"_s, false}.contains(u"/镜架/金属"_s)));
}

TEST(StockMovementRules, ReadTempTakesEveryResultRowAndRefusesAFigureWithoutItsField)
{
    QList<ReadsetRow> rows;
    for (const QString &efname : {u"goodsclass"_s, u"sqnumber"_s, u"零售单出库数量"_s})
        rows << ReadsetRow{.efname = efname};
    // Three result rows give three columns: the class, though named in both arguments, appears
    // once.
    const db::TableDef layout = StockReadTempLayout(u"goodsclass:t50"_s, rows);
    ASSERT_EQ(layout.columns.size(), 3);
    EXPECT_EQ(layout.columns[2].name, u"零售单出库数量"_s);
    EXPECT_EQ(layout.columns[2].type, db::ColumnType::Float);

    StockRowFigures figures(layout, 1);
    figures.start({2, 20});
    // The opening amounts were accepted by start; the missing field is noticed when the row is
    // ended.
    EXPECT_THROW(figures.endRow(), db::DbError) << "sqmoney and the totals lack their fields";

    const db::TableDef full = FigureLayout();
    StockRowFigures all(full, 1);
    // A row with an opening and no movements: its totals are written, its kind fields are not.
    all.start({2, 20});
    all.endRow();
    db::ColumnValues title;
    title.append(u"镜架"_s);
    const QList<db::ColumnValues> columns = all.takeColumns({title});
    const auto cell = [&](QStringView name) {
        for (qsizetype column = 0; column < full.columns.size(); ++column)
            if (full.columns[column].name == name)
                return columns.value(column).value(0);
        // A text and not an empty value, so that a column missing from the layout cannot pass for
        // an empty cell in the checks below.
        return QVariant(u"no such column"_s);
    };
    EXPECT_EQ(cell(u"goodsclass"), QVariant(u"镜架"_s));
    EXPECT_EQ(cell(u"sqnumber"), QVariant(2.0));
    EXPECT_TRUE(db::IsSqlNull(cell(u"零售单出库数量"))) << "an untouched kind field stays empty";
    // The layout has no fields for 赠送单, so its movement is refused instead of being left out of
    // the row without notice.
    EXPECT_THROW(all.add({u"赠送单"_s, {}, {}, Flow(1, 10, 1), {}}), db::DbError);
}

// Finds nothing for any key; the cases below pass date rows only.
class NoLookups : public QueryLookups
{
public:
    std::optional<QVariant> lookUp(const QString &, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    OperatorLimits operatorLimits(const QString &) override { return {}; }
};

// Both dates test maincheck.rq, so the row's field does not tell the start from the end; caption
// and ord do.
ReadsetRow Date(int ord, const QString &caption, const QString &content = {}, const QString &qstring = {})
{
    return ReadsetRow{.id = ord,
                      .efname = u"maincheck.rq"_s,
                      .cfname = caption,
                      .ord = ord,
                      .wobject = u"edit"_s,
                      .content = content,
                      .qstring = qstring};
}

// Before the range: strictly before the start, nothing at all without one, the end date left out.
TEST(StockMovementRules, TheConditionsBeforeTheRange)
{
    const QString head = u"select goodsid\n"_s;
    // The start date turns into a strict "<", so a document of 2024-03-01 counts in the range and
    // not before it as well. An empty start compares the date with 'truth', which no date equals.
    // The end date is skipped entirely: its new text is not remembered, and the malformed 2024-3-1
    // raises no refusal. A fragment is still added, whichever row carries it.
    const struct {
        const char *name;
        QList<ReadsetRow> rows;
        QMap<int, QString> values;
        QString text;
        QList<ConditionChange> changes;
    } cases[] = {
        {"a start date",
         {Date(1, u"起始日期"_s), Date(2, u"终止日期"_s, u"2024-02-01"_s)},
         {{1, u"2024-03-01"_s}, {2, u"2024-03-31"_s}},
         u" where maincheck.rq<'2024-03-01'\n"_s,
         {{1, u"2024-03-01"_s, {}}}},
        {"no start date: nothing counts before the range",
         {Date(1, u"起始日期"_s, u"2024-01-01"_s), Date(2, u"终止日期"_s)},
         {{1, QString()}, {2, u"2024-3-1"_s}},
         u" where maincheck.rq='truth'\n"_s,
         {{1, QString(), {}}}},
        {"an end date's fragment stays",
         {Date(2, u"终止日期"_s, {}, u"and 1=1"_s)},
         {{2, u"2024-03-31"_s}},
         u" and 1=1\n"_s,
         {}},
    };
    for (const auto &c : cases) {
        ReportConditionInput input;
        input.text = head;
        input.conditions = c.rows;
        // A tag without a value gives an empty text, so here each row has a control.
        input.conditionValue = [&c](int tag) { return std::optional<QString>(c.values.value(tag)); };
        input.beforeRange = true;
        NoLookups lookups;
        const ReportConditionText built = BuildReportConditions(input, lookups);
        EXPECT_FALSE(built.refusal) << c.name;
        EXPECT_EQ(built.text, head + c.text) << c.name;
        EXPECT_EQ(built.changes, c.changes) << c.name;
    }
}

// The books of the worked figures, with 甲店二 holding none of X.
class StockMovementReport : public test::StockBooks
{
protected:
    void SetUp() override
    {
        // A skip inside the base's SetUp returns from that function only, so it has to be asked
        // for before the database is used.
        StockBooks::SetUp();
        if (IsSkipped())
            return;
        shopTwo_ = addStore(u"甲店二"_s, 0);
        // Tabs give the depth, so X's class 金属 lies inside 镜架. Counted from 0 the classes are 镜架
        // 0, 金属 1, 镜片 2, 其它 3; the by-class runs use these numbers.
        accountSet()->execute(u"UPDATE t_blob SET f_value = ? WHERE f_name = '商品类别'"_s,
                              {u"镜架\r\n\t金属\r\n镜片\r\n其它\r\n"_s});
        // Fills the registries that the window without widgets and the real one take their reports
        // from.
        RegisterQueryWindows(windows_, operations_);
    }

    // The worked case: a purchase and a transfer before March, a sale and a gain in it.
    std::unique_ptr<TFmain> postedBooks()
    {
        // At 甲店 the opening stock of 10 for 100 becomes 12 for 120 by March, with 5 bought and 3
        // moved to the other store. In March 4 are sold and 1 is gained, which leaves 9 for 90.
        auto main = loggedIn(u"超级用户"_s, test::kTestPassword, u"2024-03-31"_s);
        postStockBooks(*main);
        return main;
    }

    std::unique_ptr<HeadlessQueryWindow> window(TFmain &main)
    {
        auto window = std::make_unique<HeadlessQueryWindow>(data_, data_.Dbsetdata(), data_.Dbywdata(), main.login(),
                                                            operations_, u"进销存变动表"_s);
        // The by-class runs build their groups from this tree, so it has to be set before one
        // starts.
        window->state().ClassTree = StoredClassTree(data_, u"商品类别"_s);
        return window;
    }

    // The controls: 起始日期, 终止日期, 分店仓库, 商品编号, 商品全名, 商品类别.
    static void setConditions(HeadlessQueryWindow &window, const QString &from, const QString &store)
    {
        // Replaces all six conditions, so nothing from an earlier run stays behind. The end date
        // is fixed, and the last three controls stay empty.
        window.conditions = {{1, from}, {2, u"2024-03-31"_s}, {3, store}, {4, {}}, {5, {}}, {6, {}}};
    }

    static QString cell(HeadlessQueryWindow &window, const QString &caption, int row = 1)
    {
        // Takes the last column with the caption. Row 1 is the first one below the captions.
        return window.grid().cell(window.grid().lastColumnOf(caption), row);
    }

    // Captions and cells of grid row `row` for `captions`, "caption=cell" joined by blanks.
    static QString rowText(HeadlessQueryWindow &window, const QStringList &captions, int row = 1)
    {
        QStringList cells;
        for (const QString &caption : captions)
            cells << caption + u'=' + cell(window, caption, row);
        return cells.join(u' ');
    }

    // Fields of readtemp's first row that the grid does not show.
    QString readTemp(const QString &fields)
    {
        const db::RowSet rows = data_.Dbywdata().query(u"select %1 from readtemp"_s.arg(fields));
        QStringList cells;
        for (qsizetype i = 0; i < rows.columnCount(); ++i)
            cells << rows.first().text(i);
        return QString::number(rows.size()) + u":"_s + cells.join(u'/');
    }

    QueryOperations operations_;
    qint64 shopTwo_ = 0;
};

// The order here is the order of the expected texts, since rowText joins the cells in the order
// asked for.
const QStringList kFigures{u"商品全名"_s,         u"上期库存余量"_s,     u"上期库存金额"_s,     u"零售单入库数量"_s,
                           u"零售单出库数量"_s,   u"零售单出库金额"_s,   u"本期合计入库数量"_s, u"本期合计入库金额"_s,
                           u"本期合计出库数量"_s, u"本期合计出库金额"_s, u"本期余量"_s,         u"本期金额"_s};

TEST_P(StockMovementReport, WorkedFiguresPerGoods)
{
    auto main = postedBooks();
    auto report = window(*main);

    setConditions(*report, u"2024-03-01"_s, u"甲店"_s);
    report->engine().RunCommonTab();
    // The closing follows from the cells before it: 12+1-4=9 and 120+10-40=90. The transfer lies
    // before March and shows only in the opening.
    EXPECT_EQ(
        rowText(*report, kFigures),
        u"商品全名=X 上期库存余量=12 上期库存金额=120 零售单入库数量=0 零售单出库数量=4 零售单出库金额=40 "
        u"本期合计入库数量=1 本期合计入库金额=10 本期合计出库数量=4 本期合计出库金额=40 本期余量=9 本期金额=90"_s);
    EXPECT_EQ(rowText(*report, {u"商品编号"_s, u"单位"_s, u"零售价"_s}), u"商品编号=X01 单位=副 零售价=25.5"_s);
    EXPECT_EQ(readTemp(u"\"报溢单入库数量\",\"报溢单入库金额\",\"报溢单出库数量\",\"零售单入库数量\""_s), u"1:1/10//"_s)
        << "a field no row touched stays empty (the grid shows it as 0)";
    EXPECT_EQ(cell(*report, u"商品全名"_s, 2), QString());
    // A store that exists is compared by its full name, which the case of 甲店二 further down depends
    // on.
    EXPECT_TRUE(report->state().CurrentSql.contains(u"store.name='甲店'"_s))
        << report->state().CurrentSql.toStdString();
    EXPECT_TRUE(report->state().CurrentSql.contains(u"maincheck.rq>='2024-03-01'"_s));

    // Without a store the 3 moved to the other one count again: the opening is 12+3=15 and the
    // closing 15+1-4=12.
    setConditions(*report, u"2024-03-01"_s, QString());
    report->engine().RunCommonTab();
    EXPECT_EQ(
        rowText(*report, kFigures),
        u"商品全名=X 上期库存余量=15 上期库存金额=150 零售单入库数量=0 零售单出库数量=4 零售单出库金额=40 "
        u"本期合计入库数量=1 本期合计入库金额=10 本期合计出库数量=4 本期合计出库金额=40 本期余量=12 本期金额=120"_s);
    EXPECT_EQ(report->StatusPanelTexts(), (QStringList{u"     上期库存余量合计：15"_s, u"     本期入库数量合计：1"_s,
                                                       u"     本期出库数量合计：4"_s, u"     本期库存余量合计：12"_s}));

    // Another store whose name begins with 甲店 leaves 甲店's row as it was.
    post(*main, u"报溢单"_s, u"2024-03-12"_s, {{u"jhstoreid"_s, shopTwo_}}, {{2, 0}});
    // One gain lies in the range and one before it, so a match on the beginning of the name would
    // change both the opening and the sums of March.
    post(*main, u"报溢单"_s, u"2024-02-12"_s, {{u"jhstoreid"_s, shopTwo_}}, {{1, 0}});
    setConditions(*report, u"2024-03-01"_s, u"甲店"_s);
    report->engine().RunCommonTab();
    EXPECT_EQ(rowText(*report, {u"上期库存余量"_s, u"本期合计入库数量"_s, u"本期余量"_s}),
              u"上期库存余量=12 本期合计入库数量=1 本期余量=9"_s);

    // Without a start date only the stored opening stock comes before the range.
    setConditions(*report, QString(), u"甲店"_s);
    report->engine().RunCommonTab();
    // The purchase and the transfer now fall in the range: 10+(5+1)-(3+4)=9, the same closing as
    // with a start date.
    EXPECT_EQ(rowText(*report, {u"上期库存余量"_s, u"上期库存金额"_s, u"进货单入库数量"_s, u"同价调拨单出库数量"_s,
                                u"同价调拨单入库数量"_s, u"本期合计入库数量"_s, u"本期合计出库数量"_s, u"本期余量"_s}),
              u"上期库存余量=10 上期库存金额=100 进货单入库数量=5 同价调拨单出库数量=3 同价调拨单入库数量=0 "
              u"本期合计入库数量=6 本期合计出库数量=7 本期余量=9"_s);
}

TEST_P(StockMovementReport, WorkedFiguresByClassAndASecondRunReplacesReadTemp)
{
    auto main = postedBooks();
    auto report = window(*main);
    setConditions(*report, u"2024-03-01"_s, u"甲店"_s);
    report->state().QueryMode = kCommonByClassMode;
    // The report is started directly here, and ShowTotals is then called to fill the status panel
    // checked below.
    report->engine().RunSpecialReport(kByClassRun);
    report->engine().ShowTotals();
    const QStringList figures{u"商品类别"_s,         u"上期库存余量"_s,     u"上期库存金额"_s, u"零售单出库数量"_s,
                              u"本期合计入库数量"_s, u"本期合计出库数量"_s, u"本期余量"_s,     u"本期金额"_s};
    // X is filed in 金属 but counted here, because a top class takes in its subclasses.
    EXPECT_EQ(rowText(*report, figures, 1),
              u"商品类别=镜架 上期库存余量=12 上期库存金额=120 零售单出库数量=4 本期合计入库数量=1 本期合计出库数量=4 "
              u"本期余量=9 本期金额=90"_s);
    // The classes without goods keep their rows. The first item, the title, is cut off and checked
    // on its own further down.
    for (const int row : {2, 3})
        EXPECT_EQ(
            rowText(*report, figures, row).section(u' ', 1),
            u"上期库存余量=0 上期库存金额=0 零售单出库数量=0 本期合计入库数量=0 本期合计出库数量=0 本期余量=0 本期金额=0"_s);
    // The grid shows 0 for these cells, so the difference between an empty field and a 0 can only
    // be seen in the table itself.
    EXPECT_EQ(
        data_.Dbywdata()
            .query(u"select count(*) from readtemp where \"零售单出库数量\" is null and \"进货单入库数量\" is null"_s)
            .first()
            .integer(0),
        2)
        << "the classes without movements keep their kind fields empty";
    EXPECT_EQ(cell(*report, u"商品类别"_s, 2) + cell(*report, u"商品类别"_s, 3), u"镜片其它"_s);
    EXPECT_EQ(report->StatusPanelTexts().value(0), u"     上期库存余量合计：12"_s);
    EXPECT_FALSE(report->state().CurrentSql.contains(u"goods.class"_s)) << "the class groups stay out of it";

    // Inside 镜架: its child 金属 with X, then the goods filed directly under 镜架.
    report->state().CurrentClass = 0;
    report->engine().RunSpecialReport(kByClassRun);
    EXPECT_EQ(rowText(*report, {u"商品类别"_s, u"上期库存余量"_s, u"本期余量"_s}, 1),
              u"商品类别=金属 上期库存余量=12 本期余量=9"_s);
    // The row for the goods directly in the class carries the full path as its title, unlike the
    // child's row with its bare name.
    EXPECT_EQ(rowText(*report, {u"商品类别"_s, u"上期库存余量"_s, u"本期余量"_s}, 2),
              u"商品类别=/镜架 上期库存余量=0 本期余量=0"_s);
    report->state().CurrentClass = 1;
    report->engine().RunSpecialReport(kByClassRun);
    // A class without subclasses has no children to list, so its own row is the only one.
    EXPECT_EQ(rowText(*report, {u"商品类别"_s, u"本期余量"_s}, 1), u"商品类别=/镜架/金属 本期余量=9"_s);
    EXPECT_EQ(readTemp(u"goodsclass"_s), u"1:/镜架/金属"_s);
    // The run before left two classes; a single row shows that this table is emptied between runs
    // as well.
    EXPECT_EQ(data_.Dbywdata().query(u"select goodsclass, sqnumber, sqmoney from temptable"_s).size(), 1);

    // The per-goods run after it: readtemp and the grid hold its rows alone.
    report->engine().RunCommonTab();
    // The fields differ from those of the by-class run, so the table has to be made anew and not
    // just emptied; goodsid and goodsname exist only in this layout.
    EXPECT_EQ(readTemp(u"goodsid,goodsname"_s), u"1:"_s + QString::number(goods_) + u"/X"_s);
    EXPECT_EQ(cell(*report, u"商品全名"_s, 1), u"X"_s);
    EXPECT_EQ(cell(*report, u"商品全名"_s, 2), QString());
    EXPECT_EQ(data_.Dbywdata().query(u"select sqnumber from temptable"_s).first().number(0), 12);
}

TEST_P(StockMovementReport, AStartDateThatIsNoDateStopsBeforeAnythingIsSent)
{
    auto main = postedBooks();
    auto report = window(*main);
    setConditions(*report, u"2024-03-01"_s, u"甲店"_s);
    // A good run first, so that the grid holds a figure to compare with after the refused one.
    report->engine().RunCommonTab();
    // Tag 2, the end date, lacks the two-digit month. The store and the start date stay valid.
    report->conditions[2] = u"2024-3-31"_s;
    // Leaves only the messages of the second run to be checked.
    prompter_.clear();
    report->engine().RunCommonTab();
    EXPECT_EQ(prompter_.texts(), QStringList{u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s});
    EXPECT_EQ(cell(*report, u"本期余量"_s), u"9"_s) << "the grid keeps what it showed";
}

// The real window, offscreen, after a run with the last values the run above remembered.
TEST_P(StockMovementReport, TheWindowShowsTheReportWithItsTotals)
{
    auto main = postedBooks();
    auto report = window(*main);
    setConditions(*report, u"2024-03-01"_s, QString());
    // This run stores its conditions. The real window below is given none and starts from the
    // stored ones, so 12, the closing over all stores, shows that they were taken over.
    report->engine().RunCommonTab();

    TFquery query(*main, windows_, operations_, {u"进销存变动表"_s});
    query.show();
    query.RunCommonTab();
    EXPECT_EQ(query.grid().cell(query.grid().lastColumnOf(u"本期余量"_s), 1), u"12"_s);
    test::SaveScreenshot(query, u"report_stock_movement.png"_s);
}

// Books with some of everything, written straight: three goods beside X in
// three classes (Z never moves, W has no stock row), a store without stock
// rows, every way a kind counts, documents on the range's edges and past it,
// one not audited and one reversed.
class StockMovementCells : public StockMovementReport
{
protected:
    void SetUp() override
    {
        StockMovementReport::SetUp();
        if (IsSkipped())
            return;
        auto set = accountSet();
        const auto addGoods = [&](const QString &number, const QString &goodsClass, const QVariant &price) {
            // The price may be empty, as it is for Z03, whose rows below then show no 零售价.
            return test::InsertRow(*set, u"goods"_s,
                                   {{u"number"_s, number},
                                    {u"name"_s, u"品"_s + number},
                                    {u"unit"_s, u"个"_s},
                                    {u"class"_s, goodsClass},
                                    {u"lsprice"_s, price}});
        };
        // W04 is filed directly in 镜架, next to the subclass that holds X, so it lands in the
        // class's own row when the report is run inside 镜架.
        const qint64 y = addGoods(u"Y02"_s, u"/镜片"_s, 8.25), z = addGoods(u"Z03"_s, u"/其它"_s, QVariant());
        const qint64 w = addGoods(u"W04"_s, u"/镜架"_s, 40);
        // Opening stock only. Z03 has a number without money, and W04 gets no row at all, which
        // keeps it out of the runs per goods although it has movements.
        for (const auto &[store, goods, number, money] :
             {std::tuple{shop_, y, 3.5, 35.7}, {other_, y, 1.0, 10.1}, {shop_, z, 7.0, 0.0}})
            test::InsertRow(
                *set, u"storegoods"_s,
                {{u"storeid"_s, store}, {u"goodsid"_s, goods}, {u"qckcnumber"_s, number}, {u"qckcmoney"_s, money}});
        const qint64 bare = test::InsertRow(*set, u"store"_s, {{u"name"_s, u"丙店"_s}});
        const QVariant none;
        // The stores are those the goods leave and enter; either may be empty. The rk amounts come
        // in and the ck amounts go out. A line counts as audited and not reversed unless it says
        // otherwise.
        const struct {
            QString kind, date;
            QVariant out, in;
            qint64 goods;
            double rk, rkm, ck, ckm;
            QString audited = u"true"_s, reversed = u"false"_s;
        } lines[] = {
            {u"进货单"_s, u"2024-01-05"_s, none, shop_, y, 10, 101.5, 0, 0},
            {u"零售单"_s, u"2024-02-29"_s, shop_, none, y, 0, 0, 2, 20.3},
            {u"同价调拨单"_s, u"2024-02-10"_s, shop_, other_, y, 1, 10.15, 1, 10.15},
            {u"进货单"_s, u"2024-03-01"_s, none, other_, w, 6, 60, 0, 0},
            {u"销售退货单"_s, u"2024-03-01"_s, none, shop_, y, 1, 10.15, 0, 0},
            {u"变价调拨单"_s, u"2024-03-15"_s, other_, bare, w, 2, 22, 2, 20},
            {u"拆装/生产单"_s, u"2024-03-16"_s, shop_, shop_, y, 0, 0, 1.5, 15.23},
            {u"拆装/生产单"_s, u"2024-03-16"_s, shop_, shop_, w, 1, 30, 0, 0},
            {u"商品调价单"_s, u"2024-03-20"_s, none, other_, y, 0, 2.4, 0, 0},
            {u"报损单"_s, u"2024-03-31"_s, other_, none, w, 0, 0, 0.5, 5},
            {u"借出单"_s, u"2024-03-31"_s, shop_, none, goods_, 0, 0, 1, 10},
            {u"借出还回单"_s, u"2024-03-25"_s, none, shop_, goods_, 0, 0, 0, 0},
            {u"零售单"_s, u"2024-04-01"_s, shop_, none, y, 0, 0, 9, 90},
            {u"报溢单"_s, u"2024-03-10"_s, none, shop_, y, 4, 40, 0, 0, u"false"_s},
            {u"报溢单"_s, u"2024-03-11"_s, none, shop_, w, 5, 50, 0, 0, u"true"_s, u"true"_s},
        };
        for (const auto &line : lines) {
            // One document for each line, so date, stores and flags can differ from line to line.
            const qint64 id = test::InsertRow(*set, u"maincheck"_s,
                                              {{u"djtype"_s, line.kind},
                                               {u"rq"_s, line.date},
                                               {u"chstoreid"_s, line.out},
                                               {u"jhstoreid"_s, line.in},
                                               {u"ifcheck"_s, line.audited},
                                               {u"ifrollback"_s, line.reversed}});
            test::InsertRow(*set, u"detailcheck"_s,
                            {{u"checkid"_s, id},
                             {u"goodsid"_s, line.goods},
                             {u"rknumber"_s, line.rk},
                             {u"rkmoney"_s, line.rkm},
                             {u"cknumber"_s, line.ck},
                             {u"ckmoney"_s, line.ckm}});
        }
    }
};

// Every cell of the grid, per goods and by class, with and without a store
// and a start date, as the report has always shown them.
TEST_P(StockMovementCells, EveryCellOfEveryRun)
{
    auto main = postedBooks();
    // Makes the grid show result fields it otherwise leaves out, such as those of 报溢单, which the
    // worked figures had to read from readtemp. It has to be done before the first run.
    data_.Dbsetdata().execute(
        u"UPDATE readset SET ifr = 'true' WHERE rname LIKE '进销存变动表%' AND setname = '查询结果'"_s);
    auto report = window(*main);
    // Empty and zero cells are left out of these texts, so a class without figures is its title
    // alone. W04 is missing per goods but counts by class: 镜架 closes at 17.5, which is 11 of X and
    // 6.5 of W04 (6 bought, 1 assembled, 0.5 lost). Z03 is missing at 乙店, where it has no stock
    // row.
    const struct {
        const char *name;
        QString from, store;
        std::optional<qsizetype> byClass; // the current class of a by-class run
        QStringList rows;
    } runs[] = {
        {"per goods, all stores",
         u"2024-03-01"_s,
         QString(),
         std::nullopt,
         {u"=1 商品编号=X01 商品全名=X 单位=副 零售价=25.5 上期库存余量=15 上期库存金额=150 零售单出库数量=4 零售单出库金额=40 报溢单入库数量=1 报溢单入库金额=10 借出单出库数量=1 借出单出库金额=10 本期合计入库数量=1 本期合计入库金额=10 本期合计出库数量=5 本期合计出库金额=50 本期余量=11 本期金额=110"_s,
          u"=2 商品编号=Y02 商品全名=品Y02 单位=个 零售价=8.25 上期库存余量=12.5 上期库存金额=127 销售退货单入库数量=1 销售退货单入库金额=10.15 拆装单出库数量=1.5 拆装单出库金额=15.23 商品调价单入库金额=2.4 本期合计入库数量=1 本期合计入库金额=12.55 本期合计出库数量=1.5 本期合计出库金额=15.23 本期余量=12 本期金额=124.32"_s,
          u"=3 商品编号=Z03 商品全名=品Z03 单位=个 上期库存余量=7 本期余量=7"_s}},
        {"per goods at 甲店",
         u"2024-03-01"_s,
         u"甲店"_s,
         std::nullopt,
         {u"=1 商品编号=X01 商品全名=X 单位=副 零售价=25.5 上期库存余量=12 上期库存金额=120 零售单出库数量=4 零售单出库金额=40 报溢单入库数量=1 报溢单入库金额=10 借出单出库数量=1 借出单出库金额=10 本期合计入库数量=1 本期合计入库金额=10 本期合计出库数量=5 本期合计出库金额=50 本期余量=8 本期金额=80"_s,
          u"=2 商品编号=Y02 商品全名=品Y02 单位=个 零售价=8.25 上期库存余量=10.5 上期库存金额=106.75 销售退货单入库数量=1 销售退货单入库金额=10.15 拆装单出库数量=1.5 拆装单出库金额=15.23 本期合计入库数量=1 本期合计入库金额=10.15 本期合计出库数量=1.5 本期合计出库金额=15.23 本期余量=10 本期金额=101.67"_s,
          u"=3 商品编号=Z03 商品全名=品Z03 单位=个 上期库存余量=7 本期余量=7"_s}},
        {"per goods at 乙店",
         u"2024-03-01"_s,
         u"乙店"_s,
         std::nullopt,
         {u"=1 商品编号=X01 商品全名=X 单位=副 零售价=25.5 上期库存余量=3 上期库存金额=30 本期余量=3 本期金额=30"_s,
          u"=2 商品编号=Y02 商品全名=品Y02 单位=个 零售价=8.25 上期库存余量=2 上期库存金额=20.25 商品调价单入库金额=2.4 本期合计入库金额=2.4 本期余量=2 本期金额=22.65"_s}},
        {"per goods without a start date",
         QString(),
         QString(),
         std::nullopt,
         {u"=1 商品编号=X01 商品全名=X 单位=副 零售价=25.5 上期库存余量=10 上期库存金额=100 进货单入库数量=5 进货单入库金额=50 零售单出库数量=4 零售单出库金额=40 同价调拨单入库数量=3 同价调拨单入库金额=30 同价调拨单出库数量=3 同价调拨单出库金额=30 报溢单入库数量=1 报溢单入库金额=10 借出单出库数量=1 借出单出库金额=10 本期合计入库数量=9 本期合计入库金额=90 本期合计出库数量=8 本期合计出库金额=80 本期余量=11 本期金额=110"_s,
          u"=2 商品编号=Y02 商品全名=品Y02 单位=个 零售价=8.25 上期库存余量=4.5 上期库存金额=45.8 进货单入库数量=10 进货单入库金额=101.5 零售单出库数量=2 零售单出库金额=20.3 销售退货单入库数量=1 销售退货单入库金额=10.15 同价调拨单入库数量=1 同价调拨单入库金额=10.15 同价调拨单出库数量=1 同价调拨单出库金额=10.15 拆装单出库数量=1.5 拆装单出库金额=15.23 商品调价单入库金额=2.4 本期合计入库数量=12 本期合计入库金额=124.2 本期合计出库数量=4.5 本期合计出库金额=45.68 本期余量=12 本期金额=124.32"_s,
          u"=3 商品编号=Z03 商品全名=品Z03 单位=个 上期库存余量=7 本期余量=7"_s}},
        {"the top classes",
         u"2024-03-01"_s,
         QString(),
         -1,
         {u"商品类别=镜架 上期库存余量=15 上期库存金额=150 进货单入库数量=6 进货单入库金额=60 零售单出库数量=4 零售单出库金额=40 变价调拨单入库数量=2 变价调拨单入库金额=22 变价调拨单出库数量=2 变价调拨单出库金额=20 拆装单入库数量=1 拆装单入库金额=30 报损单出库数量=0.5 报损单出库金额=5 报溢单入库数量=1 报溢单入库金额=10 借出单出库数量=1 借出单出库金额=10 本期合计入库数量=10 本期合计入库金额=122 本期合计出库数量=7.5 本期合计出库金额=75 本期余量=17.5 本期金额=197"_s, u"商品类别=镜片 上期库存余量=12.5 上期库存金额=127 销售退货单入库数量=1 销售退货单入库金额=10.15 拆装单出库数量=1.5 拆装单出库金额=15.23 商品调价单入库金额=2.4 本期合计入库数量=1 本期合计入库金额=12.55 本期合计出库数量=1.5 本期合计出库金额=15.23 本期余量=12 本期金额=124.32"_s,
          u"商品类别=其它 上期库存余量=7 本期余量=7"_s}},
        {"inside 镜架 at 甲店",
         u"2024-03-01"_s,
         u"甲店"_s,
         0,
         {u"商品类别=金属 上期库存余量=12 上期库存金额=120 零售单出库数量=4 零售单出库金额=40 报溢单入库数量=1 报溢单入库金额=10 借出单出库数量=1 借出单出库金额=10 本期合计入库数量=1 本期合计入库金额=10 本期合计出库数量=5 本期合计出库金额=50 本期余量=8 本期金额=80"_s,
          u"商品类别=/镜架 拆装单入库数量=1 拆装单入库金额=30 本期合计入库数量=1 本期合计入库金额=30 本期余量=1 本期金额=30"_s}},
        {"the top classes at 乙店 without a start date",
         QString(),
         u"乙店"_s,
         -1,
         {u"商品类别=镜架 进货单入库数量=6 进货单入库金额=60 同价调拨单入库数量=3 同价调拨单入库金额=30 变价调拨单出库数量=2 变价调拨单出库金额=20 报损单出库数量=0.5 报损单出库金额=5 本期合计入库数量=9 本期合计入库金额=90 本期合计出库数量=2.5 本期合计出库金额=25 本期余量=6.5 本期金额=65"_s,
          u"商品类别=镜片 上期库存余量=1 上期库存金额=10.1 同价调拨单入库数量=1 同价调拨单入库金额=10.15 商品调价单入库金额=2.4 本期合计入库数量=1 本期合计入库金额=12.55 本期余量=2 本期金额=22.65"_s,
          u"商品类别=其它"_s}},
    };
    // The runs share one window and change store, range and layout between them, so anything left
    // over from an earlier run would show in the cells.
    for (const auto &run : runs) {
        setConditions(*report, run.from, run.store);
        // A run without a class goes through the query button. For the others -1 is the top and 0
        // is 镜架.
        if (run.byClass) {
            report->state().CurrentClass = *run.byClass;
            report->engine().RunSpecialReport(kByClassRun);
        } else {
            report->engine().RunCommonTab();
        }
        EXPECT_EQ(test::GridRows(report->grid()), run.rows) << run.name;
    }
}

// A kind whose fields the result rows lack still counts before the range;
// in it, the report stops as at any field it misses.
TEST_P(StockMovementCells, AKindWithoutFieldsCountsBeforeTheRangeAndStopsTheReportInIt)
{
    auto main = postedBooks();
    auto report = window(*main);
    const QStringList figures{u"商品全名"_s, u"上期库存余量"_s, u"上期库存金额"_s};
    // The range starts after its end on 2024-03-31, so no document falls into it and everything up
    // to March counts as before: 12+1-4-1=8, the last 1 being the loan of 借出单.
    setConditions(*report, u"2024-04-01"_s, u"甲店"_s);
    report->engine().RunCommonTab();
    const QString withFields = rowText(*report, figures);
    EXPECT_EQ(withFields, u"商品全名=X 上期库存余量=8 上期库存金额=80"_s);

    // Takes away the fields of 借出单 while its loan stays in the books. The open window must cope
    // with this on its next run.
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = '进销存变动表' AND efname LIKE '借出单%'"_s);
    report->engine().RunCommonTab();
    // The loan still lowers the opening to 8; if the kind were dropped along with its fields, it
    // would be 9.
    EXPECT_EQ(rowText(*report, figures), withFields);
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'\n').toStdString();

    // From 2024-03-01 on the loan of 03-31 lies in the range and needs a field of its own. The
    // error leaves the engine as an exception and not as a message box.
    setConditions(*report, u"2024-03-01"_s, u"甲店"_s);
    EXPECT_THROW(report->engine().RunCommonTab(), db::DbError) << "借出单's field is missing";
}

// StockMovementCells inherits the fixture but not the tests of StockMovementReport, and GoogleTest
// runs a parameterised suite only where it is instantiated, so each of the two needs its own line.
INSTANTIATE_TEST_SUITE_P(Engines, StockMovementCells, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

INSTANTIATE_TEST_SUITE_P(Engines, StockMovementReport, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace stock_movement_test
