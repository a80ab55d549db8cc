// The custom run on a real server: the condition text translated into its
// own brackets before the class filter, the having part, the grouping and
// ordering of the custom definition, the refusals that send nothing, a query
// the server refuses, the operator's limits and the by-class mode's grouped
// query per class.

#include "client/query/custom_query_run.h"
#include "client/query/query_state.h"
#include "client/query/result_grid.h"
#include "tests/client/query/fake_query_window.h"
#include "tests/client/shell_fixture.h"

#include <gtest/gtest.h>

namespace custom_query_run_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Used both in the stored definition and in the expected statements, so the two stay equal when it
// is changed.
const QString kStockWhere = u"where storegoods.goodsid=goods.id and storegoods.storeid=store.id"_s;
// Blanks and line breaks count, because CurrentSql is compared as a whole text. Extra conditions
// are expected after the final line break.
const QString kSelect =
    u"select \ngoods.id,goods.name,sum(storegoods.kcnumber) as kcnumber\n from \ngoods,storegoods,store\n "_s +
    kStockWhere + u'\n';

class CustomQueryRun : public test::ShellFixture
{
protected:
    CustomQueryRun()
    {
        // `main_` is filled by its member initializer, which runs before this body, so the login
        // comes before these rows are written.
        test::AddStockRows(*accountSet());
        defineStock();
    }

    // `ord` rises by one with each call, across both definitions. Calls therefore have to be made
    // in the order in which columns and tables are expected in the statement.
    void addRow(const QString &rname, const QString &setname, const QString &cfname, const QString &efname,
                const QString &etname = {}, const QString &qstring = {}, const QString &ftype = {})
    {
        data_.Dbsetdata().execute(u"INSERT INTO readset (rname, setname, cfname, efname, etname, ord, ifr, wobject, "
                                  u"qstring, ftype) VALUES (?, ?, ?, ?, ?, ?, 'true', 'edit', ?, ?)"_s,
                                  {rname, setname, cfname, efname, etname, ++ord_, qstring, ftype});
    }

    // 库存查询's custom definition over the stock rows, and its by-class result.
    void defineStock()
    {
        // Rows already stored under the two names are deleted first; otherwise their columns and
        // conditions would mix with the ones added below and change the expected SQL.
        const QString rname = u"库存自定义查询"_s;
        for (const QString &name : {rname, u"库存按类查询"_s})
            data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ?"_s, {name});
        // A result column without a caption. It is still selected, as the first column of kSelect.
        addRow(rname, u"查询结果"_s, {}, u"goods.id"_s);
        addRow(rname, u"查询结果"_s, u"商品全名"_s, u"goods.name"_s);
        addRow(rname, u"查询结果"_s, u"库存数量"_s, u"sum(storegoods.kcnumber) as kcnumber"_s);
        for (const QString &table : {u"goods"_s, u"storegoods"_s, u"store"_s})
            addRow(rname, u"查询表名"_s, {}, {}, table);
        addRow(rname, u"查询条件"_s, {}, {}, {}, kStockWhere);
        addRow(rname, u"查询条件"_s, u"商品全名"_s, u"goods.name"_s, {}, {}, u"字符型"_s);
        // A condition on an aggregate cannot stand in the where part. This item is what sends
        // "库存合计 [大于] 6" to the having part.
        addRow(rname, u"查询条件"_s, u"库存合计"_s, u"sum(storegoods.kcnumber)"_s, {}, {}, u"数字型"_s);
        addRow(rname, u"分组"_s, {}, {}, {}, u"group by goods.id,goods.name"_s);
        addRow(rname, u"排序"_s, {}, {}, {}, u"order by goods.name"_s);
        // The "truth-class" column does not reach the SQL: the by-class statement expected further
        // down selects the sum alone.
        addRow(u"库存按类查询"_s, u"查询结果"_s, u"商品类别"_s, u"truth-class"_s);
        addRow(u"库存按类查询"_s, u"查询结果"_s, u"库存数量"_s, u"sum(storegoods.kcnumber) as kcnumber"_s);
    }

    // `column` names the field whose values the window notes in `filled_`, as "label:value,value";
    // a plain run has an empty label.
    std::unique_ptr<test::FakeQueryWindow> window(const QString &memo, const QString &column = u"name"_s)
    {
        auto w = std::make_unique<test::FakeQueryWindow>(data_, main_->login(), u"库存查询"_s);
        w->customText_ = memo;
        w->fillColumn_ = column;
        return w;
    }

    int ord_ = 0;
    std::unique_ptr<client::TFmain> main_ = loggedIn();
};

TEST_F(CustomQueryRun, TheConditionStandsInItsOwnBracketsBeforeTheClassFilter)
{
    // The brackets matter because AND binds tighter than OR. Without them, the filter for /食品
    // would apply to the second alternative alone, and 可乐 from /饮料/汽水 would come through the
    // first. A query that finds nothing still fills once, which gives ":" with no names after it.
    struct Case {
        const char *what;
        QString memo;
        QString classFilter;
        QString currentSql;
        QStringList filled;
    } cases[] = {
        {"no condition", QString(), QString(), kSelect, {u":可乐,橙汁,饼干"_s}},
        {"two alternatives inside the class",
         u"商品全名 [包含] '可' [或者] 商品全名 [包含] '饼'"_s,
         u" goods.class='/饮料/汽水'"_s,
         kSelect + u" and ( goods.name like '%可%' or goods.name like '%饼%')\n and  goods.class='/饮料/汽水'\n"_s,
         {u":可乐"_s}},
        {"the other class",
         u"商品全名 [包含] '可' [或者] 商品全名 [包含] '饼'"_s,
         u" goods.class='/食品'"_s,
         kSelect + u" and ( goods.name like '%可%' or goods.name like '%饼%')\n and  goods.class='/食品'\n"_s,
         {u":饼干"_s}},
        {"a sum goes to the having part, after the grouping", u"库存合计 [大于] 6"_s, QString(), kSelect, {u":可乐"_s}},
        {"a quote typed into a value stays a literal",
         u"商品全名 [等于] 'O'Neil'"_s,
         QString(),
         kSelect + u" and ( goods.name='O''Neil')\n"_s,
         {u":"_s}},
    };
    for (const Case &c : cases) {
        auto w = window(c.memo);
        w->state().ClassFilter = c.classFilter;
        // A leftover from an earlier run, placed away from the first rows, so its absence
        // afterwards shows that the whole grid was emptied before the fill.
        w->grid().setCell(2, 5, u"old"_s);
        // The window is passed twice because it plays both parts the run asks for.
        client::RunCustomQuery(*w, *w, client::kPlainRun);
        // CurrentSql ends with the where part. In the case of the sum it equals kSelect although
        // only 可乐 was filled, so grouping, having and ordering are not kept in it.
        EXPECT_EQ(w->state().CurrentSql, c.currentSql) << c.what;
        EXPECT_EQ(w->filled_, c.filled) << c.what;
        EXPECT_TRUE(w->grid().cell(2, 5).isEmpty()) << c.what;
        EXPECT_EQ(w->state().FillRow, 1) << c.what;
        EXPECT_TRUE(w->calls_.contains(u"SetupResultColumns 库存自定义查询"_s)) << c.what;
    }
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_F(CustomQueryRun, AConditionErrorSendsNothingAndKeepsTheGrid)
{
    // The first three texts fail in translation. The fourth translates well and is refused by the
    // server, because its grouping names a column that does not exist. The operator gets the same
    // message either way.
    struct Case {
        const char *what;
        QString memo;
        QString grouping; // replaces the definition's grouping
    } cases[] = {
        {"an unknown item", u"无此项 [等于] 1"_s, {}},
        {"a missing bracket", u"商品全名 [包含 '可'"_s, {}},
        {"a clause added after a loaded text without a joiner", u"商品全名 [包含] '可'商品全名 [包含] '饼'"_s, {}},
        {"the server refuses the query", u"商品全名 [包含] '可'"_s, u"group by nosuchcolumn"_s},
    };
    for (const Case &c : cases) {
        prompter_.clear();
        // The changed grouping stays in the definition for the rest of the test, so the case that
        // uses it has to come last.
        if (!c.grouping.isEmpty())
            data_.Dbsetdata().execute(
                u"UPDATE readset SET qstring = ? WHERE rname = '库存自定义查询' AND setname = '分组'"_s, {c.grouping});
        auto w = window(c.memo);
        w->grid().setCell(2, 1, u"old"_s);
        // A successful run leaves FillRow at 1, so starting from 2 makes an early reset visible.
        w->state().FillRow = 2;
        client::RunCustomQuery(*w, *w, client::kPlainRun);
        EXPECT_EQ(prompter_.texts(), QStringList{u"查询条件有错，请检查查询条件。"_s}) << c.what;
        EXPECT_EQ(prompter_.shown().first().caption, u"提示"_s) << c.what;
        EXPECT_TRUE(w->filled_.isEmpty()) << c.what;
        EXPECT_EQ(w->grid().cell(2, 1), u"old"_s) << c.what;
        EXPECT_EQ(w->state().FillRow, 2) << c.what;
    }
}

TEST_F(CustomQueryRun, AKindWithoutCustomResultColumnsSendsNothing)
{
    // Tables, conditions and grouping stay in place, so the refusal comes from the missing result
    // columns alone.
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = '库存自定义查询' AND setname = '查询结果'"_s);
    auto w = window(QString());
    w->state().CurrentSql = u"before"_s;
    client::RunCustomQuery(*w, *w, client::kPlainRun);
    EXPECT_EQ(prompter_.texts(), QStringList{u"请选择查询结果。"_s});
    EXPECT_TRUE(w->filled_.isEmpty());
    EXPECT_EQ(w->state().CurrentSql, u"before"_s);
}

TEST_F(CustomQueryRun, AnOperatorSeesOnlyHisStoreAndHisPartners)
{
    // The "零售" given here ends up as the filter class like '/零售客户%'. It takes 张三 in /零售客户/散客 and
    // leaves out 王堃 in /批发客户.
    addOperator(5, u"李四"_s, test::kTestPassword, u"零售"_s, {});
    accountSet()->execute(u"UPDATE userinfo SET store = '二店' WHERE name = '李四'"_s);
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class) VALUES (1, 'C1', '张三', '/零售客户/散客'), "
                          u"(2, 'C2', '王堃', '/批发客户')"_s);
    const QString partners = u"往来客商自定义查询"_s;
    data_.Dbsetdata().execute(u"DELETE FROM readset WHERE rname = ?"_s, {partners});
    addRow(partners, u"查询结果"_s, u"客商全名"_s, u"customer.name as name"_s);
    addRow(partners, u"查询表名"_s, {}, {}, u"customer"_s);
    // A copy of the login under another name. The operator's limits follow from OperatorName, and
    // the main window's own login stays as it was.
    client::LoginState login = main_->login();
    login.OperatorName = u"李四"_s;

    test::FakeQueryWindow stock(data_, login, u"库存查询"_s);
    stock.fillColumn_ = u"name"_s;
    client::RunCustomQuery(stock, stock, client::kPlainRun);
    EXPECT_EQ(stock.filled_, QStringList{u":可乐,饼干"_s});
    // The store limit joins the definition's own condition with "and". The partner definition has
    // no condition row, so its limit has to open the where part itself.
    EXPECT_EQ(stock.state().CurrentSql, kSelect + u" and store.name='二店'\n"_s);

    test::FakeQueryWindow partner(data_, login, u"往来客商查询"_s);
    partner.fillColumn_ = u"name"_s;
    client::RunCustomQuery(partner, partner, client::kPlainRun);
    EXPECT_EQ(partner.filled_, QStringList{u":张三"_s});
    EXPECT_EQ(partner.state().CurrentSql,
              u"select \ncustomer.name as name\n from \ncustomer\n where class like '/零售客户%'\n"_s);
}

TEST_F(CustomQueryRun, ByClassRunsOneGroupedQueryPerClass)
{
    auto w = window(u"库存合计 [大于] 2"_s, u"kcnumber"_s);
    // A tab puts a class below the one before it, so the indexes are 饮料 0, 汽水 1 and 食品 2.
    w->state().ClassTree = client::ReadClassTree(u"饮料\r\n\t汽水\r\n食品\r\n"_s);
    // At the top, -1, each main class counts with its subclasses: 饮料 is 12 + 3 = 15. Inside 饮料 the
    // same sum splits into the subclass 汽水 with 12 and the goods directly in /饮料 with 3. 汽水 has no
    // subclass, so its own path is the one group. 食品 is still listed but without a number, as it
    // does not pass the condition of more than 2.
    struct Case {
        qsizetype currentClass;
        QStringList filled;
    } cases[] = {
        {-1, {u"饮料:15"_s, u"食品:"_s}},
        {0, {u"汽水:12"_s, u"/饮料:3"_s}},
        {1, {u"/饮料/汽水:12"_s}},
    };
    for (const Case &c : cases) {
        // The window is used for all three cases and `filled_` collects across runs, so it is
        // emptied before each.
        w->filled_.clear();
        w->state().CurrentClass = c.currentClass;
        client::RunCustomQuery(*w, *w, client::kByClassRun);
        EXPECT_EQ(w->filled_, c.filled) << c.currentClass;
        // The same text for each class: the filter of the single class queries is not kept in
        // CurrentSql, nor is the having condition.
        EXPECT_EQ(w->state().CurrentSql,
                  u"select \nsum(storegoods.kcnumber) as kcnumber\n from \ngoods,storegoods,store\n "_s + kStockWhere +
                      u'\n')
            << c.currentClass;
        EXPECT_TRUE(w->calls_.contains(u"SetupResultColumns 库存按类查询"_s));
    }
    EXPECT_TRUE(prompter_.texts().isEmpty());
}

TEST_F(CustomQueryRun, ResetEmptiesTheGridAndShowsTheTotals)
{
    auto w = window(QString());
    w->grid().setCell(2, 3, u"old"_s);
    client::ResetCustomQuery(*w, *w);
    EXPECT_TRUE(w->grid().cell(2, 3).isEmpty());
    // ShowTotals is the one call noted, so a reset builds no columns.
    EXPECT_EQ(w->calls_, QStringList{u"ShowTotals"_s});
}

} // namespace custom_query_run_test
