// The rules of goods labels without a window: goods numbers made EAN codes,
// the label settings' checks, how many labels fit across a page, the rows a
// purchase prints, the symbology and its width, and the settings saved into
// and read back from a label layout.

#include "client/print/goods_numbers.h"
#include "client/print/label_rows.h"
#include "client/print/label_settings.h"
#include "client/print/label_sheet.h"
#include "client/print/print_settings.h"
#include "platform/db/connection.h"
#include "platform/db/settings_database.h"
#include "tests/support/qstring_printer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace labels_rules_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Checks the label rules as plain function calls, with no window and no server. Goods numbers
// become EAN codes or are refused; typed settings are checked and turned into a count of labels
// across the page; quantities become rows of labels; and the number's length settles the kind of
// EAN. The last tests save settings into a layout in a temporary database and read them back,
// where the first save into a new layout behaves differently from later ones.
TEST(GoodsNumberTest, NumbersBecomeEanCodesOrAreRefused)
{
    // Short numbers are filled with zeros to 7 digits and longer ones to 12, then get a check
    // digit: 123 becomes 0000123, whose weighted sum 3 + 2 + 9 = 14 needs a 6. A number that
    // already has 8 or 13 digits must carry the right check digit; a wrong one gives the same
    // refusal as a wrong length. Letters are refused at any length.
    const struct {
        QString number;
        QString converted;
        QString refusal;
    } cases[] = {
        {u"123"_s, u"00001236"_s, {}},
        {u"12345"_s, u"00123457"_s, {}},
        {u"1234567890"_s, u"0012345678905"_s, {}},
        {u"123456789"_s, u"0001234567895"_s, {}},
        {u"00001236"_s, u"00001236"_s, {}},
        {u"0012345678905"_s, u"0012345678905"_s, {}},
        {u"12A"_s, {}, kNumberNotDigits},
        {u"12A4567"_s, {}, kNumberNotDigits},
        {u"00001235"_s, {}, kNumberWrongLength},
        {u"0012345678900"_s, {}, kNumberWrongLength},
        {u"12345678901234"_s, {}, kNumberWrongLength},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        const EanNumber result = ToEanNumber(c.number);
        // A refused number must come back empty, so a caller cannot store half a result.
        EXPECT_EQ(result.number, c.converted);
        EXPECT_EQ(result.refusal, c.refusal);
    }
}

TEST(GoodsNumberTest, CheckDigitIsTheGs1One)
{
    EXPECT_EQ(EanCheckDigit(u"400638133393"), u'1'); // 4006381333931
    // Weights 3 and 1 alternate, with 3 on the last digit: 27 + 6 + 9 + 8 + 15 + 0 + 21 = 86, and
    // 4 is missing to 90.
    EXPECT_EQ(EanCheckDigit(u"9638507"), u'4');      // 96385074
    EXPECT_TRUE(IsEanNumber(u"4006381333931"));
    EXPECT_FALSE(IsEanNumber(u"4006381333932"));
    EXPECT_FALSE(IsEanNumber(u"9638507"));
}

TEST(LabelSettingsTest, SizesAndGapsMustBeNumbersOfZeroOrMore)
{
    const struct {
        // A pointer to the member lets one table cover several fields; all the others keep their
        // defaults, so the refusal can only come from the typed one.
        QString LabelSettings::*field;
        QString typed;
        QString refusal;
    } cases[] = {
        {&LabelSettings::gapAcross, u"abc"_s, kGapsRefused},
        {&LabelSettings::gapDown, u"-1"_s, kGapsRefused},
        {&LabelSettings::gapDown, u""_s, kGapsRefused},
        {&LabelSettings::labelWidth, u"x"_s, kSizesRefused},
        {&LabelSettings::labelLeft, u"-2"_s, kSizesRefused},
        {&LabelSettings::labelHeight, u"1/2"_s, kSizesRefused},
        {&LabelSettings::labelWidth, u"0"_s, {}},
        {&LabelSettings::gapAcross, u" 2.5 "_s, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        LabelSettings settings;
        settings.*c.field = c.typed;
        EXPECT_EQ(CheckLabelSettings(settings), c.refusal);
    }
}

TEST(LabelSettingsTest, MarginsMustLeaveRoom)
{
    LabelSettings settings;
    settings.margins.left = -5;
    EXPECT_EQ(CheckLabelSettings(settings), kMarginsRefused);
    // 100 and 110 use up all 210 mm of upright A4. Sideways the same margins leave 87 mm, so the
    // check has to look at the paper's direction.
    settings.margins = {100, 3, 110, 10};
    EXPECT_EQ(CheckLabelSettings(settings), kMarginsRefused);
    settings.paper.landscape = true; // 297 across
    EXPECT_EQ(CheckLabelSettings(settings), QString());
}

TEST(LabelSettingsTest, LabelsAcrossUseTheEffectiveWidthAndTheGapsBetween)
{
    // A4 portrait, margins 10 and 10, first label at 5: 185 mm across.
    const struct {
        QString width;
        QString gap;
        bool landscape;
        int perRow;
    } cases[] = {
        {u"37"_s, u"10"_s, false, 4},  {u"0"_s, u"10"_s, false, 4},  {u"60"_s, u"10"_s, false, 2},
        {u"60"_s, u"2.5"_s, false, 3}, {u"300"_s, u"0"_s, false, 1}, {u"60"_s, u"10"_s, true, 4},
    };
    // A count n fits if n widths and n - 1 gaps stay within the room. Four of 37 with gaps of 10
    // take 178 of 185; three of 60 with gaps of 2.5 take exactly 185 and still fit. Sideways there
    // are 272 mm, and four of 60 take 270. A label wider than the page still counts as one, so the
    // result is never zero in these cases.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width.toStdString());
        LabelSettings settings;
        settings.margins = {10, 3, 10, 10};
        settings.labelWidth = c.width;
        settings.gapAcross = c.gap;
        settings.paper.landscape = c.landscape;
        EXPECT_EQ(LabelsPerRow(settings), c.perRow);
    }
    // A size of zero is replaced by 37 by 27, which is why width 0 gave the same four labels as 37
    // above.
    LabelSettings unsized;
    unsized.labelWidth = unsized.labelHeight = u"0"_s;
    EXPECT_EQ(GeometryOf(unsized).width, 37);
    EXPECT_EQ(GeometryOf(unsized).height, 27);
}

TEST(LabelRowsTest, EachLineFillsRowsOfLabelsByItsPieces)
{
    const report::ReportData lines{
        {u"number"_s, u"sl"_s},
        {{u"A"_s, u"7"_s}, {u"B"_s, u"0"_s}, {u"C"_s, u""_s}, {u"D"_s, u"6"_s}, {u"E"_s, u"2.5"_s}}};
    const report::ReportData labels = ExpandLabelRows(lines, 3);
    QStringList numbers;
    for (const QStringList &row : labels.rows)
        numbers << row.first();
    // A's 7 pieces fill three rows and D's 6 exactly two. E's 2.5 rounds up to 3 pieces and one
    // row. B's zero prints nothing, while C's empty quantity still gets one row.
    EXPECT_EQ(numbers, (QStringList{u"A"_s, u"A"_s, u"A"_s, u"C"_s, u"D"_s, u"D"_s, u"E"_s}));
    EXPECT_EQ(labels.columns, lines.columns);
    EXPECT_EQ(PiecesOf(QuantityOf(u"2.1"_s)), 3);
    // Text that is no number counts as zero pieces, unlike an empty quantity.
    EXPECT_EQ(PiecesOf(QuantityOf(u"abc"_s)), 0);
}

TEST(LabelBarcodeTest, EanFollowsTheNumbersLengthAndEachTypeHasItsWidth)
{
    EXPECT_EQ(PrintedBarcode(LabelBarcode::Ean13, 8), LabelBarcode::Ean8);
    EXPECT_EQ(PrintedBarcode(LabelBarcode::Ean8, 13), LabelBarcode::Ean13);
    // Ten digits fit neither kind of EAN, so the chosen type stays, and Code39 is not switched at
    // any length tried here.
    EXPECT_EQ(PrintedBarcode(LabelBarcode::Ean13, 10), LabelBarcode::Ean13);
    EXPECT_EQ(PrintedBarcode(LabelBarcode::Code39, 8), LabelBarcode::Code39);
    EXPECT_EQ(BarcodeWidth(LabelBarcode::Code39), 45);
    EXPECT_EQ(BarcodeWidth(LabelBarcode::Ean8), 23);
    EXPECT_EQ(BarcodeWidth(LabelBarcode::Ean13), 33);
}

// Members are built in the order they are declared: the folder, the database in it, then the store
// on that database. They go in reverse, so the connection closes before its folder is deleted.
class LabelLayoutTest : public testing::Test
{
protected:
    LabelLayoutTest() : health_(db::OpenSettingsDatabase(folder_.path())), store_(*health_, u"测试标签"_s) {}

    PrintRow item(const QString &caption, const QString &field, bool printed)
    {
        PrintRow row;
        row.setname = kLabelItems;
        row.cfname = caption;
        row.efname = row.idstring = field;
        row.ptype = u"名+值"_s;
        row.ifp = printed ? u"true"_s : u"false"_s;
        row.ord = 1;
        store_.append(row);
        return row;
    }

    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> health_;
    PrintLayoutStore store_;
};

TEST_F(LabelLayoutTest, ANewLayoutGetsTheDefaultTitlesPaperAndMargins)
{
    LabelSettings typed;
    typed.bigTitle = {u"商品标签"_s, {u"黑体"_s, 12}};
    typed.paper = {u"A5"_s, 210, 148, true};
    typed.margins = {1, 2, 3, 4};
    // The first save creates the missing rows with defaults and keeps only the title text of what
    // was typed here, so a caller has to go on with the returned settings, not with its own.
    const LabelSettings stored = SaveLabelSettings(store_, typed);
    EXPECT_EQ(stored.bigTitle, (LabelTitle{u"商品标签"_s, {u"隶书"_s, 46}}));
    EXPECT_EQ(stored.smallTitle.font, (report::FontSpec{u"隶书"_s, 42}));
    EXPECT_EQ(stored.paper.name, u"A4"_s);
    EXPECT_FALSE(stored.paper.landscape);
    EXPECT_EQ(stored.margins.top, 3);
    EXPECT_EQ(ReadLabelSettings(store_.rows()), stored);
    // Once the rows exist, what is typed is kept.
    EXPECT_EQ(SaveLabelSettings(store_, typed), typed);
    EXPECT_EQ(ReadLabelSettings(store_.rows()), typed);
}

TEST_F(LabelLayoutTest, SettingsAndChosenItemsRoundTrip)
{
    item(u"全名"_s, u"name"_s, false);
    item(u"价格"_s, u"lsprice"_s, true);
    item(u"产地"_s, u"cd"_s, true);
    // Without this first save, the one under test would replace fonts, paper and margins with the
    // defaults, and the comparison would fail.
    SaveLabelSettings(store_, ReadLabelSettings(store_.rows())); // the title, paper and margins rows made
    LabelSettings typed = ReadLabelSettings(store_.rows());
    // Only printed items are read back, so 全名 is not among them yet.
    EXPECT_EQ(typed.items.size(), 2);
    typed.labelWidth = u"0"_s;
    typed.gapAcross = u"2.5"_s;
    typed.labelFont = {u"黑体"_s, 11};
    typed.noCaptions = true;
    typed.barcode = LabelBarcode::Code39;
    typed.printBarcode = false;
    typed.severalKinds = false;
    typed.underline = false;
    typed.frame = false;
    // 全名 gets a new caption and is now printed, while 产地 is left out: its row stays in the layout,
    // but with ifp false.
    typed.items = {{u"全名(大)"_s, u"name"_s, 1, 30, 2, 3, 4}, {u"价格"_s, u"lsprice"_s, 2, 0, 0, 0, 0}};
    SaveLabelSettings(store_, typed);
    EXPECT_EQ(ReadLabelSettings(store_.rows()), typed);
    EXPECT_EQ(store_.item(kLabelItems, u"产地"_s)->ifp, u"false"_s);

    // A default font and captions left on are stored by having no row, so going back to them must
    // delete the rows saved before.
    typed.labelFont = report::FontSpec();
    typed.noCaptions = false;
    SaveLabelSettings(store_, typed);
    EXPECT_FALSE(store_.setting(u"标签字体"_s));
    EXPECT_FALSE(store_.setting(u"不打印项目名称"_s));
}

} // namespace labels_rules_test
