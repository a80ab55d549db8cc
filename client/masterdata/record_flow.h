#pragma once
// Where the record editor's fields stand, in the flow of
// client/shell/field_flow.h over the field panel's width; the room a field
// needs behind its label is its control and the kind's margin. Memos (70
// high unless set) and pictures (120) push the cursor down by their height
// less 20. The window then takes the panel's height, within the screen's.

#include "client/shell/field_flow.h"
#include "client/shell/layout_row.h"

#include <QList>
#include <QRect>
#include <optional>

namespace kalvo::client {

inline constexpr QSize kChooserButtonSize{30, 20};
inline constexpr QSize kRecordDatePickerSize{22, 20};
inline constexpr QSize kPictureButtonSize{67, 20};
inline constexpr QSize kBarButtonSize{79, 22};
inline constexpr int kCostBoxWidth = 80;

struct RecordPlacement {
    QRect label;
    QRect control;
    std::optional<QRect> button;        // the chooser button
    std::optional<QRect> picker;        // the date picker of "日期选择"
    std::optional<QRect> loadPicture;   // "装入图片"
    std::optional<QRect> deletePicture; // "删除图片"
};

// Whether a row makes controls: typed "dbedit", "dbmemo", "dbimage",
// "dbcombobox" of a field (a column of a list alone has none), chosen
// "dbedit" and "edit".
bool BuildsControl(const LayoutRow &row);
// The height of a row's control: memos and pictures by `height`, else `editHeight`.
int ControlHeight(const LayoutRow &row, int editHeight);

class RecordFlow
{
public:
    explicit RecordFlow(int panelWidth) : flow_(panelWidth) {}

    // Places a row that builds controls, with a label of `labelSize`.
    RecordPlacement place(const LayoutRow &row, QSize labelSize, int editHeight);
    // The label "成本单价" and the cost box after the fields.
    QPair<QRect, QRect> placeCostBox(QSize labelSize, int editHeight);

    QPoint cursor() const { return flow_.cursor(); }
    // The field panel's height: 25 below the last line.
    int panelHeight() const { return flow_.cursor().y() + 25; }

private:
    FieldFlow flow_;
};

// 780 on a screen 800 or more wide, else the screen's width less 10.
int RecordWindowWidth(int screenWidth);

struct RecordWindowSize {
    int panelHeight = 0; // the field panel's shown height
    int buttonTop = 0;   // of every bar button
    int windowHeight = 0;
    int contentHeight = 0; // what the panel scrolls over
};
// The sizes for a panel at `panelTop` whose fields need `fieldsHeight`, on a
// screen `screenHeight` high: at most the screen's height less 30, the
// panel scrolling over the rest (7 more at the foot when it does).
RecordWindowSize SizeRecordWindow(int panelTop, int fieldsHeight, int screenHeight);

// The `ord` of the first row with `beg`, the field focused first; -1 for none.
int FirstFocusOrd(const QList<LayoutRow> &rows);

} // namespace kalvo::client
