// Where the record editor's fields stand: line breaks by each kind's margin,
// fixed positions, chooser buttons, date pickers, memos and pictures with
// their buttons, the cost box, and the window's size within the screen.

#include "client/masterdata/record_flow.h"

#include <gtest/gtest.h>

namespace record_flow_test {

using namespace kalvo::client;
using namespace Qt::StringLiterals;

// Lays out LayoutRow values through RecordFlow and compares the resulting rectangles with
// hand-worked coordinates. The flow keeps a cursor between calls, so each place or placeCostBox
// starts where the last one stopped and the order of calls is part of what is tested. This helper
// fills in only what the tests share; they set lft, tp, height, xzname and beg on the row
// themselves before placing it. The window's size and the first focus are plain functions that
// need no flow.
LayoutRow Row(const QString &wkind, const QString &wobject, int width)
{
    LayoutRow row;
    row.efname = u"name"_s;
    row.wkind = wkind;
    row.wobject = wobject;
    row.width = width;
    return row;
}

// The caller hands the label's size to place, so a fixed one turns every expected coordinate into
// plain arithmetic.
constexpr QSize kLabel{40, 14};

// Kind and object are judged together: dbedit builds a control whether typed or chosen, edit only
// when chosen and dbmemo only when typed.
TEST(RecordFlowTest, OnlyTheKnownKindsBuildControls)
{
    for (const QString &typed : {u"dbedit"_s, u"dbmemo"_s, u"dbimage"_s, u"dbcombobox"_s})
        EXPECT_TRUE(BuildsControl(Row(u"手填"_s, typed, 80))) << typed.toStdString();
    EXPECT_TRUE(BuildsControl(Row(u"选择"_s, u"dbedit"_s, 80)));
    EXPECT_TRUE(BuildsControl(Row(u"选择"_s, u"edit"_s, 80)));
    EXPECT_FALSE(BuildsControl(Row(u"手填"_s, u"edit"_s, 80)));
    EXPECT_FALSE(BuildsControl(Row(u"选择"_s, u"dbmemo"_s, 80)));
    EXPECT_FALSE(BuildsControl(Row(u"其它"_s, u"dbedit"_s, 80)));
    // This row would build a control, so the cleared field name alone causes the refusal.
    LayoutRow listColumn = Row(u"手填"_s, u"dbedit"_s, 80);
    listColumn.efname.clear();
    EXPECT_FALSE(BuildsControl(listColumn)) << "a typed row of no field";
}

TEST(RecordFlowTest, EachKindBreaksTheLineByItsOwnMargin)
{
    // 7 + 40 + 100 + margin against a panel of 177 + margin: a typed edit
    // needs 30 behind it, a chosen field 40, a picture 100.
    const struct {
        QString wkind, wobject;
        int margin;
    } cases[] = {{u"手填"_s, u"dbedit"_s, 30},   {u"手填"_s, u"dbcombobox"_s, 30}, {u"手填"_s, u"dbmemo"_s, 30},
                 {u"手填"_s, u"dbimage"_s, 100}, {u"选择"_s, u"dbedit"_s, 40},     {u"选择"_s, u"edit"_s, 40}};
    for (const auto &c : cases) {
        const LayoutRow row = Row(c.wkind, c.wobject, 100);
        // The limit is inclusive. With margin 30 a panel of 177 still holds the row, while 176
        // sends it to the next line, 30 lower at 42.
        RecordFlow fits(147 + c.margin);
        EXPECT_EQ(fits.place(row, kLabel, 21).label.topLeft(), QPoint(7, 12)) << c.wobject.toStdString();
        RecordFlow breaks(146 + c.margin);
        EXPECT_EQ(breaks.place(row, kLabel, 21).label.topLeft(), QPoint(7, 42)) << c.wobject.toStdString();
    }
}

TEST(RecordFlowTest, ATypedEditIsFollowedAfterAGapOf35)
{
    RecordFlow flow(760);
    const RecordPlacement first = flow.place(Row(u"手填"_s, u"dbedit"_s, 100), kLabel, 21);
    EXPECT_EQ(first.label, QRect(7, 12, 40, 14));
    // The edit stands 3 right of the label's end, 7 + 40 + 3 = 50, and 4 above the label's top.
    EXPECT_EQ(first.control, QRect(50, 8, 100, 21));
    EXPECT_FALSE(first.button || first.picker || first.loadPicture);
    // 50 + 100 + 35 = 185; the top stays that of the line.
    EXPECT_EQ(flow.cursor(), QPoint(185, 12));
    EXPECT_EQ(flow.panelHeight(), 37) << "no more rows: 12 + 25";
}

TEST(RecordFlowTest, AFixedLeftFarLeftOfTheCursorMovesDownAndKeepsItsLeft)
{
    RecordFlow flow(760);
    flow.place(Row(u"手填"_s, u"dbedit"_s, 100), kLabel, 21); // cursor at 185
    LayoutRow fixed = Row(u"手填"_s, u"dbedit"_s, 60);
    fixed.lft = 149; // 36 left of the cursor
    EXPECT_EQ(flow.place(fixed, kLabel, 21).label.topLeft(), QPoint(149, 42));
    // A second flow is needed, as the first has already left the line on which the cursor stood at
    // 185.
    RecordFlow same(760);
    same.place(Row(u"手填"_s, u"dbedit"_s, 100), kLabel, 21);
    fixed.lft = 150; // 35 left: same line
    EXPECT_EQ(same.place(fixed, kLabel, 21).label.topLeft(), QPoint(150, 12));
    LayoutRow top = Row(u"手填"_s, u"dbedit"_s, 60);
    // A fixed top alone leaves the left at the start of the line; the edit keeps its 4 above the
    // label, 100 - 4 = 96.
    top.tp = 100;
    RecordFlow fixedTop(760);
    const RecordPlacement placed = fixedTop.place(top, kLabel, 21);
    EXPECT_EQ(placed.label.topLeft(), QPoint(7, 100));
    EXPECT_EQ(placed.control.top(), 96);
}

TEST(RecordFlowTest, ChosenFieldsGetAButtonOrADatePicker)
{
    RecordFlow flow(2000);
    const RecordPlacement chosen = flow.place(Row(u"选择"_s, u"edit"_s, 100), kLabel, 21);
    // The button starts 1 behind the edit, 50 + 100 + 1 = 151, and ends at 181, from where the gap
    // of 35 is counted.
    EXPECT_EQ(chosen.button, QRect(151, 8, 30, 20));
    EXPECT_FALSE(chosen.picker);
    EXPECT_EQ(flow.cursor().x(), 181 + 35);

    // This row goes on from the cursor at 216 on the same line, which the wide panel leaves room
    // for.
    LayoutRow date = Row(u"选择"_s, u"dbedit"_s, 80);
    date.xzname = u"日期选择"_s;
    const RecordPlacement picked = flow.place(date, kLabel, 21);
    EXPECT_FALSE(picked.button);
    EXPECT_EQ(picked.picker, QRect(216 + 43 + 80, 8, 22, 20)) << "right at the edit's edge";
    EXPECT_EQ(flow.cursor().x(), 339 + 22 + 35);
}

TEST(RecordFlowTest, MemosAndPicturesTakeTheirHeightAndPushTheCursorDown)
{
    RecordFlow memos(2000);
    const RecordPlacement memo = memos.place(Row(u"手填"_s, u"dbmemo"_s, 200), kLabel, 21);
    EXPECT_EQ(memo.control.height(), 70) << "height 0 is 70";
    // The cursor drops by the memo's height less 20: 70 gives 50 here, and the set height of 40
    // below gives 20.
    EXPECT_EQ(memos.cursor(), QPoint(250 + 35, 12 + 50));

    RecordFlow pictures(2000);
    const RecordPlacement picture = pictures.place(Row(u"手填"_s, u"dbimage"_s, 100), kLabel, 21);
    EXPECT_EQ(picture.control, QRect(50, 8, 100, 120)) << "height 0 is 120";
    EXPECT_EQ(picture.loadPicture, QRect(155, 112 - 26, 67, 20));
    // The delete button ends at 108 + 20 = 128, level with the picture's bottom at 8 + 120.
    EXPECT_EQ(picture.deletePicture, QRect(155, 112 - 4, 67, 20));
    EXPECT_EQ(pictures.cursor(), QPoint(222 + 35, 112));

    LayoutRow tall = Row(u"手填"_s, u"dbmemo"_s, 200);
    tall.height = 40;
    RecordFlow set(2000);
    EXPECT_EQ(set.place(tall, kLabel, 21).control.height(), 40);
    EXPECT_EQ(set.cursor().y(), 32);
}

TEST(RecordFlowTest, TheCostBoxFollowsTheFieldsOrStartsALine)
{
    RecordFlow flow(400);
    flow.place(Row(u"手填"_s, u"dbedit"_s, 100), kLabel, 21); // cursor at 185
    const auto [label, box] = flow.placeCostBox(QSize(56, 14), 21);
    EXPECT_EQ(label.topLeft(), QPoint(185, 12)) << "185 + 56 + 158 = 399 fits";
    // The box keeps the same gap of 3 behind its label: 185 + 56 + 3 = 244.
    EXPECT_EQ(box, QRect(244, 8, 80, 21));
    // One less than the 399 needed, so label and box start a new line together.
    RecordFlow narrow(398);
    narrow.place(Row(u"手填"_s, u"dbedit"_s, 100), kLabel, 21);
    EXPECT_EQ(narrow.placeCostBox(QSize(56, 14), 21).first.topLeft(), QPoint(7, 42));
}

TEST(RecordFlowTest, TheWindowTakesThePanelsHeightWithinTheScreen)
{
    EXPECT_EQ(RecordWindowWidth(1024), 780);
    EXPECT_EQ(RecordWindowWidth(800), 780);
    // On a narrow screen the width is 10 less than the screen instead of 780.
    EXPECT_EQ(RecordWindowWidth(640), 630);

    const RecordWindowSize fits = SizeRecordWindow(5, 37, 768);
    EXPECT_EQ(fits.panelHeight, 37);
    EXPECT_EQ(fits.buttonTop, 5 + 37 + 7);
    EXPECT_EQ(fits.windowHeight, 49 + 22 + 30);
    EXPECT_EQ(fits.contentHeight, 37);

    // 900 does not fit a screen of 600, so the window stops 30 short of it and the places are
    // worked out upwards: the buttons at 518, then the panel with 506 left for it.
    const RecordWindowSize scrolls = SizeRecordWindow(5, 900, 600);
    EXPECT_EQ(scrolls.windowHeight, 570);
    EXPECT_EQ(scrolls.buttonTop, 570 - 22 - 30);
    EXPECT_EQ(scrolls.panelHeight, 518 - 5 - 7);
    EXPECT_EQ(scrolls.contentHeight, 907) << "7 more to scroll over";
}

TEST(RecordFlowTest, TheFirstFocusIsTheFirstRowMarkedBeg)
{
    QList<LayoutRow> rows(3);
    for (int k = 0; k < 3; ++k)
        rows[k].ord = k + 1;
    EXPECT_EQ(FirstFocusOrd(rows), -1);
    // Indexes 1 and 2 are marked, and the answer is the ord of the earlier one, 2, not its index.
    // Without a mark it is -1.
    rows[2].beg = rows[1].beg = true;
    EXPECT_EQ(FirstFocusOrd(rows), 2);
}

} // namespace record_flow_test
