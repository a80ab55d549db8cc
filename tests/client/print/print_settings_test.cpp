// Loading a layout into the dialog's settings and the item picking rules.

#include "client/print/print_settings.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace print_settings_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Caption and key are the same text, so a row made with a caption can be picked as an item, while
// one without has an empty key.
PrintRow PrintSettingRow(const QString &setname, const QString &cfname = {})
{
    PrintRow row;
    row.setname = setname;
    row.cfname = cfname;
    row.idstring = cfname;
    return row;
}

PrintRow Picked(const QString &group, const QString &caption, int ord, bool printed = true)
{
    PrintRow row = PrintSettingRow(group, caption);
    row.ord = ord;
    row.ifp = printed ? u"true"_s : u"false"_s;
    // Ties the width to the stored order, so a test can tell which row an item came from after its
    // renumbering.
    row.width = ord * 10;
    return row;
}

QStringList Orders(const QList<PickedItem> &items)
{
    QStringList orders;
    // Joins number and caption, as in "2 单号", so one comparison covers numbering, order and
    // selection.
    for (const PickedItem &item : items)
        orders << u"%1 %2"_s.arg(item.ord).arg(item.cfname);
    return orders;
}

TEST(PrintSettingsTest, SelectedItemsLoadNumberedFromOneInTheirOrderAndUnselectedOnesStayOut)
{
    // The stored orders 3, 7 and 9 load as 1, 2 and 3, and the unprinted row with 5 leaves no gap.
    // The table group counts separately, so its order 4 becomes 1.
    const PrintSettings settings = LoadPrintSettings(
        {Picked(kGroupTop, u"日期"_s, 3), Picked(kGroupTop, u"备注"_s, 5, false), Picked(kGroupTop, u"单号"_s, 7),
         Picked(kGroupTop, u"客户"_s, 9), Picked(u"表格"_s, u"行号"_s, 4)});
    EXPECT_EQ(Orders(settings.picked.value(kGroupTop)), (QStringList{u"1 日期"_s, u"2 单号"_s, u"3 客户"_s}));
    // Width 30 belongs to stored order 3: loading renumbers the item but keeps its size.
    EXPECT_EQ(settings.picked.value(kGroupTop).first().width, 30);
    EXPECT_EQ(Orders(settings.picked.value(kGroupTable)), QStringList{u"1 行号"_s});
}

TEST(PrintSettingsTest, PickingAfterUnpickingTheSecondOfThreeNumbersOneTwoThree)
{
    QList<PickedItem> items;
    for (const QString &caption : {u"甲"_s, u"乙"_s, u"丙"_s})
        Pick(items, PrintSettingRow(kGroupTop, caption));
    // Unpicking closes the gap at once: 丙 moves from 3 to 2, and the next pick gets 3 rather than
    // 4.
    Unpick(items, u"乙"_s);
    EXPECT_EQ(Orders(items), (QStringList{u"1 甲"_s, u"2 丙"_s}));
    Pick(items, PrintSettingRow(kGroupTop, u"丁"_s));
    EXPECT_EQ(Orders(items), (QStringList{u"1 甲"_s, u"2 丙"_s, u"3 丁"_s}));
}

// The first two fields are stored in the paper row; the others are what the loaded settings must
// show.
struct PaperCase {
    QString pagesize;
    QString way;
    QString shown;
    int length;
    int width;
    QString orientation;
};

TEST(PrintSettingsTest, PaperRowsShowTheListsSizesOrTheirOwn)
{
    // Each row stores 100 by 80. A5 and B4 ignore that and take the list's size, and B4 in 横向
    // keeps 354 as its length, so orientation does not swap the sides. 自定义 and the printer's
    // current paper use the stored numbers. An unknown paper name loads as empty with zero sizes,
    // an unknown direction as empty.
    const QList<PaperCase> cases = {
        {u"A5"_s, u"纵向"_s, u"A5"_s, 210, 148, u"纵向"_s},
        {u"B4"_s, u"横向"_s, u"B4"_s, 354, 250, u"横向"_s},
        {u"自定义"_s, u"纵向"_s, u"自定义"_s, 100, 80, u"纵向"_s},
        {u"打印机当前所设定的纸张大小"_s, u"纵向"_s, u"打印机当前所设定的纸张大小"_s, 100, 80, u"纵向"_s},
        {u"Letter"_s, u"斜向"_s, QString(), 0, 0, QString()},
    };
    for (const PaperCase &c : cases) {
        PrintRow paper = PrintSettingRow(kPaperRow);
        paper.pagesize = c.pagesize;
        paper.way = c.way;
        paper.height = 100;
        paper.width = 80;
        const PrintSettings settings = LoadPrintSettings({paper});
        EXPECT_EQ(settings.paper, c.shown) << qPrintable(c.pagesize);
        EXPECT_EQ(settings.paperLength, c.length) << qPrintable(c.pagesize);
        EXPECT_EQ(settings.paperWidth, c.width) << qPrintable(c.pagesize);
        EXPECT_EQ(settings.orientation, c.orientation) << qPrintable(c.pagesize);
    }
}

TEST(PrintSettingsTest, SettingsRowsFillTheirValuesAndEmptyFontsReadAsTheirDefaults)
{
    // Only the style is set, so name and size fall back to 宋体 at 20 while the bold flag still
    // comes from the row.
    PrintRow title = PrintSettingRow(kMainTitle, u"进货单"_s);
    title.fontstyle = u"fsBold"_s;
    PrintRow subtitle = PrintSettingRow(kSubtitle);
    subtitle.fontname = u"隶书"_s;
    subtitle.fontsize = 30;
    PrintRow margins = PrintSettingRow(kMarginsRow);
    // Four different values show which column feeds which margin: top 5, bottom 6, left 7, right
    // 8.
    margins.tp = 5;
    margins.height = 6;
    margins.lft = 7;
    margins.width = 8;
    PrintRow fixedRows = PrintSettingRow(kFixedRows);
    // The row count is set but `efname` is not, so 12 rows per page load while the switch itself
    // reads as off.
    fixedRows.height = 12;
    PrintRow noFrames = PrintSettingRow(u"不打印表格线"_s);
    noFrames.efname = u"true"_s;
    PrintRow titleLeft = PrintSettingRow(u"大标题左间距"_s);
    // This left spacing is read from `tp`, the table's from `lft`, matching the columns the save
    // writes.
    titleLeft.tp = 30;
    PrintRow tableLeft = PrintSettingRow(u"表格左间距"_s);
    tableLeft.lft = 15;
    // A font row without name or size reads as 宋体 at 9, a smaller default than the main title's
    // 20.
    const PrintRow tableFont = PrintSettingRow(u"表格字体"_s);

    const PrintSettings settings =
        LoadPrintSettings({title, subtitle, margins, fixedRows, noFrames, titleLeft, tableLeft, tableFont});
    EXPECT_EQ(settings.title, u"进货单"_s);
    EXPECT_EQ(settings.titleFont, (report::FontSpec{u"宋体"_s, 20, true, false}));
    EXPECT_EQ(settings.subtitleFont, (report::FontSpec{u"隶书"_s, 30}));
    EXPECT_EQ(settings.margins, (PageMargins{5, 6, 7, 8}));
    EXPECT_EQ(settings.rowsPerPage, 12);
    EXPECT_FALSE(settings.on(kFixedRows));
    EXPECT_TRUE(settings.on(u"不打印表格线"_s));
    EXPECT_EQ(settings.spacing(u"大标题左间距"_s), 30);
    EXPECT_EQ(settings.spacing(u"表格左间距"_s), 15);
    EXPECT_EQ(settings.font(u"表格字体"_s), (report::FontSpec{u"宋体"_s, 9}));
}

} // namespace print_settings_test
