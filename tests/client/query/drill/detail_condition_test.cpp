// The condition a ledger detail hands the detail window, on a table of cases:
// the current query's where part or joins, each kind's rule, ids as whole
// numbers, texts quoted, and the words looked for outside literals only.

#include "client/query/drill/detail_condition.h"
#include "client/query/drill/detail_kind.h"

#include <gtest/gtest.h>

namespace detail_condition_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Checks two functions on tables of literal cases: DetailCondition, which builds SQL text from a
// query's statement, its kind and the chosen row, and LedgerDetailKind, which names the detail
// kind to open. No database is involved and no SQL is run. The results are compared as text, so
// blanks and line breaks count. The three statements here are the shapes a current query can have
// in most cases: no where part, a where part, and joins before the where part.
const QString kNoWhere = u"select goods.id from detailcheck,goods,maincheck\n"_s;
// The closing line break is carried along with the where part, which is why expected texts read
// "checkid" followed by a line break and then " and goods.id=17".
const QString kWhere = u"select goods.id from detailcheck,goods,maincheck\n where maincheck.id=detailcheck.checkid\n"_s;
const QString kJoined = u"select goods.id from detailcheck,goods,maincheck\n left outer join customer on "
                        u"(maincheck.customerid=customer.id) where maincheck.rq>='2024-03-01'\n"_s;

// Fields not named here keep their defaults, so a case that needs names, dates or a document key
// sets them afterwards.
DetailConditionInput DrillInput(const QString &kind, const QString &sql, const QString &key = u"17"_s)
{
    return {.queryKind = kind, .currentSql = sql, .key = key};
}

// The key is a class name and no number, which is accepted here because the by-class rules go by
// the path; for a single row a key such as 4.5 is refused.
DetailConditionInput ByClass(const QString &kind, const QString &sql, const QString &path)
{
    return {.queryKind = kind, .currentSql = sql, .byClass = true, .key = u"镜架"_s, .classPath = path};
}

// Most kinds carry the current condition over and append their own rule, with " and " after an
// existing where part and " where " without one. The borrowed, lent, stocktake, receivable and
// sign-in kinds write a complete where clause instead, and nothing of the current statement shows
// in it.
TEST(DetailConditionTest, TheCurrentConditionWithTheKindsRule)
{
    // The name with a quote has to come out as 'O''Neil', or the literal would end early.
    DetailConditionInput borrowed = DrillInput(u"借进商品查询"_s, kWhere);
    borrowed.partnerName = u"O'Neil"_s;
    borrowed.goodsName = u"X"_s;
    borrowed.from = u"2024-03-01"_s;
    borrowed.to = u"2024-03-31"_s;
    // Copied once all fields are set, so the two inputs differ in their kind alone and the
    // expected texts only in the list of document types.
    DetailConditionInput lent = borrowed;
    lent.queryKind = u"借出商品查询"_s;
    // The stocktake goes by the store's name: the key 17 does not appear in the expected text.
    DetailConditionInput stocktake = DrillInput(u"库存盘点"_s, kWhere);
    stocktake.store = u"O'Neil店"_s;
    // Here documentKey counts and not the row's key: 42 appears twice, as ysdjid and as id, and 17
    // not at all. The same kind without a documentKey is among the refused cases.
    DetailConditionInput receivable = DrillInput(u"应收单据查询"_s, kJoined);
    receivable.documentKey = u"42"_s;
    // The key 5 is compared with userid, and the two dates bound rq on both sides, inclusive.
    DetailConditionInput signIns = DrillInput(u"迟到早退查询"_s, kJoined, u"5"_s);
    signIns.from = u"2024-03-01"_s;
    signIns.to = u"2024-03-31"_s;

    // The outcome has three forms: a text, an empty text for a kind that hands over nothing, and
    // no value for a refused key or kind. For the path /镜架 the class rule matches the class itself
    // or '/镜架/%'; the slash before the percent sign keeps out a class whose name merely begins the
    // same. In the literal cases '%lefty%' and 'bright where' contain left, right and where, and
    // must be neither cut at nor rewritten.
    const struct {
        const char *name;
        DetailConditionInput input;
        std::optional<QString> where;
    } cases[] = {
        {"no where: a where of its own", DrillInput(u"进货查询"_s, kNoWhere), u" where goods.id=17"_s},
        {"the where part", DrillInput(u"商品销售查询"_s, kWhere),
         u"where maincheck.id=detailcheck.checkid\n and goods.id=17"_s},
        {"the joins and their where part", DrillInput(u"报溢查询"_s, kJoined),
         u"left outer join customer on (maincheck.customerid=customer.id) where maincheck.rq>='2024-03-01'\n and "
         u"goods.id=17"_s},
        {"a right join made left",
         DrillInput(u"进货查询"_s,
                    u"select goods.id from goods left outer join a on (x) right outer join b on (y) where z"_s),
         u"left outer join a on (x) left outer join b on (y) where z and goods.id=17"_s},
        {"a right join alone is carried too",
         DrillInput(u"进货查询"_s, u"select goods.id from goods right outer join b on (y) where z"_s),
         u"left outer join b on (y) where z and goods.id=17"_s},
        {"words in literals are values",
         DrillInput(u"进货查询"_s,
                    u"select goods.id from goods where goods.name like '%lefty%' or goods.name='bright where'"_s),
         u"where goods.name like '%lefty%' or goods.name='bright where' and goods.id=17"_s},
        {"a literal's where alone starts a where clause",
         DrillInput(u"进货查询"_s, u"select goods.id,'where' as w from goods"_s), u" where goods.id=17"_s},
        {"goods by class: the class and its subclasses", ByClass(u"拆装/生产查询"_s, kNoWhere, u"/镜架"_s),
         u" where (goods.class='/镜架' or goods.class like '/镜架/%')"_s},
        {"partner", DrillInput(u"客户销售查询"_s, kWhere),
         u"where maincheck.id=detailcheck.checkid\n and customer.id=17"_s},
        {"partner by class, quote doubled", ByClass(u"客户销售查询"_s, kNoWhere, u"/批发客户/O'Neil"_s),
         u" where (customer.class='/批发客户/O''Neil' or customer.class like '/批发客户/O''Neil/%')"_s},
        {"staff", DrillInput(u"职员制镜数量查询"_s, kNoWhere), u" where employee.id=17"_s},
        {"staff by class: nothing added", ByClass(u"职员销售查询"_s, kWhere, u"/x"_s),
         u"where maincheck.id=detailcheck.checkid\n"_s},
        {"store", DrillInput(u"仓库销售查询"_s, kNoWhere), u" where store.id=17"_s},
        {"document", DrillInput(u"销售成本查询"_s, kNoWhere), u" where maincheck.id=17"_s},
        {"staff collections", DrillInput(u"职员回款统计"_s, kWhere),
         u"where maincheck.id=detailcheck.checkid\n and maincheck.sfmoney>0 and maincheck.customerid=customer.id and "
         u"employee.id=17"_s},
        {"customer collections without where: a where clause", DrillInput(u"客户回款统计"_s, kNoWhere),
         u" where maincheck.sfmoney>0 and maincheck.agentid=employee.id and customer.id=17"_s},
        {"borrowed in", borrowed,
         u"where maincheck.id=detailcheck.checkid and detailcheck.goodsid=goods.id and "
         u"maincheck.customerid=customer.id "
         u"and customer.name='O''Neil' and goods.name='X' and maincheck.djtype in ('借进单','借进还出单',"
         u"'借进转进货单') and maincheck.rq>='2024-03-01' and maincheck.rq<='2024-03-31' and "
         u"maincheck.ifcheck='true' and maincheck.ifrollback='false'"_s},
        {"lent out", lent,
         u"where maincheck.id=detailcheck.checkid and detailcheck.goodsid=goods.id and "
         u"maincheck.customerid=customer.id "
         u"and customer.name='O''Neil' and goods.name='X' and maincheck.djtype in ('借出单','借出还回单',"
         u"'借转销售单') and maincheck.rq>='2024-03-01' and maincheck.rq<='2024-03-31' and "
         u"maincheck.ifcheck='true' and maincheck.ifrollback='false'"_s},
        {"stocktake", stocktake,
         u"where storegoods.storeid=store.id and storegoods.goodsid=goods.id and storegoods.ifcheck='√' and "
         u"storegoods.reallynumber<>storegoods.kcnumber and store.name='O''Neil店'"_s},
        {"receivable document", receivable,
         u"where maincheck.ifcheck='true' and maincheck.ifrollback='false' and maincheck.djtype in ('批发单',"
         u"'收款单') and (maincheck.ysdjid=42 or maincheck.id=42)"_s},
        {"sign-ins over the attendance period", signIns, u"where userid=5 and rq>='2024-03-01' and rq<='2024-03-31'"_s},
        {"a ledger kind hands over nothing", DrillInput(u"库存查询"_s, kWhere), QString()},
        {"a key that is no whole number", DrillInput(u"进货查询"_s, kWhere, u"4.5"_s), std::nullopt},
        {"a document key that is no whole number", DrillInput(u"应收单据查询"_s, kWhere), std::nullopt},
        {"a kind without a ledger detail", DrillInput(u"消费群查询"_s, kWhere), std::nullopt},
    };
    // Optionals are compared, so an empty text and no value do not pass for each other; the case's
    // name tells which row failed.
    for (const auto &c : cases)
        EXPECT_EQ(DetailCondition(c.input), c.where) << c.name;
}

// As a rule the ending 查询 or 统计 gives way to 明细查询, so 职员回款统计 becomes 职员回款明细查询; a name with neither
// ending, such as 进销存变动表, gets it appended. 迟到早退查询 and 库存盘点 have names of their own that do not
// follow from the rule.
TEST(DetailConditionTest, TheDetailKindOfEachQueryKind)
{
    // The partner class decides for 应收应付查询 alone. /零售客户 and a class below /批发客户 lead to the
    // receivable ledger, /供货商 to the payable one. /零售 is only the beginning of a customer class
    // and must not count as one, so it also leads to the payable ledger.
    const struct {
        QString kind;
        QString partnerClass;
        QString detail;
    } cases[] = {
        {u"进货查询"_s, {}, u"进货明细查询"_s},
        {u"拆装/生产查询"_s, {}, u"拆装/生产明细查询"_s},
        {u"职员回款统计"_s, {}, u"职员回款明细查询"_s},
        {u"进销存变动表"_s, {}, u"进销存变动表明细查询"_s},
        {u"资产负债表(树形表)查询"_s, {}, u"资产负债表(树形表)明细查询"_s},
        {u"迟到早退查询"_s, {}, u"职员签到明细查询"_s},
        {u"库存盘点"_s, {}, u"盘盈盘亏"_s},
        {u"应收应付查询"_s, u"/零售客户"_s, u"应收明细查询"_s},
        {u"应收应付查询"_s, u"/批发客户/华东"_s, u"应收明细查询"_s},
        {u"应收应付查询"_s, u"/供货商"_s, u"应付明细查询"_s},
        {u"应收应付查询"_s, u"/零售"_s, u"应付明细查询"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LedgerDetailKind(c.kind, c.partnerClass), c.detail) << c.kind.toStdString();
}

} // namespace detail_condition_test
