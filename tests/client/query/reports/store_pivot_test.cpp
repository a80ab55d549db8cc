// The store columns of the distribution reports and the rows laid out by
// store, without a server.

#include "client/query/reports/store_columns.h"
#include "client/query/reports/store_pivot.h"
#include "platform/db/row_set.h"

#include <gtest/gtest.h>

namespace store_pivot_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Rows passed in follow this column order. The first three values identify the goods and are
// carried into the output, `storename` picks the store column, and `xsnumber` is the quantity the
// tests name when they call the pivot.
db::RowSet GoodsQuantities(const QList<QVariantList> &rows)
{
    db::RowSet set({{u"goodsid"_s, db::ColumnType::Integer},
                    {u"goodsnumber"_s, db::ColumnType::Text},
                    {u"goodsname"_s, db::ColumnType::Text},
                    {u"storename"_s, db::ColumnType::Text},
                    {u"xsnumber"_s, db::ColumnType::Float}});
    for (const QVariantList &row : rows)
        set.append(row);
    return set;
}

// Appends each row a pivot gives to `rows`.
RowSink Into(QList<QVariantList> &rows)
{
    return [&rows](const QVariantList &row) { rows << row; };
}

TEST(StoreColumnsTest, StoresEqualIgnoringCaseShareTheFirstOnesColumn)
{
    const StoreColumns stores({u"Abc"_s, u"甲店"_s, u"ABC"_s, QString(), u"O'Neil \"东\""_s});
    // Five names give three columns: "ABC" folds into the earlier "Abc", whose spelling is kept,
    // and the null name is skipped. Quotes and non-Latin text pass through unchanged behind the
    // "t" prefix.
    EXPECT_EQ(stores.names(), (QStringList{u"tAbc"_s, u"t甲店"_s, u"tO'Neil \"东\""_s}));
    // `indexOf` takes the bare store name, while `columnOf` takes the prefixed column name; both
    // ignore case, and `columnOf` answers in the first store's spelling.
    EXPECT_EQ(stores.indexOf(u"abc"_s), 0);
    EXPECT_EQ(stores.indexOf(QString()), -1) << "a store without a name has no column";
    EXPECT_EQ(stores.columnOf(u"TABC"_s), u"tAbc"_s);
    EXPECT_EQ(stores.columnOf(u"t乙店"_s), QString());
}

TEST(StorePivotTest, GoodsRowsSumTheirStoresAndTotal)
{
    const StoreColumns stores({u"甲店"_s, u"乙店"_s, u"丙店"_s});
    QList<QVariantList> rows;
    // Rows are grouped by runs of the same goods, not gathered across the whole set. V returns
    // after W here and so starts a second output row; a caller wanting one row per goods has to
    // supply them ordered by goods.
    GoodsRowsByStore(GoodsQuantities({
                         {1, u"V"_s, u"镜架V"_s, u"甲店"_s, 3.0},
                         {1, u"V"_s, u"镜架V"_s, u"乙店"_s, 2.5},
                         {1, u"V"_s, u"镜架V"_s, QString(), 9.0},
                         {2, u"W"_s, u"镜架W"_s, u"甲店"_s, -1.0},
                         {1, u"V"_s, u"镜架V"_s, u"丙店"_s, 4.0},
                     }),
                     u"xsnumber"_s, stores, Into(rows));
    ASSERT_EQ(rows.size(), 3) << "V's rows apart give it two rows";
    // The layout is id, number, name, total, then one cell per store in the order of `stores`. The
    // total is 3.0 + 2.5 = 5.5, with the storeless 9.0 left out.
    EXPECT_EQ(rows[0], (QVariantList{1, u"V"_s, u"镜架V"_s, 5.5, 3.0, 2.5, QVariant()}))
        << "a row without a store adds to neither a store nor the total";
    // Negative quantities are summed like others, and a store without a row stays null instead of
    // becoming 0.
    EXPECT_EQ(rows[1], (QVariantList{2, u"W"_s, u"镜架W"_s, -1.0, -1.0, QVariant(), QVariant()}));
    EXPECT_EQ(rows[2], (QVariantList{1, u"V"_s, u"镜架V"_s, 4.0, QVariant(), QVariant(), 4.0}));
    QList<QVariantList> none;
    // An empty set must not flush a last group, or a blank row would appear.
    GoodsRowsByStore(GoodsQuantities({}), u"xsnumber"_s, stores, Into(none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(StorePivotTest, AClassRowWithoutDataTotalsNothing)
{
    const StoreColumns stores({u"甲店"_s, u"乙店"_s});
    db::RowSet quantities({{u"storename"_s, db::ColumnType::Text}, {u"kcnumber"_s, db::ColumnType::Float}});
    // A class has no goods id, so the first cell is null. Without data the total is 0.0 while the
    // store cells stay null.
    EXPECT_EQ(ClassRowByStore(u"镜片"_s, quantities, u"kcnumber"_s, stores),
              (QVariantList{QVariant(), u"镜片"_s, 0.0, QVariant(), QVariant()}));
    // The rows arrive in the opposite order to the columns, which shows that cells are placed by
    // store name: 7.0 lands second, 2.0 first, and the total is 9.0.
    quantities.append({u"乙店"_s, 7.0});
    quantities.append({u"甲店"_s, 2.0});
    EXPECT_EQ(ClassRowByStore(u"/镜架"_s, quantities, u"kcnumber"_s, stores),
              (QVariantList{QVariant(), u"/镜架"_s, 9.0, 2.0, 7.0}));
}

TEST(StorePivotTest, GoodsRowsFromTheServersSumsPerStoreColumn)
{
    // Each inner list holds the store ids sharing one column, and its position gives the alias
    // number. With no `else`, a column whose stores have no rows sums to null, while `coalesce`
    // lets a row with a null quantity count as 0.
    EXPECT_EQ(StoreColumnSums(u"kcnumber"_s, {{1, 4}, {2}}),
              (QStringList{u"sum(case when store.id in (1,4) then coalesce(kcnumber,0) end) as store0"_s,
                           u"sum(case when store.id in (2) then coalesce(kcnumber,0) end) as store1"_s}));
    db::RowSet sums({{u"goodsid"_s, db::ColumnType::Integer},
                     {u"goodsnumber"_s, db::ColumnType::Text},
                     {u"goodsname"_s, db::ColumnType::Text},
                     {u"store0"_s, db::ColumnType::Float},
                     {u"store1"_s, db::ColumnType::Float}});
    sums.append({1, u"V"_s, u"镜架V"_s, 5.5, -1.25});
    sums.append({2, u"W"_s, QVariant(), QVariant(), 0.0});
    sums.append({3, u"X"_s, u"镜架X"_s, 2.0, QVariant()});
    // The 2 is the number of store columns that follow the three goods columns in `sums`. The
    // result comes back column by column, with the total put in before the stores.
    const QList<db::ColumnValues> columns = GoodsColumnsFromStoreSums(sums, 2);
    QList<QVariantList> rows(sums.size());
    // Turns the columns back into rows so they can be compared with the expected table.
    for (const db::ColumnValues &column : columns)
        for (qsizetype row = 0; row < column.size(); ++row)
            rows[row] << column.value(row);
    // V totals 5.5 - 1.25 = 4.25. For W a null and a 0 total 0.0, yet the null store cell itself
    // stays null.
    EXPECT_EQ(rows, (QList<QVariantList>{{1, u"V"_s, u"镜架V"_s, 4.25, 5.5, -1.25},
                                         {2, u"W"_s, u""_s, 0.0, QVariant(), 0.0},
                                         {3, u"X"_s, u"镜架X"_s, 2.0, 2.0, QVariant()}}))
        << "a store column without rows stays empty; one whose rows hold 0 shows 0; a name without text is empty";
}
} // namespace store_pivot_test
