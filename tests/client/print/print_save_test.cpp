// Saving the dialog into its layout: the rows a new layout gets, the rows
// that switches, spacings and fonts leave or remove, and the item rows.

#include "client/print/print_save.h"
#include "tests/client/print/print_fixture.h"

namespace print_save_test {

using namespace kalvo;
using namespace kalvo::client;
using namespace Qt::StringLiterals;

class PrintSaveTest : public test::PrintFixture
{
protected:
    // A missing row fails the test by name, then a default row is returned so that the remaining
    // checks still run.
    PrintRow setting(const QString &setname) const
    {
        const auto row = store_.setting(setname);
        EXPECT_TRUE(row) << qPrintable(setname);
        return row.value_or(PrintRow());
    }
    // Unlike setting(), this reports nothing when the row is missing; the caller just compares
    // against a default row.
    PrintRow item(const QString &group, const QString &caption) const
    {
        return store_.item(group, caption).value_or(PrintRow());
    }
};

TEST_F(PrintSaveTest, ANewLayoutGetsItsPageRowsAndTheDialogShowsThem)
{
    PrintSettings settings = LoadPrintSettings({});
    settings.title = u"进货单"_s;
    // `settings` is checked after the save without loading again, so the save has to leave the
    // dialog's fonts, paper and margins equal to the rows it wrote.
    SaveLayout(store_, settings);

    EXPECT_EQ(setting(kMainTitle).cfname, u"进货单"_s);
    EXPECT_EQ(setting(kMainTitle).fontname, u"隶书"_s);
    EXPECT_EQ(setting(kMainTitle).fontsize, 46);
    EXPECT_EQ(setting(kSubtitle).fontsize, 42);
    const PrintRow paper = setting(kPaperRow);
    EXPECT_EQ(QStringList({paper.pagesize, paper.way}), (QStringList{u"A4"_s, u"纵向"_s}));
    EXPECT_EQ(QList<double>({paper.height, paper.width}), (QList<double>{297, 210}));
    const PrintRow margins = setting(kMarginsRow);
    // In the margins row `lft` and `tp` hold left and top, while `width` holds the right margin
    // and `height` the bottom one.
    EXPECT_EQ(QList<double>({margins.lft, margins.tp, margins.width, margins.height}), (QList<double>{10, 3, 10, 10}));

    EXPECT_EQ(settings.titleFont, (report::FontSpec{u"隶书"_s, 46}));
    EXPECT_EQ(settings.subtitleFont, (report::FontSpec{u"隶书"_s, 42}));
    EXPECT_EQ(settings.paper, u"A4"_s);
    EXPECT_EQ(settings.paperLength, 297);
    EXPECT_EQ(settings.paperWidth, 210);
    EXPECT_EQ(settings.margins, (PageMargins{.top = 3, .bottom = 10, .left = 10, .right = 10}));
    // Main title, subtitle, paper and margins; unset switches, spacings and fonts add no rows.
    EXPECT_EQ(layout().size(), 4);
}

TEST_F(PrintSaveTest, SwitchesOffSpacingsBelowOneAndTheDefaultFontLeaveNoRow)
{
    PrintSettings settings = LoadPrintSettings({});
    // The first save creates a row for each switch, spacing and font, so that the second save has
    // something to remove.
    settings.switchesOn = {kFixedRows, u"不打印表头"_s};
    settings.rowsPerPage = 12;
    settings.spacings = {{u"大标题左间距"_s, 30}, {u"表格左间距"_s, 15}, {u"表格行高"_s, 8}};
    settings.fonts[u"表尾字体"_s] = {u"黑体"_s, 11};
    SaveLayout(store_, settings);
    EXPECT_EQ(setting(kFixedRows).efname, u"true"_s);
    EXPECT_EQ(setting(kFixedRows).height, 12);
    EXPECT_EQ(setting(u"不打印表头"_s).efname, u"true"_s);
    // The column that holds a spacing depends on its name: `tp` for the main title's left spacing,
    // `lft` for the table's left spacing, `height` for the row height.
    EXPECT_EQ(setting(u"大标题左间距"_s).tp, 30);
    EXPECT_EQ(setting(u"表格左间距"_s).lft, 15);
    EXPECT_EQ(setting(u"表格行高"_s).height, 8);
    EXPECT_EQ(setting(u"表尾字体"_s).fontname, u"黑体"_s);
    EXPECT_EQ(LoadPrintSettings(layout()).spacings.value(u"大标题左间距"_s), 30);

    settings.switchesOn.clear();
    // Three ways for a spacing to lose its row: zero, a negative value, and the row height being
    // absent from the map. The font goes because it is set to the default, 宋体 at 9.
    settings.spacings = {{u"大标题左间距"_s, 0}, {u"表格左间距"_s, -5}};
    settings.fonts[u"表尾字体"_s] = {u"宋体"_s, 9};
    SaveLayout(store_, settings);
    for (const QString &gone :
         {kFixedRows, u"不打印表头"_s, u"大标题左间距"_s, u"表格左间距"_s, u"表格行高"_s, u"表尾字体"_s})
        EXPECT_FALSE(store_.setting(gone)) << qPrintable(gone);
}

TEST_F(PrintSaveTest, APrintStoresAWidthBelowOneAsTwentyFiveAndAnExportKeepsIt)
{
    addItem(kGroupTable, u"品名"_s, 1, 40);
    PrintSettings settings = LoadPrintSettings(layout());
    // Zero differs from the stored 40 as well as from the replacement 25, so each check below
    // shows what its own save wrote.
    settings.picked[kGroupTable][0].width = 0;

    // The narrower save has to come first: it keeps the zero, which the full save then stores as
    // 25.
    SaveTitlesAndItems(store_, settings);
    EXPECT_EQ(item(kGroupTable, u"品名"_s).width, 0);
    SaveLayout(store_, settings);
    EXPECT_EQ(item(kGroupTable, u"品名"_s).width, 25);
}

TEST_F(PrintSaveTest, ItemsTakeThePickedOrderAndSizesAndItemsWithoutAKeyAreLeftAlone)
{
    addItem(kGroupTop, u"日期"_s, 1);
    addItem(kGroupTop, u"单号"_s, 2);
    // Built by hand because addItem() would fill `idstring`. Without that key the save must leave
    // the row's flag, order 7 and width 33 as they are.
    PrintRow seeded;
    seeded.setname = kGroupTop;
    seeded.cfname = u"客户"_s;
    seeded.ifp = u"true"_s;
    seeded.ord = 7;
    seeded.width = 33;
    store_.append(seeded);

    PrintSettings settings = LoadPrintSettings(layout());
    QList<PickedItem> &top = settings.picked[kGroupTop];
    // Unpicks the date, which moves the item with order 2 to index 0, where it is given order 1
    // and new sizes.
    top.removeIf([](const PickedItem &item) { return item.cfname == u"日期"_s; });
    top[0] = {.ord = 1, .cfname = u"单号"_s, .idstring = u"单号"_s, .width = 50, .lft = 4, .tp = 5, .height = 6};
    SaveLayout(store_, settings);

    // An unpicked item keeps its row and is only marked as not printed.
    EXPECT_EQ(item(kGroupTop, u"日期"_s).ifp, u"false"_s);
    const PrintRow number = item(kGroupTop, u"单号"_s);
    EXPECT_EQ(number.ifp, u"true"_s);
    EXPECT_EQ(QList<double>({double(number.ord), number.width, number.lft, number.tp, number.height}),
              (QList<double>{1, 50, 4, 5, 6}));
    const PrintRow customer = item(kGroupTop, u"客户"_s);
    EXPECT_EQ(customer.ifp, u"true"_s);
    EXPECT_EQ(customer.ord, 7);
    EXPECT_EQ(customer.width, 33);
}

TEST_F(PrintSaveTest, TheMainTitleStoresBoldOrItalicAloneAndKeepsItsStyleForBoth)
{
    struct Case {
        QString stored;
        bool bold, italic;
        QString expected;
    };
    // Stored style, bold, italic, expected style. One flag alone replaces what was stored, neither
    // clears it, and both together leave it: "fsItalic" with both set stays "fsItalic".
    const QList<Case> cases = {{{}, true, false, u"fsBold"_s},
                               {u"fsBold"_s, false, true, u"fsItalic"_s},
                               {u"fsItalic"_s, true, true, u"fsItalic"_s},
                               {u"fsBold"_s, false, false, {}}};
    for (const Case &c : cases) {
        // Removes the row of the previous round, so that each case starts from its own stored
        // style.
        store_.removeSetting(kMainTitle);
        PrintRow title;
        title.setname = kMainTitle;
        title.fontstyle = c.stored;
        addSetting(title);
        PrintSettings settings = LoadPrintSettings(layout());
        // Overwrites the flags that came from the stored style, so the save sees the case's
        // combination.
        settings.titleFont.bold = c.bold;
        settings.titleFont.italic = c.italic;
        SaveLayout(store_, settings);
        EXPECT_EQ(setting(kMainTitle).fontstyle, c.expected) << qPrintable(c.stored) << c.bold << c.italic;
    }
}

TEST_F(PrintSaveTest, TheTitleAndItemsSaveLeavesPageAndSwitchesAlone)
{
    PrintSettings settings = LoadPrintSettings({});
    settings.title = u"批发订单"_s;
    // A switch is turned on so that its missing row below shows that this save skipped it, not
    // that there was nothing to write.
    settings.switchesOn = {u"不打印表头"_s};
    SaveTitlesAndItems(store_, settings);
    EXPECT_EQ(setting(kMainTitle).cfname, u"批发订单"_s);
    EXPECT_FALSE(store_.setting(kPaperRow));
    EXPECT_FALSE(store_.setting(u"不打印表头"_s));
}

} // namespace print_save_test
