// The common run on a real server: the text sent and the rows handed to the
// grid fill, the conditions kept in `readset`, the operator's store limit
// read from `userinfo`, the refusals that send nothing, the sales kinds
// ordered on their local copy and the by-class mode's one query per class.

#include "client/query/common_query_run.h"
#include "client/query/query_state.h"
#include "client/query/result_grid.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <gtest/gtest.h>

namespace common_query_run_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Runs RunCommonQuery against seeded goods, stores and stock rows, once per database engine, and
// checks what reached the fill hook, the window state and the stored conditions. SetUp writes the
// stock, define() turns a short description into `readset` rows, and a RecordingWindow, passed as
// both window arguments, snapshots the rows while FillResultGrid is being called. A kind has to be
// defined before it is run, because the run builds its text from those rows. The expected sums
// come from the four stock rows: 可乐 5+7=12, 橙汁 3, 饼干 2.
const QString kStockJoin = u"where storegoods.goodsid=goods.id and storegoods.storeid=store.id"_s;

// Records, per fill, its class label and one column of the rows it would read.
class RecordingWindow : public test::FakeQueryWindow
{
public:
    // `column` must be a name the result rows carry, which is why the sums are given the alias
    // kcnumber.
    RecordingWindow(client::Tdata &data, client::LoginState login, const QString &kind, const QString &column)
        : FakeQueryWindow(data, std::move(login), kind), column_(column)
    {}

    // Adds one entry per call, such as `饮料:15`, or `:可乐,饼干` when the class label is empty, so the
    // length of `filled_` also tells how many fills a run made.
    void FillResultGrid(const QString &classText) override
    {
        // LocalRows wins over data set 1, and the choice has to be made during the call: a sales
        // run has emptied LocalRows again by the time it returns.
        const db::RowSet &rows = state().LocalRows ? *state().LocalRows : dataSet(1).rows();
        QStringList values;
        for (const db::Row &row : rows)
            values << row.text(column_);
        filled_ << classText + u':' + values.join(u',');
    }

    QStringList filled_;

private:
    QString column_;
};

// One condition for define(). `ord` is also the key under which a test gives the control's value
// in `conditions_`, and the number a refusal puts into `focused_`.
struct QueryCondition {
    int ord = 0;
    QString wobject;
    QString cfname;
    QString efname;
    QString qstring;
};

class CommonQueryRun : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    CommonQueryRun() : ShellFixture(test::UsableEngine(GetParam())) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto db = accountSet();
        // The class paths nest 汽水 under 饮料, so a query on 饮料 gives different sums with and without
        // its subclasses.
        db->execute(u"INSERT INTO goods (id, number, name, class) VALUES (1, 'G1', '可乐', '/饮料/汽水'), "
                    u"(2, 'G2', '橙汁', '/饮料'), (3, 'G3', '饼干', '/食品')"_s);
        db->execute(u"INSERT INTO store (id, number, name) VALUES (1, 'S1', '一店'), (2, 'S2', '二店')"_s);
        // 可乐 lies in both stores and the other goods in one each, so a total of 12 proves the sum
        // runs across stores, and a limit to 二店 leaves out 橙汁.
        db->execute(u"INSERT INTO storegoods (id, storeid, goodsid, kcnumber) VALUES (1, 1, 1, 5), (2, 1, 2, 3), "
                    u"(3, 2, 1, 7), (4, 2, 3, 2)"_s);
    }

    // `setname` decides what the row is for: result column, table, condition, grouping or
    // ordering. The arguments are bound, so a fragment containing quotes goes in unchanged.
    void addRow(const QString &rname, const QString &setname, const QString &cfname, const QString &efname,
                const QString &etname = {}, int ord = 0, const QString &wobject = {}, const QString &qstring = {})
    {
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, efname, etname, ord, ifr, wobject, "
                                  u"qstring) VALUES (?, ?, ?, ?, ?, ?, 'true', ?, ?)"_s,
                                  {rname, setname, cfname, efname, etname, ord, wobject, qstring});
    }

    // A kind over the stock rows of goods and stores: results (caption, expression), conditions.
    void define(const QString &kind, const QList<QPair<QString, QString>> &results,
                const QList<QueryCondition> &conditions, const QString &grouping = {}, const QString &ordering = {})
    {
        // Without this delete, a second definition of the same kind would mix its rows with the
        // earlier ones.
        data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ?"_s, {kind});
        int ord = 0;
        for (const auto &[caption, expression] : results)
            addRow(kind, u"查询结果"_s, caption, expression, {}, ++ord);
        for (const char16_t *table : {u"goods", u"storegoods", u"store"})
            addRow(kind, u"查询表名"_s, {}, {}, QString::fromUtf16(table));
        // The join has ord 0 and its own `where`; the conditions are numbered from 1 and follow it
        // with `and`.
        addRow(kind, u"查询条件"_s, {}, {}, {}, 0, {}, kStockJoin);
        for (const QueryCondition &c : conditions)
            addRow(kind, u"查询条件"_s, c.cfname, c.efname, {}, c.ord, c.wobject, c.qstring);
        if (!grouping.isEmpty())
            addRow(kind, u"分组"_s, {}, {}, {}, 0, {}, grouping);
        if (!ordering.isEmpty())
            addRow(kind, u"排序"_s, {}, {}, {}, 0, {}, ordering);
    }

    // Conditions are recognised by caption: 起始日期 stands over goods.number, yet its value is still
    // checked as a date. The grouping names both plain columns because the third one is a sum.
    void defineStock(const QString &kind)
    {
        define(kind,
               {{{}, u"goods.id"_s},
                {u"商品全名"_s, u"goods.name"_s},
                {u"库存数量"_s, u"sum(storegoods.kcnumber) as kcnumber"_s}},
               {{1, u"edit"_s, u"商品全名"_s, u"goods.name"_s},
                {2, u"edit"_s, u"起始日期"_s, u"goods.number"_s},
                {3, u"edit"_s, u"仓库"_s, u"store.name"_s}},
               u"group by goods.id,goods.name"_s, u"order by goods.id"_s);
    }

    // Needs the condition row to exist, since first() is taken without looking at the row count.
    QString storedContent(const QString &kind, int ord)
    {
        return data_.Dbsetdata()
            .query(u"SELECT content FROM readset WHERE rname = ? AND setname = '查询条件' AND ord = ?"_s, {kind, ord})
            .first()
            .text(0);
    }
};

TEST_P(CommonQueryRun, SendsTheTextFillsFromRowOneAndKeepsTheConditions)
{
    auto main = loggedIn();
    defineStock(u"库存查询"_s);
    RecordingWindow window(data_, main->login(), u"库存查询"_s, u"name"_s);
    // The empty values of 2 and 3 add no clause, so 可 alone filters and leaves 可乐.
    window.conditions_ = {{1, u"可"_s}, {2, {}}, {3, {}}};
    // The cell and the row number stand for an earlier, longer fill; the run has to empty the one
    // and set the other back to 1.
    window.grid().setCell(2, 5, u"old"_s);
    window.state().FillRow = 9;

    client::RunCommonQuery(window, window, client::kPlainRun);

    EXPECT_TRUE(prompter_.texts().isEmpty());
    EXPECT_EQ(window.filled_, QStringList{u":可乐"_s});
    EXPECT_EQ(window.dataSet(1).rows().first().number(u"kcnumber"), 12);
    // CurrentSql ends after the conditions, although the definition also has a grouping and an
    // ordering.
    EXPECT_EQ(
        window.state().CurrentSql,
        u"select \ngoods.id,goods.name,sum(storegoods.kcnumber) as kcnumber\n from \ngoods,storegoods,store\n "_s +
            kStockJoin + u"\n and goods.name like '%可%'\n"_s);
    EXPECT_EQ(window.state().FillRow, 1);
    EXPECT_TRUE(window.grid().cell(2, 5).isEmpty());
    EXPECT_EQ(storedContent(u"库存查询"_s, 1), u"可"_s);
    EXPECT_TRUE(window.calls_.contains(u"SetupResultColumns 库存查询"_s));
}

TEST_P(CommonQueryRun, AnOperatorSeesOnlyTheStoreOfHisLimits)
{
    auto main = loggedIn();
    defineStock(u"库存查询"_s);
    addOperator(5, u"李四"_s, test::kTestPassword, u"零售"_s, {});
    accountSet()->execute(u"UPDATE userinfo SET store = '二店' WHERE name = '李四'"_s);
    // The name is changed on a copy of the login, and the store limit is then found in `userinfo`
    // under that name.
    client::LoginState login = main->login();
    login.OperatorName = u"李四"_s;
    RecordingWindow window(data_, login, u"库存查询"_s, u"name"_s);

    client::RunCommonQuery(window, window, client::kPlainRun);

    EXPECT_EQ(window.filled_, QStringList{u":可乐,饼干"_s});
    // The limit compares with `=`, where a typed store name would be searched with `like`.
    EXPECT_TRUE(window.state().CurrentSql.endsWith(u"\n and store.name='二店'\n"_s));
}

TEST_P(CommonQueryRun, ARefusedRunSendsNothing)
{
    auto main = loggedIn();
    // The refusals are a kind without result columns, a date without padded month and day, and a
    // stocktake with an empty store. The first has no control to point at, so `focused` is 0.
    struct Case {
        QString kind;
        QMap<int, QString> values;
        QString message;
        int focused;
    } cases[] = {
        {u"报损查询"_s, {}, u"请选择查询结果。"_s, 0},
        {u"库存查询"_s, {{2, u"2024-1-5"_s}}, u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s, 2},
        {u"库存盘点"_s, {{3, {}}}, u"请选择分店仓库。"_s, 3},
    };
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = '报损查询'"_s);
    defineStock(u"库存查询"_s);
    defineStock(u"库存盘点"_s);
    for (const Case &c : cases) {
        prompter_.clear();
        RecordingWindow window(data_, main->login(), c.kind, u"name"_s);
        window.conditions_ = c.values;
        // A marker value: if a refused run replaced the last statement, this text would be gone.
        window.state().CurrentSql = u"before"_s;
        client::RunCommonQuery(window, window, client::kPlainRun);
        EXPECT_EQ(prompter_.texts(), QStringList{c.message}) << c.kind.toStdString();
        EXPECT_EQ(window.focused_, c.focused) << c.kind.toStdString();
        EXPECT_TRUE(window.filled_.isEmpty()) << c.kind.toStdString();
        EXPECT_TRUE(window.dataSet(1).rows().isEmpty()) << c.kind.toStdString();
        EXPECT_EQ(window.state().CurrentSql, u"before"_s) << c.kind.toStdString();
    }
}

TEST_P(CommonQueryRun, SalesKindsAreOrderedOnTheirLocalCopy)
{
    auto main = loggedIn();
    // The ordering uses the alias xssl, so ascending quantities 2, 3 and 12 give 饼干, 橙汁, 可乐.
    define(u"商品销售查询"_s,
           {{{}, u"goods.id"_s},
            {u"商品全名"_s, u"goods.name as name"_s},
            {u"销售数量"_s, u"sum(storegoods.kcnumber) as xssl"_s}},
           {}, u"group by goods.id,goods.name"_s, u"order by xssl"_s);
    RecordingWindow window(data_, main->login(), u"商品销售查询"_s, u"name"_s);

    client::RunCommonQuery(window, window, client::kPlainRun);

    EXPECT_EQ(window.filled_, QStringList{u":饼干,橙汁,可乐"_s});
    // Both the local rows and the scratch table must be gone after the run; the ordered rows
    // remain in data set 1.
    EXPECT_FALSE(window.state().LocalRows);
    EXPECT_FALSE(window.scratch().hasTable(u"spxscx"_s));
    QStringList held;
    for (const db::Row &row : window.dataSet(1).rows())
        held << row.text(u"name");
    EXPECT_EQ(held, (QStringList{u"饼干"_s, u"橙汁"_s, u"可乐"_s})) << "the result is held once, in its order";
}

TEST_P(CommonQueryRun, ByClassRunsOneQueryPerClass)
{
    auto main = loggedIn();
    // The by-class run reads the definition 库存按类查询, although the window itself stays on 库存查询.
    define(u"库存按类查询"_s,
           {{u"商品类别"_s, u"truth-class"_s}, {u"库存数量"_s, u"sum(storegoods.kcnumber) as kcnumber"_s}}, {});
    define(u"库存查询"_s, {{u"商品全名"_s, u"goods.name"_s}}, {});
    RecordingWindow window(data_, main->login(), u"库存查询"_s, u"kcnumber"_s);
    // The tab makes 汽水 a child of 饮料, so the indexes are 0 for 饮料, 1 for 汽水 and 2 for 食品.
    window.state().ClassTree = client::ReadClassTree(u"饮料\r\n\t汽水\r\n食品\r\n"_s);
    // With -1 the top classes are run, each including its subclasses: 饮料 12+3=15 and 食品 2. With 0
    // the child 汽水 gives 12, and a further query under the full path gives the 3 that belong to 饮料
    // itself. With 1 there is no child, so just the class's own query is left.
    struct Case {
        qsizetype currentClass;
        QStringList filled;
    } cases[] = {
        {-1, {u"饮料:15"_s, u"食品:2"_s}},
        {0, {u"汽水:12"_s, u"/饮料:3"_s}},
        {1, {u"/饮料/汽水:12"_s}},
    };
    for (const Case &c : cases) {
        // The window is shared by the cases, so the fills of the case before have to be dropped
        // first.
        window.filled_.clear();
        window.state().CurrentClass = c.currentClass;
        client::RunCommonQuery(window, window, client::kByClassRun);
        EXPECT_EQ(window.filled_, c.filled) << c.currentClass;
        EXPECT_TRUE(window.calls_.contains(u"SetupResultColumns 库存按类查询"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CommonQueryRun, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace common_query_run_test
