// The master-data lists' SQL: each kind at show and after a search, the
// joined reference columns, one record, the loyalty-point rate; and what
// the window shows by kind.

#include "client/masterdata/list_kinds.h"
#include "client/masterdata/list_query.h"

#include <gtest/gtest.h>

namespace list_query_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Compares the SQL text built from a layout, a kind and search answers with whole expected
// strings, so nothing here reaches a database. Layouts are put together by hand from ListColumn
// rows: one without a reference column leads to bare column names, one with a reference column to
// a join and to names qualified by table. The same layouts go through the query shown at opening,
// the search query and the statements derived from a search, which must agree on condition and
// order. The last test leaves SQL aside and checks what the window displays for a kind.
LayoutRow ListColumn(int ord, const QString &efname, const QString &etname = {})
{
    LayoutRow row;
    row.ord = ord;
    row.efname = efname;
    row.etname = etname;
    return row;
}

// No column here has an etname, so no join arises and the expected select list stays bare: "select
// id,number,name from employee".
RecordListLayout Plain(const QString &table)
{
    return {table, {ListColumn(0, u"id"_s), ListColumn(1, u"number"_s), ListColumn(2, u"name"_s)}};
}

RecordListLayout Pay()
{
    return {u"pay"_s,
            {ListColumn(0, u"id"_s), ListColumn(1, u"nf"_s), ListColumn(2, u"yf"_s),
             ListColumn(3, u"name,employeeid,id"_s, u"employee"_s), ListColumn(4, u"department"_s),
             ListColumn(5, u"sfmoney"_s)}};
}

// ShowQuery may return no query; that becomes "(none)", so a test compares plain strings and never
// reads an empty optional.
QString ShownQuery(const RecordListLayout &layout, const ListInput &input)
{
    const std::optional<ListQuery> query = ShowQuery(layout, input);
    return query ? query->text() : u"(none)"_s;
}

// The remainder group is defined by exclusion: its five prefixes are the ones the lens, frame,
// equipment, contact lens and service kinds filter by. A new goods kind with its own prefix would
// need an entry here too, or its goods would also count as other goods.
const QString kOtherGoods = u"class not like '/镜片%' and class not like '/镜架%' and class not like '/设备%' and "
                            "class not like '/隐形眼镜%' and class not like '/服务项目%'"_s;

TEST(ListQueryTest, EachKindAtShow)
{
    // tail is everything expected after the table name, from " where" to the end of the order; an
    // empty QString means the statement stops at the table. listed is the answer expected from
    // ListedAtShow.
    struct Case {
        QString kind;
        QString table;
        QString tail;
        bool listed;
    };
    // Retail customers and the goods kinds other than services expect listed to be false, yet a
    // query is still built for them. The goods kinds order by goods.number even without a join,
    // while the subject and customer kinds use bare names.
    const QList<Case> cases = {
        {u"零售客户录入"_s, u"customer"_s, u" where class like '%零售客户%' order by number,name"_s, false},
        {u"批发客户录入"_s, u"customer"_s, u" where class like '%批发客户%' order by number,name"_s, true},
        {u"供货商录入"_s, u"customer"_s, u" where class like '%供货商%' order by number,name"_s, true},
        {u"员工录入"_s, u"employee"_s, QString(), true},
        {u"分店仓库录入"_s, u"store"_s, QString(), true},
        {u"科目录入"_s, u"subject"_s, u" order by number,class"_s, true},
        {u"银行帐户录入"_s, u"subject"_s, u" where class like '%银行存款合计%' order by number,name"_s, true},
        {u"费用类型录入"_s, u"subject"_s, u" where class like '%费用合计%' order by number,name"_s, true},
        {u"其它收入录入"_s, u"subject"_s, u" where class like '%其它收入合计%' order by number,name"_s, true},
        {u"固定资产录入"_s, u"subject"_s, u" where class like '%固定资产合计%' order by number,name"_s, true},
        {u"商品录入"_s, u"goods"_s, u" order by goods.number,goods.name"_s, false},
        {u"镜片录入"_s, u"goods"_s, u" where class like '/镜片%' order by goods.number,goods.name"_s, false},
        {u"镜架录入"_s, u"goods"_s, u" where class like '/镜架%' order by goods.number,goods.name"_s, false},
        {u"隐形眼镜录入"_s, u"goods"_s, u" where class like '/隐形眼镜%' order by goods.number,goods.name"_s, false},
        {u"设备录入"_s, u"goods"_s, u" where class like '/设备%' order by goods.number,goods.name"_s, false},
        {u"其它商品录入"_s, u"goods"_s, u" where "_s + kOtherGoods + u" order by goods.number,goods.name"_s, false},
        {u"服务项目录入"_s, u"goods"_s, u" where class like '/服务项目%' order by goods.number,goods.name"_s, true},
        {u"客户病历录入"_s, u"customerbl"_s, u" where customerid=12 order by jcrq"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // Each kind receives the same customer text, but just the case-record kind uses it: the
        // part before the first colon of "12:L001:王五" becomes customerid=12.
        EXPECT_EQ(ShownQuery(Plain(c.table), {c.kind, u"12:L001:王五"_s, {}, {}}),
                  u"select id,number,name from "_s + c.table + c.tail);
        EXPECT_EQ(ListedAtShow(c.kind), c.listed);
    }
}

TEST(ListQueryTest, CaseRecordsWithoutACustomerIdListNothing)
{
    // The customer id stands unquoted in the condition, so "1 or 1=1" must not get through as an
    // id. Text that is not a number, like empty customer text, gives no query at all rather than
    // one without the customer condition.
    EXPECT_EQ(ShownQuery(Plain(u"customerbl"_s), {u"客户病历录入"_s, u"1 or 1=1:x:y"_s, {}, {}}), u"(none)"_s);
    EXPECT_EQ(ShownQuery(Plain(u"customerbl"_s), {u"客户病历录入"_s, {}, {}, {}}), u"(none)"_s);
}

TEST(ListQueryTest, PayrollJoinsTheEmployeeAndQualifiesItsOwnColumns)
{
    // A single joined column is enough to qualify all of pay's own columns, in the condition as
    // well. Without that, id would be ambiguous, since employee has an id too.
    EXPECT_EQ(ShownQuery(Pay(), {u"工资录入"_s, {}, u"2026"_s, u"3"_s}),
              u"select pay.id,pay.nf,pay.yf,employee.name,pay.department,pay.sfmoney from pay "
              "left join employee on employee.id=pay.employeeid where pay.nf='2026' and pay.yf='3'"_s);
    // Year and month are quoted as text and an inner quote is doubled: 20'6 becomes '20''6'.
    EXPECT_EQ(ShownQuery(Pay(), {u"工资录入"_s, {}, u"20'6"_s, u"3"_s}),
              u"select pay.id,pay.nf,pay.yf,employee.name,pay.department,pay.sfmoney from pay "
              "left join employee on employee.id=pay.employeeid where pay.nf='20''6' and pay.yf='3'"_s);
    // One record uses the same select list and join as the list, so its columns line up with the
    // listed rows; just the condition changes, from year and month to pay.id.
    EXPECT_EQ(RecordSql(Pay(), u"7"_s),
              u"select pay.id,pay.nf,pay.yf,employee.name,pay.department,pay.sfmoney from pay "
              "left join employee on employee.id=pay.employeeid where pay.id=7"_s);
}

TEST(ListQueryTest, TheSameTableJoinedForTwoKeysGetsAnAlias)
{
    // Two keys of pay lead to the same employee table. The second join needs a name of its own,
    // because SQL can't tell two unaliased copies apart, and its column must use that name:
    // checkerid gives employee2.name. The last column already carries its table, so it is passed
    // on unchanged, adds no join and refers to the first copy.
    RecordListLayout layout{u"pay"_s,
                            {ListColumn(0, u"id"_s), ListColumn(1, u"name,employeeid,id"_s, u"employee"_s),
                             ListColumn(2, u"name,checkerid,id"_s, u"employee"_s),
                             ListColumn(3, u"employee.number"_s)}};
    EXPECT_EQ(layout.selectList(), u"pay.id,employee.name,employee2.name,employee.number"_s);
    EXPECT_EQ(layout.fromText(), u"pay left join employee on employee.id=pay.employeeid "
                                 "left join employee employee2 on employee2.id=pay.checkerid"_s);
}

TEST(ListQueryTest, SearchesAddTheAnswersAroundTheKindsFilter)
{
    const QStringList partnerAnswers = {u"number like '%01%'"_s, u"name like '%王%'"_s};
    // For customers the kind's filter comes first and the answers follow in the order given; for
    // goods, further down, the answers come before the filter. The result set is the same, but
    // these comparisons are on exact text.
    EXPECT_EQ(SearchQuery(Plain(u"customer"_s), u"零售客户录入"_s, partnerAnswers).text(),
              u"select id,number,name from customer where class like '%零售客户%' and number like '%01%' and "
              "name like '%王%' order by number,name"_s);
    // With no answers the kind's filter stands alone, with no "and" left over.
    EXPECT_EQ(SearchQuery(Plain(u"goods"_s), u"其它商品录入"_s, {}).text(),
              u"select id,number,name from goods where "_s + kOtherGoods + u" order by goods.number,goods.name"_s);
    EXPECT_EQ(SearchQuery(Plain(u"goods"_s), u"镜片录入"_s, {u"goods.name like '%A%'"_s}).text(),
              u"select id,number,name from goods where goods.name like '%A%' and class like '/镜片%' "
              "order by goods.number,goods.name"_s);
    // With neither answers nor a filter the where is dropped altogether. The order here is the
    // bare number,name, unlike the goods.number,goods.name of the same kind at show.
    EXPECT_EQ(SearchQuery(Plain(u"goods"_s), u"商品录入"_s, {}).text(),
              u"select id,number,name from goods order by number,name"_s);
    // Employees have no order at show but get one after a search.
    EXPECT_EQ(SearchQuery(Plain(u"employee"_s), u"员工录入"_s, {u"class like '%店员%'"_s}).text(),
              u"select id,number,name from employee where class like '%店员%' order by number,name"_s);
    // The search mode is empty for kinds that have none, as for stores and case records.
    EXPECT_EQ(SearchMode(u"科目录入"_s), u"科目查询"_s);
    EXPECT_EQ(SearchMode(u"分店仓库录入"_s), QString());
    EXPECT_EQ(SearchMode(u"客户病历录入"_s), QString());
}

TEST(ListQueryTest, AJoinedListQualifiesTheBareAnswersButNotTheirLiterals)
{
    RecordListLayout layout{
        u"customer"_s,
        {ListColumn(0, u"id"_s), ListColumn(1, u"number"_s), ListColumn(2, u"name,agentid,id"_s, u"employee"_s)}};
    // Names inside a quoted literal must stay as they are: the word number in '%it''s number%' is
    // search text, and the doubled quote does not end the literal. Outside it, name and jf get the
    // customer prefix, while 10.5 is left alone although it contains a dot.
    EXPECT_EQ(SearchQuery(layout, u"批发客户录入"_s, {u"name like '%it''s number%'"_s, u"jf>=10.5"_s}).text(),
              u"select customer.id,customer.number,employee.name from customer left join employee on "
              "employee.id=customer.agentid where customer.class like '%批发客户%' and customer.name like "
              "'%it''s number%' and customer.jf>=10.5 order by customer.number,customer.name"_s);
}

TEST(ListQueryTest, QualifyingLeavesWordsFunctionsAndQualifiedNamesAlone)
{
    // SQL words such as like, is, null and desc are left alone, and upper is recognised as a
    // function while its argument x is qualified. goods.class already has a table and gets no
    // second one.
    EXPECT_EQ(
        QualifyColumns(u"goods.class not like '/镜片%' and upper(x) is not null order by number desc"_s, u"goods"_s),
        u"goods.class not like '/镜片%' and upper(goods.x) is not null order by goods.number desc"_s);
}

TEST(ListQueryTest, TheLoyaltyRateKeepsTheSearchsCondition)
{
    // The answer contains the word order inside its literal, so the update must drop the real
    // "order by" without cutting the condition at '%order%'.
    const ListQuery lenses = SearchQuery(Plain(u"goods"_s), u"镜片录入"_s, {u"goods.name like '%order%'"_s});
    EXPECT_EQ(LoyaltyRateSql(lenses, 2.5),
              u"update goods set jfl=2.5 where goods.name like '%order%' and class like '/镜片%'"_s);
    // The rate is written as a plain decimal, 1e-5 as 0.00001. This search has no condition, so
    // the update has no where and covers the whole goods table.
    EXPECT_EQ(LoyaltyRateSql(SearchQuery(Plain(u"goods"_s), u"商品录入"_s, {}), 1e-5),
              u"update goods set jfl=0.00001"_s);
}

TEST(ListQueryTest, TheLabelsTakeEveryGoodsColumnOfTheSearchInItsOrder)
{
    RecordListLayout joined{u"goods"_s, {ListColumn(0, u"id"_s), ListColumn(1, u"name,ghsid,id"_s, u"customer"_s)}};
    // The list's columns give way to goods.*, which leaves out the joined customer's columns. The
    // join, condition and order of the search remain, so the labels come in the order the search
    // listed.
    EXPECT_EQ(SearchedGoodsSql(SearchQuery(joined, u"镜片录入"_s, {u"goods.name like '%A%'"_s})),
              u"select goods.* from goods left join customer on customer.id=goods.ghsid "
              "where goods.name like '%A%' and goods.class like '/镜片%' order by goods.number,goods.name"_s);
}

TEST(ListQueryTest, OneRecordNeedsAWholeNumber)
{
    // The id is qualified with the table even though the select list is bare. Text that is not a
    // whole number, or is empty, yields an empty string instead of SQL.
    EXPECT_EQ(RecordSql(Plain(u"goods"_s), u"42"_s), u"select id,number,name from goods where goods.id=42"_s);
    EXPECT_EQ(RecordSql(Plain(u"goods"_s), u"42 or 1=1"_s), QString());
    EXPECT_EQ(RecordSql(Plain(u"goods"_s), QString()), QString());
}

TEST(ListKindsTest, CaptionsAndTheSeventhButton)
{
    EXPECT_EQ(ListCaption({u"零售客户录入"_s, {}, {}, {}}), u"零售客户信息"_s);
    EXPECT_EQ(ListCaption({u"员工录入"_s, {}, {}, {}}), u"职员信息"_s);
    // The payroll caption is built from the year and month; the lens caption adds the hint on
    // selecting several rows with Shift, which services don't get although they are goods too.
    EXPECT_EQ(ListCaption({u"工资录入"_s, {}, u"2026"_s, u"3"_s}), u"录入【2026年3月份的工资】"_s);
    EXPECT_EQ(ListCaption({u"镜片录入"_s, {}, {}, {}}),
              u"镜片信息       【提示：可以按住SHIFT键用鼠标选择多行商品进行批量删除。】"_s);
    EXPECT_EQ(ListCaption({u"服务项目录入"_s, {}, {}, {}}), u"服务项目信息"_s);

    // shown and enabled are separate because a button can be visible but greyed out; rate is the
    // answer expected from HasLoyaltyRate, which does not depend on the button.
    struct Case {
        QString kind;
        QString caption;
        bool shown;
        bool enabled;
        bool rate;
    };
    // Services show the label button disabled but still have a loyalty rate. Kinds that hide the
    // button get the envelope caption all the same.
    for (const Case &c : QList<Case>{{u"供货商录入"_s, u"打印信封(&X)"_s, true, true, false},
                                     {u"设备录入"_s, u"打印标签(&B)"_s, true, true, true},
                                     {u"服务项目录入"_s, u"打印标签(&B)"_s, true, false, true},
                                     {u"科目录入"_s, u"打印信封(&X)"_s, false, false, false},
                                     {u"客户病历录入"_s, u"打印信封(&X)"_s, false, false, false}}) {
        SCOPED_TRACE(c.kind.toStdString());
        const SeventhButton button = SeventhButtonOf(c.kind);
        EXPECT_EQ(button.caption, c.caption);
        EXPECT_EQ(button.shown, c.shown);
        EXPECT_EQ(button.enabled, c.enabled);
        EXPECT_EQ(HasLoyaltyRate(c.kind), c.rate);
    }
}

} // namespace list_query_test
