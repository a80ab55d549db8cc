// The record chooser's SQL: the list each mode opens, the caller's filter,
// the partner classes a list keeps to, the category path, the search answers and the choice.

#include "client/masterdata/choose_query.h"

#include <gtest/gtest.h>

namespace choose_query_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// The columns stand in the order in which kPartnerBase selects them; hidden ones are selected too,
// since the choice needs the id.
ChooseLayout Partners()
{
    return {u"customer"_s,
            {{u"customer.id"_s, {}, -1},
             {u"customer.number"_s, u"编号"_s, 80},
             {u"customer.name"_s, u"全名"_s, 150},
             {u"customer.lxphone"_s, u"联系电话"_s, 100},
             {u"customer.class"_s, u"类别"_s, 120}}};
}

ChooseLayout Goods()
{
    return {u"goods"_s,
            {{u"goods.id"_s, {}, -1},
             {u"goods.ifc"_s, u"选否"_s, 40},
             {u"goods.number"_s, u"编号"_s, 80},
             {u"goods.name"_s, u"全名"_s, 200}}};
}

ChooseLayout Documents()
{
    return {u"maincheck"_s,
            {{u"maincheck.id"_s, {}, -1},
             {u"maincheck.rq"_s, u"日期"_s, 80},
             {u"maincheck.cjmoney"_s, u"成交金额"_s, 80},
             {u"maincheck.skje"_s, u"已收金额"_s, 80}}};
}

// The expected statements are written out in full, so a change in spacing, column order or table
// prefixes fails the tests.
const QString kPartnerBase =
    u"select customer.id,customer.number,customer.name,customer.lxphone,customer.class from customer"_s;
const QString kGoodsBase = u"select goods.id,goods.ifc,goods.number,goods.name from goods"_s;
const QString kDocumentBase = u"select maincheck.id,maincheck.rq,maincheck.cjmoney,maincheck.skje from maincheck"_s;
// The store is tested in the join condition, not in a where clause, so goods with no row for store
// 3 stay in the list with a null stock. ifc stands without its table here, unlike in kGoodsBase.
const QString kStockBase = u"select goods.id,ifc,goods.number,goods.name,storegoods.kcnumber from goods left join "
                           u"storegoods on (goods.id=storegoods.goodsid and storegoods.storeid=3)"_s;

TEST(ChooseQuery, TheListEachModeOpens)
{
    struct Case {
        ChooseInput input;
        ChooseLayout layout;
        QString base;
        QString list; // empty: nothing opens
    };
    // Documents still open are those whose amount exceeds what has been paid, checked and not
    // rolled back; they are sorted by date, not by number and name.
    const QString open = u" and cjmoney>skje and ifcheck='true' and ifrollback='false' order by rq,id"_s;
    // Each case gives the base statement and the list made from it. Goods without a filter open
    // nothing, and neither does an itemindex filter, which names a tree node and is no SQL
    // condition. Partner classes go into the base, so a later filter is joined with "and"; goods
    // ignore them. A store id joins the stock only if it is a plain number and the selector isn't
    // used for 查询选择; otherwise the base stays plain. A document list whose customer isn't a plain
    // number stays empty. For 科目 only the first name of "name,subjectid,id" is selected.
    const QList<Case> cases{
        {{u"零售客户选择"_s}, Partners(), kPartnerBase, kPartnerBase + u" order by number,name"_s},
        {{u"供货商选择"_s, u"class like '%供货商%'"_s},
         Partners(),
         kPartnerBase,
         kPartnerBase + u" where class like '%供货商%' order by number,name"_s},
        {{u"供货商选择"_s, u"itemindex=2"_s}, Partners(), kPartnerBase, {}},
        // A partner list kept to classes holds only their partners, under any filter, category or search.
        {{.mode = u"批发客户选择"_s,
          .filter = u"name like '%甲%'"_s,
          .partnerClasses = {u"/零售客户"_s, u"/批发客户"_s}},
         Partners(),
         kPartnerBase + u" where (class LIKE '/零售客户%' OR class LIKE '/批发客户%')"_s,
         kPartnerBase + u" where (class LIKE '/零售客户%' OR class LIKE '/批发客户%') and name like '%甲%'"
                        u" order by number,name"_s},
        {{.mode = u"商品选择"_s, .filter = u"goods.id=4"_s, .partnerClasses = {u"/供货商"_s}},
         Goods(),
         kGoodsBase,
         kGoodsBase + u" where goods.id=4 order by number,name"_s},
        {{u"商品选择"_s}, Goods(), kGoodsBase, {}},
        {{u"商品选择"_s, u"name like '%甲%'"_s},
         Goods(),
         kGoodsBase,
         kGoodsBase + u" where name like '%甲%' order by number,name"_s},
        {{.mode = u"商品选择"_s, .filter = u"goods.id=4"_s, .storeId = u"3"_s},
         Goods(),
         kStockBase,
         kStockBase + u" where goods.id=4 order by number,name"_s},
        {{.mode = u"商品选择"_s, .selectorUse = u"查询选择"_s, .storeId = u"3"_s}, Goods(), kGoodsBase, {}},
        {{.mode = u"商品选择"_s, .filter = u"goods.id=4"_s, .storeId = u"3 or 1=1"_s},
         Goods(),
         kGoodsBase,
         kGoodsBase + u" where goods.id=4 order by number,name"_s},
        {{.mode = u"应收单据选择"_s, .chooseParam = u"7"_s},
         Documents(),
         kDocumentBase,
         kDocumentBase + u" where customerid=7 and djtype='批发单'"_s + open},
        {{.mode = u"应付单据选择"_s, .chooseParam = u"7"_s},
         Documents(),
         kDocumentBase,
         kDocumentBase + u" where customerid=7 and djtype='进货单'"_s + open},
        {{.mode = u"应收单据选择"_s, .chooseParam = u"7 or 1=1"_s}, Documents(), kDocumentBase, {}},
        {{u"短信选择"_s, u"mkey='数据字典'"_s},
         {u"systemparam"_s, {{u"systemparam.id"_s, {}, -1}, {u"systemparam.pvalue"_s, u"短信内容"_s, 400}}},
         u"select systemparam.id,systemparam.pvalue from systemparam"_s,
         u"select systemparam.id,systemparam.pvalue from systemparam where mkey='数据字典' order by id"_s},
        {{u"科目选择"_s},
         {u"subject"_s, {{u"subject.id"_s, {}, -1}, {u"name,subjectid,id"_s, u"科目"_s, 80}}},
         u"select subject.id,name from subject"_s,
         u"select subject.id,name from subject order by number,name"_s},
    };
    for (const Case &c : cases) {
        // The list is built from the base just computed, not from c.base, so a wrong base usually
        // fails both checks.
        const QString base = BaseSql(c.input, c.layout);
        EXPECT_EQ(base, c.base) << c.input.mode.toStdString();
        EXPECT_EQ(ListSql(c.input, c.layout.listTable, base), c.list)
            << c.input.mode.toStdString() << " " << c.input.filter.toStdString();
    }
}

TEST(ChooseQuery, ACategoryListsItsOwnRecordsAndQuotesThePath)
{
    // The path is compared with "=", so records of deeper categories stay out, unlike the prefix
    // match used for partner classes.
    EXPECT_EQ(CategorySql(u"商品选择"_s, kGoodsBase, u"/O'Neil/饮料"_s),
              kGoodsBase + u" where class='/O''Neil/饮料' order by number,name"_s);
    // A base that already has a where clause is continued with "and"; a second "where" would be
    // invalid SQL.
    EXPECT_EQ(CategorySql(u"商品选择"_s, kStockBase + u" where x"_s, u"/饮料"_s),
              kStockBase + u" where x and class='/饮料' order by number,name"_s);
    // This mode gets no order here, although ListSql sorts the same mode by id.
    EXPECT_EQ(CategorySql(u"短信选择"_s, u"select id from systemparam"_s, u"/a"_s),
              u"select id from systemparam where class='/a'"_s);
}

TEST(ChooseQuery, SearchAnswersNarrowTheBaseWithoutOrder)
{
    // The empty answer in the middle is skipped, leaving neither a stray "and" nor an empty
    // condition.
    EXPECT_EQ(SearchSql(kGoodsBase, {u"goods.number like '%12%'"_s, {}, u"goods.name like '%茶%'"_s}),
              kGoodsBase + u" where goods.number like '%12%' and goods.name like '%茶%'"_s);
    EXPECT_EQ(SearchSql(kGoodsBase, {}), kGoodsBase) << "no answer lists the whole table";
}

TEST(ChooseQuery, TheChoiceReadsEveryColumnOfItsRows)
{
    EXPECT_EQ(ChosenRowSql(u"customer"_s, 12), u"select * from customer where id=12"_s);
    // The ids keep the order they were passed in, 5, 2, 9; the order by clause sorts the rows.
    EXPECT_EQ(TickedGoodsSql(u"goods"_s, {5, 2, 9}),
              u"select * from goods where id=5 or id=2 or id=9 order by goods.number,goods.name"_s);
    EXPECT_EQ(PriceGoodsSql(u"4"_s), u"select * from goods where id=4"_s);
    // The id arrives as text; one that isn't a plain number yields an empty statement.
    EXPECT_EQ(PriceGoodsSql(u"4;drop"_s), QString());
}

TEST(ChooseQuery, OnlyAnItemIndexFilterPreselectsANode)
{
    // 0 is a valid node, so callers must test for nullopt and not for zero.
    EXPECT_EQ(PreselectedNode(u"itemindex=0"_s), 0);
    EXPECT_EQ(PreselectedNode(u"itemindex=12"_s), 12);
    // The word inside another condition doesn't count: the filter has to be an itemindex
    // assignment itself.
    EXPECT_EQ(PreselectedNode(u"class='itemindex'"_s), std::nullopt);
    EXPECT_EQ(PreselectedNode(QString()), std::nullopt);
}

} // namespace choose_query_test
