// What printing a document writes into its print layout and its print table.

#include "client/documents/amount_capitals.h"
#include "client/documents/document_print.h"
#include "client/print/print_table.h"
#include "tests/client/print/print_layout_fixture.h"

namespace document_print_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using client::DocumentPrint;
using client::PrintRow;

// Checks how a document's data is merged into its stored print layout, and how an assembly's lines
// are laid out in the print table. Purchase() supplies one document, and prepare() has
// PrepareDocumentLayout write it into the layout and then reads the rows back from the database. A
// second prepare() in the same test therefore acts as a later print that meets the rows of the
// first. The assembly test works on the scratch database instead and reads its table back.
const QString kDocumentLayout = u"进货单打印"_s;

// A purchase that holds the special cases on purpose: a header field named like a column, a field
// without a value, a text of two lines, and a grid whose first column has no name.
DocumentPrint Purchase()
{
    DocumentPrint print;
    print.entryName = u"进货单录入"_s;
    // The number becomes the item's ord, and 上 or 下 sends it to the group 上部 or 下部. The trailing
    // true marks a text of several lines, which is stored as 名+多行.
    print.header = {{u"单据编号"_s, 1, u"上"_s, u"JH-001"_s},
                    {u"供货商"_s, 3, u"上"_s, u"甲供货商"_s},
                    {u"数量"_s, 4, u"上"_s, u"九"_s}, // named like a column
                    {u"帐户"_s, 9, u"下"_s, std::nullopt},
                    {u"说明"_s, 10, u"下"_s, u"第一行\n第二行"_s, true}};
    // hjnumber ends up as the item 合计数量, and hjmoney is the amount written out in 合计金额大写.
    print.totals = {{u"hjnumber"_s, u"2"_s}, {u"hjmoney"_s, u"80"_s}};
    print.dealAmount = u"75"_s;
    // The unnamed first column is the line number: it becomes 行号 with the efname AB1, so 商品编号
    // follows as AB2 and 商品全名 as AB3.
    print.grid = {{QString(), u"商品编号"_s, u"商品全名"_s, u"数量"_s}, {{u"1"_s, u"A01"_s, u"商品A"_s, u"2"_s}}};
    print.runner = u"张三"_s;
    print.company = {{u"单位全名"_s, u"某某商店"_s}};
    return print;
}

class DocumentPrintTest : public test::PrintLayoutFixture
{
protected:
    // A fresh database is delivered with rows for this layout. They have to go before a test
    // starts, or the first print would be treated as a later one.
    DocumentPrintTest() { forget(kDocumentLayout); }

    QList<PrintRow> prepare(const DocumentPrint &print)
    {
        client::PrintLayoutStore store(*health_, kDocumentLayout);
        client::PrepareDocumentLayout(store, print);
        return rowsOf(kDocumentLayout);
    }
};

TEST_F(DocumentPrintTest, TheFirstPrintWritesHeaderTotalsColumnsFooterAndCompany)
{
    const QList<PrintRow> rows = prepare(Purchase());
    const PrintRow number = only(rows, u"上部"_s, u"单据编号"_s);
    EXPECT_EQ(std::tuple(number.content, number.ptype, number.ord, number.idstring, number.ifp),
              std::tuple(u"JH-001"_s, u"名+值"_s, 1, u"单据编号"_s, u"true"_s));
    EXPECT_FALSE(client::FindItem(rows, u"下部"_s, u"帐户"_s)) << "a field without a control is skipped";
    const PrintRow memo = only(rows, u"下部"_s, u"说明"_s);
    EXPECT_EQ(std::tuple(memo.ptype, memo.content), std::tuple(u"名+多行"_s, u"第一行\n第二行"_s));
    // The layout keeps the text whole with its line break; the split into lines is made from the
    // document, not from the stored row.
    EXPECT_EQ(client::DocumentMemoLines(Purchase()), (QStringList{u"第一行"_s, u"第二行"_s}));

    const PrintRow quantity = only(rows, u"下部"_s, u"合计数量"_s);
    EXPECT_EQ(std::tuple(quantity.content, quantity.ord, quantity.lft, quantity.width),
              std::tuple(u"2"_s, 1, 70.0, 70.0));
    const PrintRow capitals = only(rows, u"下部"_s, u"合计金额大写"_s), deal = only(rows, u"下部"_s, u"成交金额大写"_s);
    EXPECT_EQ(std::tuple(capitals.content, capitals.ord, capitals.ifp),
              std::tuple(client::AmountToCapitals(u"80"_s), 3, u"true"_s));
    // The deal amount is filled in but not printed, while the capitals of the total are; the user
    // can switch it on later.
    EXPECT_EQ(std::tuple(deal.content, deal.ord, deal.ifp),
              std::tuple(client::AmountToCapitals(u"75"_s), 5, u"false"_s));

    const PrintRow rowNumber = only(rows, u"表格"_s, u"行号"_s), name = only(rows, u"表格"_s, u"商品全名"_s);
    EXPECT_EQ(std::tuple(rowNumber.ord, rowNumber.efname, rowNumber.width), std::tuple(0, u"AB1"_s, 10.0));
    EXPECT_EQ(std::tuple(name.ord, name.efname, name.idstring), std::tuple(3, u"AB3"_s, u"AB3"_s));
    // The caption 数量 stands in two groups here, so a row can be found safely only by group and
    // caption together. A lookup by caption alone would let the header's 九 land in the column.
    const PrintRow column = only(rows, u"表格"_s, u"数量"_s), field = only(rows, u"上部"_s, u"数量"_s);
    EXPECT_EQ(std::tuple(column.efname, column.ifp), std::tuple(u"AB4"_s, u"true"_s))
        << "the header field leaves the column";
    EXPECT_EQ(field.content, u"九"_s);

    EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).content, u"张三"_s);
    const PrintRow company = only(rows, u"表尾"_s, u"公司全称"_s);
    EXPECT_EQ(std::tuple(company.content, company.ord, company.ifp), std::tuple(u"某某商店"_s, 2, u"true"_s));
    EXPECT_FALSE(client::FindItem(rows, u"表尾"_s, u"公司地址"_s)) << "no company row, no item";
    EXPECT_EQ(std::tuple(only(rows, u"表尾"_s, u"打印日期"_s).ord, only(rows, u"表尾"_s, u"页号"_s).ord),
              std::tuple(4, 5));
}

// A removed header field loses its item, totals and capitals stay; a
// removed column stays unprinted and keeps what the user set.
TEST_F(DocumentPrintTest, ALaterPrintFollowsTheEntryLayout)
{
    prepare(Purchase());
    // Stands in for a user who changed the column's width and place between two prints.
    health_->execute(u"UPDATE printset SET width = 44, ord = 9 WHERE pname = ? AND cfname = '商品全名'"_s,
                     {kDocumentLayout});
    DocumentPrint later = Purchase();
    later.header.removeAt(1);
    // 商品全名 moves from third to second place, 商品编号 to third, and 数量 is gone.
    later.grid = {{QString(), u"商品全名"_s, u"商品编号"_s}, {}};
    later.company.clear();
    later.runner = u"李四"_s;
    const QList<PrintRow> rows = prepare(later);
    EXPECT_FALSE(client::FindItem(rows, u"上部"_s, u"供货商"_s));
    EXPECT_TRUE(client::FindItem(rows, u"下部"_s, u"合计数量"_s));
    EXPECT_TRUE(client::FindItem(rows, u"下部"_s, u"成交金额大写"_s));
    const PrintRow gone = only(rows, u"表格"_s, u"数量"_s), name = only(rows, u"表格"_s, u"商品全名"_s);
    EXPECT_EQ(std::tuple(gone.ifp, gone.idstring), std::tuple(u"false"_s, u"数量"_s));
    // The efname follows the column's new place in the grid, from AB3 to AB2, because it ties the
    // column to the data; width and ord belong to the user and stay 44 and 9.
    EXPECT_EQ(std::tuple(name.efname, name.width, name.ord), std::tuple(u"AB2"_s, 44.0, 9));
    EXPECT_EQ(only(rows, u"表尾"_s, u"公司全称"_s).content, u"某某商店"_s)
        << "without company rows the old value stays";
    EXPECT_EQ(only(rows, u"表尾"_s, u"操作员"_s).content, u"李四"_s);
}

TEST_F(DocumentPrintTest, AnAssemblyListsRawMaterialsThenProducts)
{
    DocumentPrint print;
    print.entryName = u"拆装/生产单录入"_s;
    print.grid = {{QString(), u"商品全名"_s, u"数量"_s, u"价格"_s}, {{u"1"_s, u"成品甲"_s, u"1"_s, u"9"_s}}};
    // One column fewer than the products have, to show that the shorter lines are filled up with
    // an empty cell.
    print.rawMaterials = client::GridLines{{QString(), u"商品全名"_s, u"数量"_s}, {{u"1"_s, u"料乙"_s, u"3"_s}}};
    client::PrintTable table(*scratch_);
    client::FillDocumentTable(table, print);
    const report::ReportData data = table.read();
    EXPECT_EQ(data.columns, (QStringList{u"AB1"_s, u"AB2"_s, u"AB3"_s, u"AB4"_s}));
    // The headings stand in the second column, since the first is the narrow line number, and both
    // lists keep their own numbering.
    EXPECT_EQ(data.rows, (QList<QStringList>{{QString(), u"原材料："_s, QString(), QString()},
                                             {u"1"_s, u"料乙"_s, u"3"_s, QString()},
                                             {QString(), u"成品："_s, QString(), QString()},
                                             {u"1"_s, u"成品甲"_s, u"1"_s, u"9"_s}}));
}

} // namespace document_print_test
