// The opening lists without widgets: the list SQL of each kind and query,
// the lines a list gives (cut shown numbers, loaded values kept, computed
// cost prices) and the totals over the loaded values.

#include "client/documents/opening_lists.h"

#include <gtest/gtest.h>

namespace opening_lists_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Uses EXPECT_NE because the ASSERT macros work only in functions returning void. The message then
// names the unknown kind before the pointer is used.
const OpeningKindDef &OpeningKind(const QString &name)
{
    const OpeningKindDef *kind = FindOpeningKind(name);
    EXPECT_NE(kind, nullptr) << name.toStdString();
    return *kind;
}

// Each row needs one value per column, in the order of the columns.
db::RowSet List(const QList<db::Column> &columns, const QList<QVariantList> &rows)
{
    db::RowSet list(columns);
    for (const QVariantList &row : rows)
        list.append(row);
    return list;
}

// The index counts the cells under the captions. The row's key is kept apart and is not among
// them.
QStringList ShownCells(const QList<OpeningLine> &lines, qsizetype cell)
{
    QStringList texts;
    for (const OpeningLine &line : lines)
        texts << line.cells[cell].shown;
    return texts;
}

TEST(OpeningLists, EachKindListsFromItsFieldRowsOrItsFixedList)
{
    // The first field has no caption: it is read for the key and gets no cell of its own.
    const QList<OpeningField> partners{
        {u"id"_s, {}, 0}, {u"number"_s, u"客商编号"_s, 1}, {u"name"_s, u"客商全名"_s, 2}};
    EXPECT_EQ(ShownListSql(OpeningKind(kOpeningDebts), u"customer"_s, partners),
              u"select id,number,name from customer order by number,name"_s);
    // The text is compared exactly, including the two blanks before where.
    EXPECT_EQ(ShownListSql(OpeningKind(kOpeningSpending), u"customer"_s, partners),
              u"select id,number,name from customer  where class like '%客户%' order by number,name"_s);
    // The last field names no column, only a caption for a computed value, so it is left out of
    // the select.
    const QList<OpeningField> subjects{{u"id"_s, {}, 0}, {u"qcmoney"_s, u"期初金额"_s, 1}, {{}, u"算出"_s, 2}};
    EXPECT_EQ(ShownListSql(OpeningKind(kOpeningPrepaid), u"subject"_s, subjects),
              u"select id,qcmoney from subject where name='待摊费用'"_s);
    // Of a field that lists several names only the first is selected, here name.
    const QList<OpeningField> chosen{{u"goodsinout.id"_s, {}, 0}, {u"name,customerid,id"_s, u"往来客商"_s, 1}};
    EXPECT_EQ(ShownListSql(OpeningKind(kOpeningCash), u"subject"_s, chosen),
              u"select goodsinout.id,name from subject where name='现金' or class like '%/资产类/银行存款%'"_s);
    // Stock ignores the field rows and uses its fixed list over all stores.
    EXPECT_EQ(ShownListSql(OpeningKind(kOpeningStock), u"storegoods"_s, {}), AllStoresSql({}));
    // The lent list takes lines with nothing borrowed, and the borrowed list below takes lines
    // with nothing lent. A line with 0 in both fits both conditions and shows in either list.
    EXPECT_EQ(ShownListSql(OpeningKind(kOpeningLent), u"goodsinout"_s, {}),
              u"select goodsinout.id,customer.name,goods.name,qcjcnumber,qcjcmoney from goodsinout,customer,goods "
              u"where goodsinout.customerid=customer.id and goodsinout.goodsid=goods.id and qcjcnumber>=0 "
              u"and qcjjnumber<=0 order by customer.name,goods.name"_s);
    EXPECT_EQ(BorrowedLinesSql(OpeningKind(kOpeningBorrowed)),
              u"select goodsinout.id,customer.name,goods.name,qcjjnumber,qcjjmoney from goodsinout,customer,goods "
              u"where goodsinout.customerid=customer.id and goodsinout.goodsid=goods.id and qcjjnumber>=0 "
              u"and (not qcjcnumber>0) order by customer.name,goods.name"_s);
}

TEST(OpeningLists, QueriesAppendTheirConditions)
{
    // Each condition gets its own leading and, so the result can be added to any statement that
    // already has a where clause. An empty list of conditions would add nothing.
    const QString conditions = QueryConditions({u"goods.name like '%茶%'"_s, u"goods.class like '/饮料%'"_s});
    EXPECT_EQ(conditions, u" and goods.name like '%茶%' and goods.class like '/饮料%'"_s);
    // The conditions must stand before group by, as they pick rows before these are summed.
    EXPECT_EQ(AllStoresSql(conditions),
              u"select number,name,sum(qckcnumber) as qckcnumber,sum(qckcmoney) as qckcmoney from goods,storegoods "
              u"where goods.id=storegoods.goodsid"_s +
                  conditions + u" group by goods.id,goods.number,goods.name order by goods.number,goods.name"_s);
    // One store's list selects the id of the storegoods row, which makes a line changeable. The
    // summed list above has no such id.
    EXPECT_EQ(StoreStockSql(7, {}),
              u"select storegoods.id,number,name,qckcnumber,qckcmoney from goods,storegoods "
              u"where goods.id=storegoods.goodsid and storeid=7 order by goods.number,goods.name"_s);

    const QList<OpeningField> fields{{u"id"_s, {}, 0}, {u"name"_s, u"客户全名"_s, 1}};
    struct Case {
        QString kind;
        QStringList answers;
        QString expected;
    };
    // The debts list has no where clause of its own, so the first answer opens one and the next
    // joins with and. The spending list already has one, so its first answer joins with and.
    // Without answers the plain list remains.
    const QList<Case> cases{
        {kOpeningDebts, {}, u"select id,name from customer order by number,name"_s},
        {kOpeningDebts,
         {u"name like '%甲%'"_s, u"jf>1"_s},
         u"select id,name from customer where name like '%甲%' and jf>1 order by number,name"_s},
        {kOpeningSpending,
         {u"jf>1"_s},
         u"select id,name from customer  where class like '%客户%' and jf>1 order by number,name"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PartnerQuerySql(OpeningKind(c.kind), fields, c.answers), c.expected) << c.expected.toStdString();
}

// ShownCells numbers are cut where a list cuts them; the loaded values stay whole.
TEST(OpeningLists, LinesKeepTheLoadedValuesAndCutOnlyWhatTheyShow)
{
    // The amounts cover no cut at all, a long fraction, a negative number, a whole number and a
    // null.
    const db::RowSet list = List(
        {{u"id"_s, db::ColumnType::Integer}, {u"name"_s, db::ColumnType::Text}, {u"qcmoney"_s, db::ColumnType::Float}},
        {{1, u"现金"_s, 12.5},
         {2, u"工行"_s, 3.14159},
         {3, u"农行"_s, -0.456},
         {4, u"建行"_s, 7.0},
         {5, u"中行"_s, 12.349},
         {6, u"空"_s, QVariant()}});
    // There is no caption for the id, which becomes the key, so cell 1 is the third column of the
    // list.
    const QStringList captions{u"科目全名"_s, u"期初金额"_s};
    const QList<OpeningLine> cut = OpeningLines(list, captions, OpeningKind(kOpeningCash), {.cutFields = true});
    ASSERT_EQ(cut.size(), 6);
    EXPECT_EQ(cut[0].key, u"1"_s);
    // Cutting goes toward zero and does not round: -0.456 becomes -0.45 and 12.349 becomes 12.34.
    // A null shows as an empty text.
    EXPECT_EQ(ShownCells(cut, 1), (QStringList{u"12.5"_s, u"3.14"_s, u"-0.45"_s, u"7"_s, u"12.34"_s, QString()}));
    EXPECT_EQ(cut[4].cells[1].value, u"12.349"_s);
    EXPECT_EQ(ShownCells(OpeningLines(list, captions, OpeningKind(kOpeningCash), {}), 1),
              (QStringList{u"12.5"_s, u"3.14159"_s, u"-0.456"_s, u"7"_s, u"12.349"_s, QString()}));

    // Totals add the values and not the shown texts; from the texts this would be 12.34. The six
    // lines below give 12.5 + 3.14159 - 0.456 + 7 + 12.349 = 34.53459, with the null adding
    // nothing.
    EXPECT_EQ(TotalTexts(OpeningKind(kOpeningCash), captions, {cut[4]}), QStringList{u"     合计期初金额：12.349"_s});
    EXPECT_EQ(TotalTexts(OpeningKind(kOpeningCash), captions, cut), QStringList{u"     合计期初金额：34.53459"_s});
    // Unlike the totals of an entry window, an empty list shows 0, and both headings appear even
    // without captions.
    EXPECT_EQ(TotalTexts(OpeningKind(kOpeningStock), {}, {}),
              (QStringList{u"     合计期初库存数量：0"_s, u"     合计期初库存金额：0"_s}));
}

TEST(OpeningLists, ComputedCostPricesTakeNoField)
{
    // This list has no id column, which is why it is read with keyed off; otherwise the goods
    // number would be taken as the key.
    const db::RowSet stock = List({{u"number"_s, db::ColumnType::Text},
                                   {u"name"_s, db::ColumnType::Text},
                                   {u"qckcnumber"_s, db::ColumnType::Float},
                                   {u"qckcmoney"_s, db::ColumnType::Float}},
                                  {{u"A01"_s, u"绿茶"_s, 3.0, 8.0}, {u"B01"_s, u"红茶"_s, 0.0, 5.0}});
    // Five captions face four columns. The cost price in cell 3 is computed and uses up no column,
    // so the money after it still lands in cell 4. The first price is 8 / 3 with 15 significant
    // digits. With a quantity of 0 it is 0, although the line has money of 5.
    const QStringList stockCaptions{u"商品编号"_s, u"商品全名"_s, u"期初数量"_s, u"期初成本价"_s, u"期初金额"_s};
    const QList<OpeningLine> summed = OpeningLines(stock, stockCaptions, OpeningKind(kOpeningStock), {.keyed = false});
    EXPECT_EQ(summed[0].key, QString());
    EXPECT_EQ(ShownCells(summed, 3), (QStringList{u"2.66666666666667"_s, u"0"_s}));
    EXPECT_EQ(ShownCells(summed, 4), (QStringList{u"8"_s, u"5"_s}));

    // Two columns share the name name, for the partner and the goods, so the cells have to be
    // filled by position and not by column name.
    const db::RowSet borrowed = List({{u"id"_s, db::ColumnType::Integer},
                                      {u"name"_s, db::ColumnType::Text},
                                      {u"name"_s, db::ColumnType::Text},
                                      {u"qcjjnumber"_s, db::ColumnType::Float},
                                      {u"qcjjmoney"_s, db::ColumnType::Float}},
                                     {{9, u"甲"_s, u"绿茶"_s, 3.0, 10.0}});
    const QStringList captions{u"往来客商"_s, u"商品全名"_s, u"借进数量"_s, u"借进金额"_s, u"成本单价"_s};
    const OpeningKindDef &kind = OpeningKind(kOpeningBorrowed);
    EXPECT_EQ(ShownCells(OpeningLines(borrowed, captions, kind, {}), 4), QStringList{u"3.33333333333333"_s});
    // A reload also cuts the computed price, but only in the shown text: 10 / 3 stays
    // 3.33333333333333 as the value and shows as 3.33.
    const QList<OpeningLine> reloaded = OpeningLines(borrowed, captions, kind, {.cutComputed = true});
    EXPECT_EQ(reloaded[0].cells[4], (OpeningCell{u"3.33333333333333"_s, u"3.33"_s}));
    EXPECT_EQ(ShownCells(reloaded, 1), QStringList{u"绿茶"_s});
    EXPECT_EQ(TotalTexts(kind, captions, reloaded),
              (QStringList{u"     合计期初借进数量：3"_s, u"     合计期初借进金额：10"_s}));
}

} // namespace opening_lists_test
