// The record chooser's grid: its columns from the layout rows, and the cell
// texts of a list (numbers cut to two decimals, the ticks, the empty list).

#include "client/masterdata/choose_grid.h"
#include "common/decimal_text.h"

#include <gtest/gtest.h>

namespace choose_grid_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Field, title and width; a width of -1 marks a key column that is carried along but hidden.
const QList<ChooseColumn> kChooseColumns{{u"goods.id"_s, {}, -1},
                                         {u"goods.ifc"_s, u"选否"_s, 40},
                                         {u"goods.number"_s, u"编号"_s, 80},
                                         {u"goods.name"_s, u"全名"_s, 200}};

// Builds a list with the stock column kcnumber at its end; its field names lack the table prefix
// that kChooseColumns has.
db::RowSet StockList(const QList<QVariantList> &rows)
{
    db::RowSet list({{u"id"_s, db::ColumnType::Integer},
                     {u"ifc"_s, db::ColumnType::Text},
                     {u"number"_s, db::ColumnType::Text},
                     {u"name"_s, db::ColumnType::Text},
                     {u"kcnumber"_s, db::ColumnType::Float}});
    for (const QVariantList &row : rows)
        list.append(row);
    return list;
}

TEST(ChooseGrid, HiddenKeysFirstThenRowNumbersThenTheShownColumns)
{
    const QList<GridColumn> columns = ChooseGridColumns(kChooseColumns, true);
    QStringList titles;
    QList<int> widths;
    for (const GridColumn &column : columns) {
        titles << column.title;
        widths << column.width;
    }
    EXPECT_EQ(titles, (QStringList{{}, u"行号"_s, u"选否"_s, u"编号"_s, u"全名"_s, u"库存余量"_s}));
    // The hidden id keeps -1, the row number gets 37, the layout's columns keep 40, 80 and 200,
    // and the stock column adds 57. Without stock five columns remain.
    EXPECT_EQ(widths, (QList<int>{-1, 37, 40, 80, 200, 57}));
    EXPECT_EQ(HiddenCount(columns), 1);
    EXPECT_EQ(ChooseGridColumns(kChooseColumns, false).size(), 5);
}

TEST(ChooseGrid, FloatsShowPlainDecimalsCutToTwoPlaces)
{
    struct Case {
        QVariant value;
        QString text;
    };
    // Digits are cut, not rounded, and towards zero: 12.349 gives 12.34 and -2.999 gives -2.99.
    // Whole numbers lose their decimals, yet a tiny remainder such as 1.4e-14 shows as 0.00,
    // unlike a true zero. Large values never turn to exponents, and a null stays empty so that it
    // isn't taken for 0.
    for (const Case &c : QList<Case>{{12.349, u"12.34"_s},
                                     {3.5, u"3.5"_s},
                                     {7.0, u"7"_s},
                                     {1.4e-14, u"0.00"_s},
                                     {-2.999, u"-2.99"_s},
                                     {0.0, u"0"_s},
                                     {123456789.125, u"123456789.12"_s},
                                     {QVariant(QMetaType::fromType<double>()), QString()}})
        EXPECT_EQ(CellText(c.value, db::ColumnType::Float), c.text) << c.value.toString().toStdString();
    EXPECT_EQ(CellText(u"12.349"_s, db::ColumnType::Text), u"12.349"_s) << "only floating fields are cut";
    // The title decides how the same number is treated: 零售价 is rounded to the decimals passed in,
    // so 12.345 becomes 12.35 with two and 12 with none, while 数量 is cut to 12.34.
    EXPECT_EQ(CellText(12.345, db::ColumnType::Float, u"零售价"_s, 2), u"12.35"_s) << "a price is money";
    EXPECT_EQ(CellText(12.345, db::ColumnType::Float, u"数量"_s, 2), u"12.34"_s);
    EXPECT_EQ(CellText(12.345, db::ColumnType::Float, u"零售价"_s, 0), u"12"_s);
}

TEST(ChooseGrid, RowsCarryTheirNumbersTicksAndStock)
{
    const QList<GridColumn> columns = ChooseGridColumns(kChooseColumns, true);
    const db::RowSet list = StockList({{1, u"x"_s, u"001"_s, u"绿茶"_s, 5.0},
                                       {2, QVariant(), u"002"_s, u"红茶"_s, QVariant(QMetaType::fromType<double>())}});
    // The ticks come from the set of ids, here {2}, not from the stored ifc: the first row holds
    // "x" there and shows blank, the second holds null and shows the tick. The second row's null
    // stock also shows empty.
    const QList<QStringList> rows = GridRows(columns, list, {2}, kMoneyDecimals);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{u"1"_s, u"1"_s, QString(), u"001"_s, u"绿茶"_s, u"5"_s}));
    EXPECT_EQ(rows[1], (QStringList{u"2"_s, u"2"_s, kTick, u"002"_s, u"红茶"_s, QString()}));
}

TEST(ChooseGrid, AnEmptyListLeavesOneClearedRow)
{
    // Id 1 is passed as ticked although no row has it, which must leave no tick behind.
    const QList<QStringList> rows =
        GridRows(ChooseGridColumns(kChooseColumns, false), StockList({}), {1}, kMoneyDecimals);
    ASSERT_EQ(rows.size(), 1);
    // Five cells, one per column without stock, hidden id included; even the row number stays
    // empty.
    EXPECT_EQ(rows[0], QStringList(5, QString()));
}

} // namespace choose_grid_test
