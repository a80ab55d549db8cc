// Where the header fields stand: the two passes, wrapping, fixed positions
// and which chosen fields get a choose button or a date picker.

#include "client/documents/header_flow.h"

#include <gtest/gtest.h>

namespace header_flow_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

LayoutRow HeaderRow(const QString &wkind, const QString &wobject, int width, const QString &site = u"上"_s)
{
    LayoutRow row;
    row.wkind = wkind;
    row.wobject = wobject;
    row.width = width;
    row.site = site;
    return row;
}

// A fixed label size keeps the expected positions independent of the fonts on the machine.
constexpr QSize kHeaderLabel{40, 14};

// The flag of InPass is true for the pass below. A control needs both a known wkind and a fitting
// wobject: a hand-filled row makes none with "edit", and an unknown wkind makes none even with
// "dbedit".
TEST(HeaderFlowTest, ARowMarkedNeitherAboveNorBelowIsLaidOutInBothPasses)
{
    const LayoutRow both = HeaderRow(u"手填"_s, u"dbedit"_s, 80, QString());
    EXPECT_TRUE(InPass(both, false));
    EXPECT_TRUE(InPass(both, true));
    EXPECT_FALSE(InPass(HeaderRow(u"手填"_s, u"dbedit"_s, 80, u"下"_s), false));
    EXPECT_FALSE(InPass(HeaderRow(u"手填"_s, u"dbedit"_s, 80, u"上"_s), true));
    EXPECT_FALSE(MakesControl(HeaderRow(u"手填"_s, u"edit"_s, 80)));
    EXPECT_FALSE(MakesControl(HeaderRow(u"其它"_s, u"dbedit"_s, 80)));
}

// The label starts at 7, and the control follows its 40 pixels after a gap of 3, at 50, and 4
// pixels higher. The cursor ends 35 past the control, at 185. The second field would need 40 + 185
// + 100 + 27 = 352, more than 300, so it goes back to 7 and one line of 30 down, from 12 to 42.
TEST(HeaderFlowTest, FieldsFlowAndWrapAtTheScrollBoxWidth)
{
    HeaderFlow flow(300);
    const FieldPlacement first = flow.place(HeaderRow(u"手填"_s, u"dbedit"_s, 100), kHeaderLabel, 21, false);
    EXPECT_EQ(first.label.topLeft(), QPoint(7, 12));
    EXPECT_EQ(first.control, QRect(7 + 40 + 3, 8, 100, 21));
    EXPECT_EQ(flow.cursor(), QPoint(50 + 100 + 35, 12));
    const FieldPlacement second = flow.place(HeaderRow(u"手填"_s, u"dbedit"_s, 100), kHeaderLabel, 21, false);
    EXPECT_EQ(second.label.topLeft(), QPoint(7, 42)) << "40 + 185 + 100 + 27 passes 300";
}

// The label takes its x from lft in both cases; the distance to the cursor decides only the line.
// More than 35 to the left wraps.
TEST(HeaderFlowTest, AFixedLeftFarLeftOfTheCursorStartsANewLine)
{
    HeaderFlow flow(800);
    flow.setCursor({100, 12});
    LayoutRow fixed = HeaderRow(u"手填"_s, u"dbedit"_s, 60);
    fixed.lft = 64; // 36 left of the cursor
    EXPECT_EQ(flow.place(fixed, kHeaderLabel, 21, false).label.topLeft(), QPoint(64, 42));
    // Set again because place moves the cursor.
    flow.setCursor({100, 12});
    fixed.lft = 65; // 35 left: same line
    EXPECT_EQ(flow.place(fixed, kHeaderLabel, 21, false).label.topLeft(), QPoint(65, 12));
}

// A date chooser gets a picker in place of a button, and a category chooser has its button in both
// passes. A read-only "edit" has one only below, while a plain "dbedit" with no chooser named has
// none there.
TEST(HeaderFlowTest, ChooseButtonsAndDatePickersFollowTheirRules)
{
    struct Case {
        LayoutRow row;
        bool below;
        bool button;
        bool picker;
    };
    LayoutRow date = HeaderRow(u"选择"_s, u"dbedit"_s, 80);
    date.xzname = u"日期选择"_s;
    LayoutRow category = HeaderRow(u"选择"_s, u"dbedit"_s, 80);
    category.xzname = u"商品类别选择"_s;
    LayoutRow readonlyEdit = HeaderRow(u"选择"_s, u"edit"_s, 80);
    readonlyEdit.readonly = true;
    const Case cases[] = {
        {date, false, false, true},          {category, false, true, false},
        {category, true, true, false},       {HeaderRow(u"选择"_s, u"dbedit"_s, 80), true, false, false},
        {readonlyEdit, false, false, false}, {readonlyEdit, true, true, false},
    };
    for (const Case &c : cases) {
        // A new, wide flow for each case keeps wrapping and the previous field's cursor out of the
        // result.
        HeaderFlow flow(2000);
        const FieldPlacement placement = flow.place(c.row, kHeaderLabel, 21, c.below);
        EXPECT_EQ(placement.button.has_value(), c.button) << c.row.xzname.toStdString() << c.below;
        EXPECT_EQ(placement.picker.has_value(), c.picker) << c.row.xzname.toStdString() << c.below;
    }
}

} // namespace header_flow_test
