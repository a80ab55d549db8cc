// The label sheet as a page model: where labels, barcodes and items land,
// the symbology and its width, one kind filling the page, and numbers the
// symbology cannot hold.

#include "client/print/label_sheet.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace labels_sheet_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// `width` and `height` do not always mean a size: in the "页边距" row they are the right and bottom
// margins. `ord` carries the chosen value of a setting that is a choice, such as the print mode or
// the barcode type.
PrintRow Setting(const QString &setname, double lft, double tp, double width, double height, int ord = 0)
{
    PrintRow row;
    row.setname = setname;
    row.lft = lft;
    row.tp = tp;
    row.width = width;
    row.height = height;
    row.ord = ord;
    return row;
}

// `efname` and `idstring` both name the goods column, while `content` holds the sample value that
// a sheet without goods rows prints instead.
PrintRow LabelItem(const QString &caption, const QString &field, int ord)
{
    PrintRow row = Setting(kLabelItems, 0, 0, 0, 0, ord);
    row.cfname = caption;
    row.efname = row.idstring = field;
    row.ptype = u"名+值"_s;
    row.ifp = u"true"_s;
    row.content = u"样品"_s;
    return row;
}

// A4 portrait, margins 10 all round: 190 mm across, labels from 5 mm.
QList<PrintRow> Layout(double labelWidth, LabelBarcode barcode, int mode = 1)
{
    // The symbology travels in `ord` as the number of the enum. A left of 0 asks for centring, and
    // the content is the number used when one kind fills the page.
    PrintRow code = Setting(kBarcodeSetting, 0, 2, 0, 11, int(barcode));
    code.ifp = u"true"_s;
    code.content = u"00001236"_s;
    // The order of the rows is part of the helper's contract: tests below reach the gaps as row 2
    // and the barcode as row 4. A label is 27 high with a gap of 10 both ways.
    return {Setting(u"页边距"_s, 10, 10, 10, 10),
            Setting(u"标签位置大小"_s, 5, 5, labelWidth, 27),
            Setting(u"标签间隔"_s, 10, 10, 0, 0),
            Setting(u"标签打印方式"_s, 0, 0, 0, 0, mode),
            code,
            LabelItem(u"全名"_s, u"name"_s, 1),
            LabelItem(u"价格"_s, u"lsprice"_s, 2)};
}

// Both numbers are 13 digits long and end in the right EAN check digit, so `unencodable` stays
// false unless a test changes one.
const report::ReportData kLabelGoods{
    {u"number"_s, u"name"_s, u"lsprice"_s},
    {{u"4006381333931"_s, u"商品A"_s, u"12"_s}, {u"0012345678905"_s, u"商品B"_s, u"3"_s}}};

QList<report::ReportItem> ItemsOf(const report::Band &band, report::ItemKind kind)
{
    QList<report::ReportItem> found;
    for (const report::ReportItem &item : band.items)
        if (item.kind == kind)
            found << item;
    return found;
}

TEST(LabelSheetTest, SeveralKindsPrintARowOfLabelsPerGoodsRow)
{
    // A label width of 0 goes in here to exercise the default of 37 mm.
    const LabelSheet sheet = BuildLabelSheet({Layout(0, LabelBarcode::Ean13), kLabelGoods, 13});
    ASSERT_TRUE(sheet.page);
    const report::ReportPage &page = *sheet.page;
    EXPECT_EQ(page.jobTitle, report::kLabelJobTitle);
    EXPECT_EQ(page.title.height, 5); // no titles: labels start at the label top
    // The band is one label and the gap below it, 27 + 10, so repeating it for each goods row
    // spaces the labels down the page.
    EXPECT_EQ(page.detail.height, 37);
    ASSERT_TRUE(page.data);
    EXPECT_EQ(page.data->rows.size(), 2);
    const QList<report::ReportItem> frames = ItemsOf(page.detail, report::ItemKind::Rectangle);
    // The gap is added to the free width because the last label needs none after it: 195 / 47
    // gives 4 whole labels.
    ASSERT_EQ(frames.size(), 4); // (190 - 5 + 10) / (37 + 10)
    for (int i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].left, 5 + i * 47);
        EXPECT_EQ(frames[i].width, 37); // a width of 0 prints 37 mm
        EXPECT_EQ(frames[i].top, 0);
    }
    const report::ReportItem barcode = ItemsOf(page.detail, report::ItemKind::Barcode).first();
    EXPECT_EQ(barcode.barcode, report::BarcodeType::Ean13);
    EXPECT_EQ(barcode.field, u"number"_s);
    EXPECT_EQ(barcode.width, 33);
    EXPECT_EQ(barcode.left, 5 + (37 - 33) / 2.0); // centred when its left is 0
    EXPECT_EQ(barcode.top, 2);
    QStringList fields;
    for (const report::ReportItem &text : ItemsOf(page.detail, report::ItemKind::DataText))
        fields << text.field;
    // Only the first two fields are compared, which is one label's worth, in the `ord` order of
    // its items.
    EXPECT_EQ(fields.mid(0, 2), (QStringList{u"name"_s, u"lsprice"_s}));
    EXPECT_FALSE(sheet.unencodable);
}

TEST(LabelSheetTest, TheBarcodeTypeFollowsTheNumbersAndHasItsWidth)
{
    const struct {
        LabelBarcode chosen;
        int length;
        report::BarcodeType printed;
        double width;
    } cases[] = {
        {LabelBarcode::Code39, 8, report::BarcodeType::Code39, 45},
        {LabelBarcode::Ean13, 8, report::BarcodeType::Ean8, 23},
        {LabelBarcode::Ean8, 13, report::BarcodeType::Ean13, 33},
    };
    for (const auto &c : cases) {
        // The goods number has eight digits in all three cases, even where the length given is 13.
        // The printed type therefore follows the length passed in and not the digits: a chosen
        // EAN-13 with length 8 becomes EAN-8, while Code 39 stays as chosen.
        const LabelSheet sheet = BuildLabelSheet({Layout(37, c.chosen), {{u"number"_s}, {{u"00001236"_s}}}, c.length});
        ASSERT_TRUE(sheet.page);
        const report::ReportItem barcode = ItemsOf(sheet.page->detail, report::ItemKind::Barcode).first();
        EXPECT_EQ(barcode.barcode, c.printed);
        EXPECT_EQ(barcode.width, c.width);
    }
}

TEST(LabelSheetTest, OneKindFillsThePageWithTheStoredValues)
{
    // Mode 0 needs no goods, hence the empty data. The number and the texts come from the layout
    // rows' `content`.
    const LabelSheet sheet = BuildLabelSheet({Layout(37, LabelBarcode::Ean8, 0), {}, 8});
    ASSERT_TRUE(sheet.page);
    const report::ReportPage &page = *sheet.page;
    EXPECT_FALSE(page.data);
    EXPECT_EQ(page.detail.height, 0);
    // The whole sheet sits in the title band, which takes the full printable height: 297 - 10 -
    // 10. The detail band is left at 0 because nothing repeats.
    EXPECT_EQ(page.title.height, 277);
    const QList<report::ReportItem> frames = ItemsOf(page.title, report::ItemKind::Rectangle);
    // 4 across; rows from 5 every 37 mm while they end within 277 mm: 5 … 227.
    EXPECT_EQ(frames.size(), 4 * 7);
    // The seventh row starts at 5 + 6 * 37 = 227 and ends at 254. An eighth would end at 264 + 27
    // = 291, beyond 277.
    EXPECT_EQ(frames.last().top + frames.last().height, 254);
    const report::ReportItem barcode = ItemsOf(page.title, report::ItemKind::Barcode).first();
    EXPECT_EQ(barcode.text, u"00001236"_s);
    EXPECT_EQ(ItemsOf(page.title, report::ItemKind::Label).value(1).text, u"样品"_s);
}

TEST(LabelSheetTest, NumbersTheSymbologyCannotHoldPrintNoBarcode)
{
    report::ReportData goods = kLabelGoods;
    // The length is still 13 but the last digit is 0 where the check digit must be 5. One such
    // number among good ones is enough to set `unencodable`.
    goods.rows[1][0] = u"0012345678900"_s;
    EXPECT_TRUE(BuildLabelSheet({Layout(37, LabelBarcode::Ean13), goods, 13}).unencodable);

    QList<PrintRow> oneKind = Layout(37, LabelBarcode::Ean13, 0);
    // Four digits fit neither EAN-8 nor EAN-13. The sheet is still built, only without its
    // barcode.
    oneKind[4].content = u"1234"_s;
    const LabelSheet sheet = BuildLabelSheet({oneKind, {}, 4});
    EXPECT_TRUE(sheet.unencodable);
    ASSERT_TRUE(sheet.page);
    EXPECT_TRUE(ItemsOf(sheet.page->title, report::ItemKind::Barcode).isEmpty());
}

TEST(LabelSheetTest, BadSizesBuildNothing)
{
    QList<PrintRow> rows = Layout(37, LabelBarcode::Ean13);
    // Row 2 is the gap row. A single negative gap refuses the whole sheet, and the refusal names
    // the gaps as the reason.
    rows[2].lft = -1;
    const LabelSheet sheet = BuildLabelSheet({rows, kLabelGoods, 13});
    EXPECT_FALSE(sheet.page);
    EXPECT_EQ(sheet.refusal, kGapsRefused);
}

} // namespace labels_sheet_test
