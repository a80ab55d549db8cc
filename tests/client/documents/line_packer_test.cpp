// A grid row as the line record the save sends, through the grid's column
// map: keys and cells in their fields whatever the layout's numbering,
// returns negative, orders' quantities, net amounts and number fields.

#include "client/documents/line_packer.h"
#include "platform/db/db_error.h"

#include <gtest/gtest.h>

namespace line_packer_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Rows are hand-filled unless a test says otherwise; the goods name is a chosen field, whose key
// travels apart from its text.
LayoutRow LineRow(int ord, const QString &efname, const QString &cfname, const QString &wkind = u"手填"_s)
{
    LayoutRow row;
    row.ord = ord;
    row.efname = efname;
    row.cfname = cfname;
    row.wkind = wkind;
    return row;
}

// The column types matter to the tests: an empty Float can be turned into 0, while an empty
// Integer stays empty.
TypedRecord LineRecord()
{
    using db::ColumnType;
    QList<db::Column> columns = {{u"id"_s, ColumnType::Integer},
                                 {u"checkid"_s, ColumnType::Integer},
                                 {u"goodsid"_s, ColumnType::Integer},
                                 {u"sptype"_s, ColumnType::Text}};
    for (const QString &name : {u"number"_s, u"price"_s, u"zk"_s, u"je"_s, u"untaxje"_s, u"tax"_s, u"sfnumber"_s,
                                u"sfnumberhj"_s, u"untaxprice"_s})
        columns.append({name, ColumnType::Float});
    return TypedRecord(columns);
}

// A layout numbered with a gap (ord 2 missing) and price and money last.
const QList<LayoutRow> kRows = {LineRow(1, u"name,goodsid,id"_s, u"商品全名"_s, u"选择"_s),
                                LineRow(3, u"number"_s, u"数量"_s), LineRow(7, u"price"_s, u"成本单价"_s),
                                LineRow(8, u"je"_s, u"成本金额"_s)};

// Key and row number take columns 0 and 1, and the layout rows follow by position, not by ord:
// price has ord 7 but stands in column 4. Without price and money the count falls from 6 to 4.
// Column 0 can never hold a role, so it stands for "not in this grid", and column 1 has no layout
// row, so rowAt must be checked for null there.
TEST(GridColumnsTest, RolesComeFromCaptionsAndTheRawMaterialGridHasNoPriceOrMoney)
{
    const GridColumns finished(kRows, false), raw(kRows, true);
    EXPECT_EQ(finished.columnCount(), 6);
    EXPECT_EQ(finished.columnOf(LineRole::Price), 4);
    EXPECT_EQ(finished.columnOf(LineRole::Money), 5);
    EXPECT_EQ(raw.columnCount(), 4);
    EXPECT_EQ(raw.columnOf(LineRole::Price), 0);
    EXPECT_EQ(raw.columnOf(LineRole::Money), 0);
    EXPECT_EQ(raw.roleAt(3), LineRole::Quantity);
    EXPECT_EQ(raw.rowAt(1), nullptr);
}

// The cells are listed by grid column: key, row number, name, quantity, price, money. The key cell
// becomes goodsid, and the number after the cells becomes the line's id.
TEST(LinePackerTest, FieldsComeFromTheirColumnsWhateverTheNumbering)
{
    const FieldValueList line =
        PackLine(LineRecord(), GridColumns(kRows, false), {u"7"_s, u"1"_s, u"商品A"_s, u"4"_s, u"2.5"_s, u"10"_s}, 3,
                 {u"拆装/生产单录入"_s, true, u"成品"_s, std::nullopt});
    EXPECT_EQ(line.valueOr(u"id"), u"3"_s);
    EXPECT_EQ(line.valueOr(u"goodsid"), u"7"_s);
    EXPECT_EQ(line.valueOr(u"number"), u"4"_s);
    EXPECT_EQ(line.valueOr(u"price"), u"2.5"_s);
    EXPECT_EQ(line.valueOr(u"je"), u"10"_s);
    EXPECT_EQ(line.valueOr(u"sptype"), u"成品"_s);
    EXPECT_EQ(line.valueOr(u"zk"), u"0"_s) << "an empty number travels as 0";

    // The raw material row has only four cells, so price and money come out as 0. This kind of
    // document does not turn the sign, and a typed -2 stays -2.
    const FieldValueList raw = PackLine(LineRecord(), GridColumns(kRows, true), {u"7"_s, u"1"_s, u"商品A"_s, u"-2"_s},
                                        1, {u"拆装/生产单录入"_s, true, u"原材料"_s, std::nullopt});
    EXPECT_EQ(raw.valueOr(u"number"), u"-2"_s);
    EXPECT_EQ(raw.valueOr(u"price"), u"0"_s);
    EXPECT_EQ(raw.valueOr(u"je"), u"0"_s);
}

// Quantity and money change sign, the price does not. The layout has no tax or net columns, so the
// net money equals the money and the net price equals the price: -50 / -5 = 10.
TEST(LinePackerTest, ReturnsAreNegativeAndNetAmountsFollow)
{
    const QList<LayoutRow> rows = {LineRow(1, u"name,goodsid,id"_s, u"商品全名"_s, u"选择"_s),
                                   LineRow(2, u"number"_s, u"数量"_s), LineRow(3, u"price"_s, u"价格"_s),
                                   LineRow(4, u"je"_s, u"金额"_s)};
    const FieldValueList line =
        PackLine(LineRecord(), GridColumns(rows, false), {u"1"_s, u"1"_s, u"商品A"_s, u"5"_s, u"10"_s, u"50"_s}, 1,
                 {u"进货退货单录入"_s, true, QString(), std::nullopt});
    EXPECT_EQ(line.valueOr(u"number"), u"-5"_s);
    EXPECT_EQ(line.valueOr(u"je"), u"-50"_s);
    EXPECT_EQ(line.valueOr(u"untaxje"), u"-50"_s);
    EXPECT_EQ(line.valueOr(u"untaxprice"), u"10"_s);
    EXPECT_EQ(line.valueOr(u"price"), u"10"_s);
}

// The flag after the entry name marks a new line, which sends its quantity of 6 as sfnumber and 0
// as sfnumberhj. A changed line sends 0 as sfnumber and takes sfnumberhj from the last argument,
// so the 4 survives although the grid cell is empty.
TEST(LinePackerTest, AnOrdersNewLineShipsItsQuantityAndKeepsTheDeliveredQuantityOfItsRow)
{
    const QList<LayoutRow> rows = {LineRow(1, u"name,goodsid,id"_s, u"商品全名"_s, u"选择"_s),
                                   LineRow(2, u"number"_s, u"数量"_s), LineRow(3, u"sfnumberhj"_s, u"累计数量"_s)};
    const GridColumns columns(rows, false);
    const QStringList cells = {u"1"_s, u"1"_s, u"商品A"_s, u"6"_s, QString()};
    const FieldValueList added =
        PackLine(LineRecord(), columns, cells, 1, {u"进货订单录入"_s, true, QString(), std::nullopt});
    EXPECT_EQ(added.valueOr(u"sfnumber"), u"6"_s);
    EXPECT_EQ(added.valueOr(u"sfnumberhj"), u"0"_s);
    const FieldValueList changed =
        PackLine(LineRecord(), columns, cells, 1, {u"进货订单录入"_s, false, QString(), u"4"_s});
    EXPECT_EQ(changed.valueOr(u"sfnumber"), u"0"_s);
    EXPECT_EQ(changed.valueOr(u"sfnumberhj"), u"4"_s);
}

// Field names match without regard to case, and a text for an unknown field is ignored.
TEST(TypedRecordTest, NumberFieldsMustHoldNumbers)
{
    TypedRecord record = LineRecord();
    record.setText(u"price", u"12.50"_s);
    record.setText(u"NUMBER", u"abc"_s);
    record.setText(u"nosuchfield", u"x"_s);
    EXPECT_EQ(record.fieldHoldingNoNumber(), u"number"_s);
    // Packing refuses the whole record while a number field holds "abc". The record can still be
    // used afterwards, so the test corrects the field and packs again.
    EXPECT_THROW(record.pack(), db::DbError);
    record.setText(u"number", u"3"_s);
    // Fills the empty Float fields only; goodsid, an Integer, stays empty. It has to run before
    // pack for je to travel as 0.
    record.zeroEmptyNumbers();
    const FieldValueList values = record.pack();
    EXPECT_EQ(values.valueOr(u"price"), u"12.5"_s);
    EXPECT_EQ(values.valueOr(u"je"), u"0"_s);
    EXPECT_EQ(values.valueOr(u"goodsid"), QString()) << "an empty whole number travels as nothing";
    // Each column is sent, empty ones included.
    EXPECT_EQ(values.size(), record.columns().size());
}

} // namespace line_packer_test
