/*
 * Places the condition controls by passing one cursor through the rows in order. Each row first
 * wraps the cursor if its controls would not fit, then applies its own fixed place, adds its
 * controls and moves the cursor past them. The position of a row therefore depends on all rows
 * before it. The start values are computed separately, from the row alone.
 */
#include "client/query/condition_layout.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFirstLeft = 7;
constexpr int kFirstTop = 12;
constexpr int kLineHeight = 30;
constexpr int kGap = 35;

// The flow's cursor: where the next control goes.
struct Flow {
    int panelWidth;
    int x = kFirstLeft;
    int y = kFirstTop;

    void wrapWhenWider(int needed)
    {
        if (panelWidth < needed) {
            y += kLineHeight;
            x = kFirstLeft;
        }
    }
    // A fixed place of the row, else the cursor; the cursor then follows it.
    void placeAt(const ReadsetRow &row)
    {
        // Zero means "not fixed", separately for each coordinate. Later rows flow on from a fixed
        // place, not from where the cursor was before.
        x = row.lft != 0 ? row.lft : x;
        y = row.tp != 0 ? row.tp : y;
    }
};

void LayOutEdit(Flow &flow, const ReadsetRow &row, qsizetype index, int labelWidth, QList<ConditionControl> &controls)
{
    const bool date = row.xzname.contains(u"日期"_s);
    // The allowance covers what stands beyond label and edit: 25 pixels for gap and date picker,
    // 34 for gaps and selector button, plus a small margin. With x 300, label 40, width 80 and a
    // selector, 457 is needed, so a panel of 400 wraps to x 7, one line down. The wrap precedes
    // placeAt so that a fixed place overrides it.
    flow.wrapWhenWider(row.width + flow.x + labelWidth + (date ? 27 : 37));
    flow.placeAt(row);
    controls << ConditionControl{ConditionControlKind::Label, index, flow.x, flow.y, 0, 0, 0};
    // Edits and buttons sit 4 pixels above the label's top. From x 7 with label 60 and width 100,
    // the edit starts at 70 and a date picker at 170; the next row starts at 227.
    const int editLeft = flow.x + labelWidth + 3;
    controls << ConditionControl{ConditionControlKind::Edit, index, editLeft, flow.y - 4, row.width, 0, row.ord};
    if (date) {
        const int pickerLeft = flow.x + labelWidth + row.width + 3;
        controls << ConditionControl{ConditionControlKind::DatePicker,
                                     index,
                                     pickerLeft,
                                     flow.y - 4,
                                     kDatePickerWidth,
                                     kDatePickerHeight,
                                     row.ord};
        flow.x = pickerLeft + kDatePickerWidth + kGap;
        return;
    }
    flow.x += labelWidth + row.width + 3;
    if (!row.xzname.isEmpty()) {
        const int buttonLeft = flow.x + 1;
        controls << ConditionControl{ConditionControlKind::SelectorButton,
                                     index,
                                     buttonLeft,
                                     flow.y - 4,
                                     kSelectorButtonWidth,
                                     kSelectorButtonHeight,
                                     row.ord};
        flow.x = buttonLeft + kSelectorButtonWidth;
    }
    flow.x += kGap;
}

void LayOutBox(Flow &flow, const ReadsetRow &row, qsizetype index, ConditionControlKind kind,
               QList<ConditionControl> &controls)
{
    // A box's `width` includes its caption, so no label is measured or added.
    flow.wrapWhenWider(flow.x + row.width + 2);
    flow.placeAt(row);
    controls << ConditionControl{kind, index, flow.x, flow.y, row.width, 0, row.ord};
    flow.x += row.width + kGap;
}

} // namespace

QList<ConditionControl> LayOutConditions(const QList<ReadsetRow> &rows, int panelWidth,
                                         const std::function<int(const QString &)> &labelWidth)
{
    QList<ConditionControl> controls;
    Flow flow{panelWidth};
    // The index also counts rows that get no control, so a control's `row` stays valid in `rows`.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ReadsetRow &row = rows[i];
        if (row.wobject == u"edit"_s)
            LayOutEdit(flow, row, i, labelWidth(row.cfname), controls);
        else if (row.wobject == u"checkbox"_s)
            LayOutBox(flow, row, i, ConditionControlKind::CheckBox, controls);
        else if (row.wobject == u"radiobutton"_s)
            LayOutBox(flow, row, i, ConditionControlKind::RadioButton, controls);
    }
    return controls;
}

QString ConditionStartText(const ReadsetRow &row, const QString &workDate)
{
    if (row.def == u"上一次的值"_s)
        return row.content;
    if (row.def == u"当前日期"_s)
        return workDate;
    return row.def;
}

bool ConditionStartsChecked(const ReadsetRow &row)
{
    // For boxes the last state is kept in `etname`, not in `content`, which edits use. Any other
    // default starts unchecked.
    return row.def == u"上一次的值"_s && row.etname == u"true"_s;
}

} // namespace kalvo::client
