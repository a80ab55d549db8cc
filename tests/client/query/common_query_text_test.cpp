// The common query text from condition rows and control values, without a
// server: placeholder groups, radio brackets, check boxes, typed values with
// quotes, dates, commission figures, look-ups, operator limits, the alarm
// kinds' own select, 库存盘点's store and the by-class clauses.

#include "client/query/common_query_text.h"
#include "client/query/query_lookups.h"
#include "tests/client/query/condition_rows.h"

#include <QMap>
#include <gtest/gtest.h>

namespace common_query_text_test {

using namespace kalvo::client;
using kalvo::test::ConditionControl;
using namespace Qt::StringLiterals;

// Builds query texts from hand-made condition rows and compares them as exact strings, line breaks
// included. The row helpers describe the controls, Build() adds a map of control values and a fake
// look-up, and the result comes back together with the questions the builder asked. `currentSql`
// holds the statement up to its conditions, while `text` is what would be sent, with grouping and
// ordering added. A refusal leaves `text` empty but keeps the changes gathered so far. The head
// below is what Build()'s default select list and tables produce, so a test using them spells out
// just the part after it.
const QString kQueryHead = u"select \ngoods.name\n from \nmaincheck,detailcheck,goods,store\n"_s;

// A row with text and no control. The text goes in as it stands, so a fragment that is to open the
// clause brings its own `where`.
ReadsetRow Fragment(const QString &qstring)
{
    ReadsetRow row;
    row.qstring = qstring;
    return row;
}

// The caption doubles as the compared content: checking 进货单 gives maincheck.djtype='进货单'.
ReadsetRow Radio(int ord, const QString &content, const QString &efname = u"maincheck.djtype"_s)
{
    return ConditionControl(ord, u"radiobutton"_s, content, efname, {.content = content});
}

// With `etname` the row is a look-up in that table and `efname` holds three comma-separated parts;
// without it the typed value is compared with `efname` directly.
ReadsetRow EditRow(int ord, const QString &cfname, const QString &efname, const QString &etname = {})
{
    return ConditionControl(ord, u"edit"_s, cfname, efname, {.etname = etname});
}

// Opens the `where`, so a test that starts with this row shows how the next condition is joined
// with `and`.
const ReadsetRow kAudited = Fragment(u"where maincheck.ifcheck='true'"_s);

// Answers by key or operator name alone and notes each question in `asked`, which lets a test also
// prove that a question was not put.
class FakeLookups : public QueryLookups
{
public:
    // The table and column names go into the record but do not affect the answer. A key not in
    // `values` gives nullopt, which stands for no row found.
    std::optional<QVariant> lookUp(const QString &table, const QString &keyColumn, const QString &key,
                                   const QString &valueColumn) override
    {
        asked << table + u':' + keyColumn + u'=' + key + u'>' + valueColumn;
        const auto it = values.constFind(key);
        return it == values.cend() ? std::nullopt : std::optional<QVariant>(*it);
    }
    // An unknown name gets default limits, so 王五 is asked about and still ends up without a
    // clause.
    OperatorLimits operatorLimits(const QString &operatorName) override
    {
        asked << u"limits "_s + operatorName;
        return limits.value(operatorName);
    }

    QMap<QString, QVariant> values;
    // The store becomes store.name='一店', and 零售 becomes the document type 零售单 where the kind
    // limits that too.
    QMap<QString, OperatorLimits> limits{{u"李四"_s, {u"一店"_s, u"零售"_s}}};
    QStringList asked;
};

struct BuiltText {
    CommonQueryText text;
    QStringList asked;
};

// Takes `input` by value and completes it. A caller's select list and operator name are kept when
// not empty, and the grouping, ordering and mode settings pass through; kind, tables, conditions,
// control values and work date are overwritten here.
BuiltText Build(const QString &kind, const QList<ReadsetRow> &rows, const QMap<int, QString> &values,
                CommonQueryInput input = {})
{
    input.kind = kind;
    if (input.selectList.isEmpty())
        input.selectList = u"goods.name"_s;
    input.tables = {u"maincheck"_s, u"detailcheck"_s, u"goods"_s, u"store"_s};
    input.conditions = rows;
    // Keeps two cases apart: a tag missing from the map means the row has no control, while a tag
    // with an empty string is a control left empty. 库存盘点 refuses the second.
    input.conditionValue = [values](int tag) {
        return values.contains(tag) ? std::optional<QString>(values.value(tag)) : std::nullopt;
    };
    // Fixed, so that the overdue comparison gives the same text on any day.
    input.workDate = u"2026-12-14"_s;
    // The builder does not ask for this operator's limits, so tests that are not about limits get
    // no extra clause.
    if (input.operatorName.isEmpty())
        input.operatorName = u"超级用户"_s;
    FakeLookups lookups;
    // One value for each way of writing a literal: an integer and a decimal go in bare, as 7 and
    // 2.5, while a text is quoted and its own quote doubled, as '甲''乙'.
    lookups.values = {{u"张三"_s, qint64(7)}, {u"K1"_s, u"甲'乙"_s}, {u"半"_s, 2.5}};
    // The members of a braced initialiser are evaluated from left to right, so `asked` is copied
    // after the builder has put its questions. With the members swapped it would be copied empty.
    BuiltText built{BuildCommonQueryText(input, lookups), lookups.asked};
    return built;
}

TEST(CommonQueryText, ConditionRowsAndValuesBecomeTheText)
{
    // Purchase types on maincheck.djtype form a group that begins with the placeholder 'truth'.
    // With nothing checked the group stands alone as (maincheck.djtype='truth'); checking 进货单 adds
    // `or maincheck.djtype='进货单'` inside the same bracket. 库存盘点 does the same for
    // storegoods.ifcheck.
    const ReadsetRow purchase = Radio(1, u"进货单"_s);
    const ReadsetRow purchaseReturn = Radio(2, u"进货退货单"_s);
    // Typed text is searched with `like '%…%'`, while the lens kind compares with `=`; a quote is
    // doubled in both. This row also guards the placeholder: typing x='truth' puts x=''truth''
    // into a literal before the radio's group, and the radio must still join its own group and
    // leave that literal alone.
    const ReadsetRow name = EditRow(3, u"商品全名"_s, u"goods.name"_s);
    // Radios without a placeholder share one bracket joined by `or`, since a bare `or` after `and`
    // would let rows past the earlier conditions. If the fragment before already ends with a
    // bracket, the radio goes inside it: (a=1 or b=2) becomes (a=1 or b=2, then or goods.a='甲').
    struct Case {
        const char *name;
        // Some kinds have rules of their own. 应收单据查询 turns the checked overdue radio into a
        // comparison with the work date and ignores its `efname`; the `<>''` is needed because an
        // empty date sorts before any real one and would count as overdue. 消费群查询 adds the bracket
        // that closes its subquery, except when a fragment names ifrollback, as that one closes it
        // already.
        QString kind;
        // In a look-up row the middle part of `efname` is the column compared:
        // name,maincheck.customerid,id with 张三 gives maincheck.customerid=7. When no row is found
        // the condition becomes 1=0, because dropping it would show all customers instead of none.
        // Date rows take their direction from the caption: 起始日期 gives `>=` and 终止日期 gives `<=` on
        // the same column.
        QList<ReadsetRow> rows;
        // Keyed by the row's ord. Boxes and radios hold "true" or "false"; a false one adds no
        // comparison, and neither does an empty edit.
        QMap<int, QString> values;
        QString conditions; // the text after kQueryHead
    } cases[] = {
        {"no document type checked: the placeholder group alone",
         u"进货查询"_s,
         {kAudited, purchase, purchaseReturn},
         {{1, u"false"_s}, {2, u"false"_s}},
         u" where maincheck.ifcheck='true'\n and (maincheck.djtype='truth')\n"_s},
        {"a checked type joins the placeholder",
         u"进货查询"_s,
         {kAudited, purchase, purchaseReturn},
         {{1, u"true"_s}, {2, u"false"_s}},
         u" where maincheck.ifcheck='true'\n and (maincheck.djtype='truth' or maincheck.djtype='进货单')\n"_s},
        {"the placeholder opens the where",
         u"进货查询"_s,
         {purchase},
         {{1, u"false"_s}},
         u" where (maincheck.djtype='truth')\n"_s},
        {"a typed truth stays in its literal",
         u"进货查询"_s,
         {kAudited, name, purchase},
         {{3, u"x='truth'"_s}, {1, u"true"_s}},
         u" where maincheck.ifcheck='true'\n and goods.name like '%x=''truth''%'\n"
         u" and (maincheck.djtype='truth' or maincheck.djtype='进货单')\n"_s},
        {"consecutive radios without placeholder share a bracket",
         u"报损查询"_s,
         {kAudited, Radio(1, u"甲"_s, u"goods.a"_s), Radio(2, u"乙"_s, u"goods.b"_s)},
         {{1, u"true"_s}, {2, u"true"_s}},
         u" where maincheck.ifcheck='true'\n and (goods.a='甲'\n or goods.b='乙')\n"_s},
        {"a radio joins the bracket a fragment ends with",
         u"报损查询"_s,
         {Fragment(u"where (a=1 or b=2)"_s), Radio(1, u"甲"_s, u"goods.a"_s)},
         {{1, u"true"_s}},
         u" where (a=1 or b=2\n or goods.a='甲')\n"_s},
        {"a radio opens the where",
         u"报损查询"_s,
         {Radio(1, u"甲"_s, u"goods.a"_s)},
         {{1, u"true"_s}},
         u" where (goods.a='甲')\n"_s},
        {"库存盘点's stock flag placeholder",
         u"库存盘点"_s,
         {kAudited, Radio(1, u"√"_s, u"storegoods.ifcheck"_s), EditRow(2, u"仓库"_s, u"store.name"_s)},
         {{1, u"true"_s}, {2, u"一店"_s}},
         u" where maincheck.ifcheck='true'\n and (storegoods.ifcheck='truth' or storegoods.ifcheck='√')\n"
         u" and store.name like '%一店%'\n"_s},
        {"checked box compares its content",
         u"报损查询"_s,
         {kAudited, ConditionControl(1, u"checkbox"_s, u"只看赠品"_s, u"detailcheck.ifzp"_s, {.content = u"是"_s})},
         {{1, u"true"_s}},
         u" where maincheck.ifcheck='true'\n and detailcheck.ifzp='是'\n"_s},
        {"unchecked box adds nothing",
         u"报损查询"_s,
         {kAudited, ConditionControl(1, u"checkbox"_s, u"只看赠品"_s, u"detailcheck.ifzp"_s, {.content = u"是"_s})},
         {{1, u"false"_s}},
         u" where maincheck.ifcheck='true'\n"_s},
        {"a quote is searched literally",
         u"报损查询"_s,
         {name},
         {{3, u"O'Neil"_s}},
         u" where goods.name like '%O''Neil%'\n"_s},
        {"lens kinds compare exactly",
         u"镜片库存查询"_s,
         {name},
         {{3, u"O'Neil"_s}},
         u" where goods.name='O''Neil'\n"_s},
        {"empty edits and rows without a control add nothing",
         u"报损查询"_s,
         {kAudited, name, EditRow(9, u"x"_s, u"y"_s)},
         {{3, {}}},
         u" where maincheck.ifcheck='true'\n"_s},
        {"dates compare as bounds",
         u"报损查询"_s,
         {kAudited, EditRow(1, u"起始日期"_s, u"maincheck.rq"_s), EditRow(2, u"终止日期"_s, u"maincheck.rq"_s)},
         {{1, u"2026-01-01"_s}, {2, u"2026-12-31"_s}},
         u" where maincheck.ifcheck='true'\n and maincheck.rq>='2026-01-01'\n and maincheck.rq<='2026-12-31'\n"_s},
        {"look-up of an integer",
         u"报损查询"_s,
         {kAudited, EditRow(1, u"客户"_s, u"name,maincheck.customerid,id"_s, u"customer"_s)},
         {{1, u"张三"_s}},
         u" where maincheck.ifcheck='true'\n and maincheck.customerid=7\n"_s},
        {"look-up of a text",
         u"报损查询"_s,
         {EditRow(1, u"客户"_s, u"number,maincheck.code,code"_s, u"customer"_s)},
         {{1, u"K1"_s}},
         u" where maincheck.code='甲''乙'\n"_s},
        {"look-up of a number",
         u"报损查询"_s,
         {EditRow(1, u"折扣"_s, u"name,maincheck.zk,zk"_s, u"customer"_s)},
         {{1, u"半"_s}},
         u" where maincheck.zk=2.5\n"_s},
        {"look-up without a row matches nothing",
         u"报损查询"_s,
         {kAudited, EditRow(1, u"客户"_s, u"name,maincheck.customerid,id"_s, u"customer"_s)},
         {{1, u"王五"_s}},
         u" where maincheck.ifcheck='true'\n and 1=0\n"_s},
        {"overdue receivables of 应收单据查询",
         u"应收单据查询"_s,
         {kAudited, Radio(1, u"只显示超期应收单据"_s, u"x"_s), Radio(2, u"全部"_s, u"x"_s)},
         {{1, u"true"_s}, {2, u"false"_s}},
         u" where maincheck.ifcheck='true'\n and maincheck.ysrq<>'' and maincheck.ysrq<'2026-12-14'\n"_s},
        {"消费群查询 closes its subquery",
         u"消费群查询"_s,
         {Fragment(u"where customer.id in (select customerid from maincheck"_s)},
         {},
         u" where customer.id in (select customerid from maincheck\n)\n"_s},
        {"…unless a fragment names ifrollback",
         u"消费群查询"_s,
         {Fragment(u"where customer.id in (select customerid from maincheck where ifrollback='false')"_s)},
         {},
         u" where customer.id in (select customerid from maincheck where ifrollback='false')\n"_s},
    };
    // The refusal is checked before the text, so a case stopped by validation is reported as such
    // and not just as a differing string.
    for (const Case &c : cases) {
        const BuiltText built = Build(c.kind, c.rows, c.values);
        EXPECT_FALSE(built.text.refusal) << c.name;
        EXPECT_EQ(built.text.currentSql, kQueryHead + c.conditions) << c.name;
    }
}

// The word stands in a quoted part of the select list and in the typed value. If the builder took
// the first for a clause, the condition would begin with `and` and the statement would be invalid.
TEST(CommonQueryText, WhereInsideALiteralIsNoWhere)
{
    CommonQueryInput input;
    input.selectList = u"goods.name,'where' as w"_s;
    const BuiltText built =
        Build(u"报损查询"_s, {EditRow(1, u"商品全名"_s, u"goods.name"_s)}, {{1, u"where"_s}}, input);
    EXPECT_TRUE(built.text.currentSql.endsWith(u"\n where goods.name like '%where%'\n"_s));
}

// The second member of a change is the content, the third the checked state. The box goes from a
// stored true to false and keeps its content 是, while an edit has its text stored and the third
// member left empty.
TEST(CommonQueryText, ConditionValuesAreKeptForTheNextShow)
{
    const BuiltText built =
        Build(u"报损查询"_s,
              {EditRow(1, u"商品全名"_s, u"goods.name"_s), EditRow(2, u"仓库"_s, u"store.name"_s),
               ConditionControl(3, u"checkbox"_s, u"赠品"_s, u"ifzp"_s, {.content = u"是"_s, .etname = u"true"_s}),
               Radio(4, u"甲"_s, u"goods.a"_s)},
              {{1, u"可乐"_s}, {2, {}}, {3, u"false"_s}, {4, u"true"_s}});
    const QList<ConditionChange> expected = {{1, u"可乐"_s, {}}, {3, u"是"_s, u"false"_s}, {4, u"甲"_s, u"true"_s}};
    EXPECT_EQ(built.text.changes, expected); // the empty store had no content: no change
}

// The two edits feed the commission formula and not the query, so no clause appears for them. An
// empty rate counts as 0, and that 0 is stored as well.
TEST(CommonQueryText, CommissionRowsSetTheFiguresOnly)
{
    const QList<ReadsetRow> rows = {kAudited, EditRow(1, u"提成计算公式：（营业员销售额－任务额"_s, u"task"_s),
                                    EditRow(2, u"）*提成比例(%)"_s, u"rate"_s)};
    const BuiltText built = Build(u"职员提成查询"_s, rows, {{1, u"1000"_s}, {2, {}}});
    EXPECT_EQ(built.text.currentSql, kQueryHead + u" where maincheck.ifcheck='true'\n"_s);
    EXPECT_EQ(built.text.commissionTask, u"1000"_s);
    EXPECT_EQ(built.text.commissionRate, u"0"_s);
    EXPECT_EQ(built.text.changes, (QList<ConditionChange>{{1, u"1000"_s, {}}, {2, u"0"_s, {}}}));

    // Rows are read in order: 1000 is accepted and recorded before abc stops the build at tag 2.
    const BuiltText refused = Build(u"职员提成查询"_s, rows, {{1, u"1000"_s}, {2, u"abc"_s}});
    ASSERT_TRUE(refused.text.refusal);
    EXPECT_EQ(refused.text.refusal->message, u"请输入数字。"_s);
    EXPECT_EQ(refused.text.refusal->focusTag, 2);
    EXPECT_TRUE(refused.text.text.isEmpty());
    EXPECT_EQ(refused.text.changes, (QList<ConditionChange>{{1, u"1000"_s, {}}})); // what was read before stays
}

// The dates fail in different ways: month and day without leading zeros, a well-formed date that
// the calendar does not have, and digits without dashes. A check of the pattern alone would let
// 2024-02-30 through.
TEST(CommonQueryText, ADateThatIsNotARealDayStopsTheRun)
{
    for (const QString &date : {u"2024-1-5"_s, u"2024-02-30"_s, u"20240105"_s}) {
        const BuiltText built = Build(u"报损查询"_s, {EditRow(4, u"终止日期"_s, u"maincheck.rq"_s)}, {{4, date}});
        ASSERT_TRUE(built.text.refusal) << date.toStdString();
        EXPECT_EQ(built.text.refusal->message, u"日期的格式应为'xxxx-xx-xx',例如：'2000-01-01'。"_s);
        EXPECT_EQ(built.text.refusal->focusTag, 4);
        EXPECT_TRUE(built.text.text.isEmpty());
    }
}

// The kind decides which limits apply: sales get store and document type, purchases and stock the
// store alone, 报损查询 none. Where none can apply the look-up is not made, which `asked` shows.
TEST(CommonQueryText, OperatorLimits)
{
    const QString audited = kQueryHead + u" where maincheck.ifcheck='true'\n"_s;
    struct Case {
        QString kind;
        QString operatorName;
        // The limit comes after the conditions, so in the purchase case it follows the closed
        // placeholder group and applies to all its types.
        QString limits; // what follows the conditions
        bool asked;
    } cases[] = {
        {u"商品销售查询"_s, u"李四"_s, u" and store.name='一店'\n and maincheck.djtype='零售单'\n"_s, true},
        {u"进货查询"_s, u"李四"_s, u" and (maincheck.djtype='truth')\n and store.name='一店'\n"_s, true},
        {u"库存查询"_s, u"李四"_s, u" and store.name='一店'\n"_s, true},
        {u"商品销售查询"_s, u"超级用户"_s, {}, false},
        {u"报损查询"_s, u"李四"_s, {}, false},
        {u"商品销售查询"_s, u"王五"_s, {}, true}, // no limits stored
    };
    for (const Case &c : cases) {
        CommonQueryInput input;
        input.operatorName = c.operatorName;
        // The purchase kind gets an unchecked radio so that its placeholder group is present; for
        // the other kinds the value under tag 1 belongs to no row and is ignored.
        const QList<ReadsetRow> rows =
            c.kind == u"进货查询"_s ? QList<ReadsetRow>{kAudited, Radio(1, u"进货单"_s)} : QList<ReadsetRow>{kAudited};
        const BuiltText built = Build(c.kind, rows, {{1, u"false"_s}}, input);
        EXPECT_EQ(built.text.currentSql, audited + c.limits) << c.kind.toStdString() << c.operatorName.toStdString();
        EXPECT_EQ(built.asked.contains(u"limits "_s + c.operatorName), c.asked) << c.kind.toStdString();
    }
}

// Without by-class mode the grouping comes first, then any `having`, then the ordering.
TEST(CommonQueryText, GroupingAndOrderingFollowInTheOrdinaryModeOnly)
{
    CommonQueryInput input;
    input.grouping = u"group by goods.name"_s;
    input.ordering = u"order by goods.name"_s;
    const QString conditions = kQueryHead + u" where maincheck.ifcheck='true'\n"_s;
    EXPECT_EQ(Build(u"报损查询"_s, {kAudited}, {}, input).text.text,
              conditions + u" group by goods.name\n order by goods.name\n"_s);
    // The ordering is left out for this kind, because sales results are ordered later on their
    // local copy.
    EXPECT_EQ(Build(u"商品销售查询"_s, {kAudited}, {}, input).text.text, conditions + u" group by goods.name\n"_s);
    // The `having` has to stand between grouping and ordering, and leaves customers whose sum is
    // above 0.
    EXPECT_EQ(Build(u"客户回款统计"_s, {kAudited}, {}, input).text.text,
              conditions + u" group by goods.name\n having sum(sfmoney)>0\n order by goods.name\n"_s);
    // By-class text ends with the conditions, so that ClassQueryText can still append its clause;
    // after a `group by` that clause would be invalid.
    input.byClass = true;
    const BuiltText byClass = Build(u"报损查询"_s, {kAudited}, {}, input);
    EXPECT_EQ(byClass.text.text, conditions);
    EXPECT_EQ(byClass.text.currentSql, conditions);
}

// The first build leaves the input's default in place and shows that reversed documents are
// included unless showReversed is switched off.
TEST(CommonQueryText, ReversedDocumentsLeftOutOfTheHistoryOnRequest)
{
    CommonQueryInput input;
    EXPECT_EQ(Build(u"经营历程查询"_s, {kAudited}, {}, input).text.currentSql,
              kQueryHead + u" where maincheck.ifcheck='true'\n"_s);
    input.showReversed = false;
    EXPECT_EQ(Build(u"经营历程查询"_s, {kAudited}, {}, input).text.currentSql,
              kQueryHead + u" where maincheck.ifcheck='true'\n and maincheck.ifrollback='false'\n"_s);
}

// Other kinds skip an empty store; here it stops the build, and the focus goes to the store row's
// own tag, 5.
TEST(CommonQueryText, StocktakeNeedsAStore)
{
    const QList<ReadsetRow> rows = {Fragment(u"where storegoods.goodsid=goods.id"_s),
                                    EditRow(5, u"仓库"_s, u"store.name"_s)};
    const BuiltText refused = Build(u"库存盘点"_s, rows, {{5, {}}});
    ASSERT_TRUE(refused.text.refusal);
    EXPECT_EQ(refused.text.refusal->message, u"请选择分店仓库。"_s);
    EXPECT_EQ(refused.text.refusal->focusTag, 5);
    EXPECT_TRUE(refused.text.text.isEmpty());
    const BuiltText built = Build(u"库存盘点"_s, rows, {{5, u"一店"_s}});
    EXPECT_FALSE(built.text.refusal);
    EXPECT_EQ(built.text.text, kQueryHead + u" where storegoods.goodsid=goods.id\n and store.name like '%一店%'\n"_s);
}

// These kinds ignore the given select list. Without a store the stock is summed over all stores
// and compared with the limit in goods; with a store the single stock row is compared with its own
// limit in storegoods, so no grouping is needed. A null or 0 limit means none is set and is left
// out. tznumber is the distance past the limit, with the subtraction turned round for the lower
// one so that it stays positive.
TEST(CommonQueryText, AlarmKindsSelectTheirOwnColumns)
{
    const QList<ReadsetRow> rows = {Fragment(u"where storegoods.goodsid=goods.id"_s),
                                    EditRow(5, u"仓库"_s, u"store.name"_s)};
    const QString from = u"from \nmaincheck,detailcheck,goods,store\n where storegoods.goodsid=goods.id\n"_s;
    // Joining goods to stock repeats the goods limit on each stock row, so sum/count(*) brings it
    // back to one: a limit of 10 in two stores gives 20/2=10, which is compared with the summed
    // stock.
    struct Case {
        QString kind;
        QString store;
        QString text;
    } cases[] = {
        {u"库存上限报警"_s,
         {},
         u"select goods.id,goods.number,goods.name,sum(storegoods.kcnumber) as kcnumber,goods.uplimit,"
         u"(sum(storegoods.kcnumber)-goods.uplimit) as tznumber\n"_s +
             from +
             u" and goods.uplimit is not null and goods.uplimit<>0 group by "
             u"goods.id,goods.number,goods.name,goods.uplimit"
             u" having sum(storegoods.kcnumber)>sum(goods.uplimit)/count(*)\n"_s},
        {u"库存上限报警"_s, u"一店"_s,
         u"select goods.id,goods.number,goods.name,storegoods.kcnumber as kcnumber,storegoods.uplimit,"
         u"(storegoods.kcnumber-storegoods.uplimit) as tznumber\n"_s +
             from + u" and store.name like '%一店%'\n"_s +
             u" and storegoods.uplimit is not null and storegoods.uplimit<>0 and storegoods.kcnumber>storegoods.uplimit\n"_s},
        {u"库存下限报警"_s,
         {},
         u"select goods.id,goods.number,goods.name,sum(storegoods.kcnumber) as kcnumber,goods.downlimit,"
         u"(goods.downlimit-sum(storegoods.kcnumber)) as tznumber\n"_s +
             from +
             u" and goods.downlimit is not null and goods.downlimit<>0 group by goods.id,goods.number,goods.name,"
             u"goods.downlimit having sum(storegoods.kcnumber)<sum(goods.downlimit)/count(*)\n"_s},
        {u"库存下限报警"_s, u"一店"_s,
         u"select goods.id,goods.number,goods.name,storegoods.kcnumber as kcnumber,storegoods.downlimit,"
         u"(storegoods.downlimit-storegoods.kcnumber) as tznumber\n"_s +
             from + u" and store.name like '%一店%'\n"_s +
             u" and storegoods.downlimit is not null and storegoods.downlimit<>0"
             u" and storegoods.kcnumber<storegoods.downlimit\n"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Build(c.kind, rows, {{5, c.store}}).text.text, c.text)
            << c.kind.toStdString() << c.store.toStdString();
}

// The kind selects goods.class or customer.class, and the clause begins with `where` or `and`
// depending on whether the text already has a `where`. The last argument includes the subclasses.
TEST(CommonQueryText, ClassClauses)
{
    const QString plain = u"select \ngoods.name\n from \ngoods\n"_s;
    const QString where = plain + u" where goods.id>0\n"_s;
    // The slash before % keeps a sibling such as /饮料2 from matching /饮料, which is why the class
    // itself needs a comparison of its own.
    EXPECT_EQ(ClassQueryText(u"库存查询"_s, plain, u"/饮料"_s, true),
              plain + u" where (goods.class='/饮料' or goods.class like '/饮料/%')\n"_s);
    // The bracket matters after `and`: without it the `or` would return subclass goods that fail
    // goods.id>0.
    EXPECT_EQ(ClassQueryText(u"库存查询"_s, where, u"/饮料"_s, true),
              where + u" and (goods.class='/饮料' or goods.class like '/饮料/%')\n"_s);
    EXPECT_EQ(ClassQueryText(u"库存查询"_s, where, u"/饮料/果汁"_s, false),
              where + u" and goods.class='/饮料/果汁'\n"_s);
    EXPECT_EQ(ClassQueryText(u"客户销售查询"_s, plain, u"/老客户"_s, false),
              plain + u" where customer.class='/老客户'\n"_s);
    // The class name stands in two literals here, and its quote has to be doubled in both.
    EXPECT_EQ(ClassQueryText(u"客户销售查询"_s, where, u"/O'Neil"_s, true),
              where + u" and (customer.class='/O''Neil' or customer.class like '/O''Neil/%')\n"_s);
}

} // namespace common_query_text_test
