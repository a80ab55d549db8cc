#pragma once
// The common tab's condition panel without widgets: where each control of the
// condition rows goes (labels, edits, selector buttons, date pickers, check
// boxes and radio buttons flowing left to right and wrapping into lines), and
// the value each starts with. The window makes the widgets at these places;
// the command-line reports read the same start values.

#include "client/query/readset_rows.h"

#include <QList>
#include <QString>
#include <functional>

namespace kalvo::client {

enum class ConditionControlKind { Label, Edit, SelectorButton, DatePicker, CheckBox, RadioButton };

struct ConditionControl {
    ConditionControlKind kind = ConditionControlKind::Label;
    qsizetype row = 0; // index into the condition rows
    int left = 0;
    int top = 0;
    int width = 0;  // 0: the label's own width
    int height = 0; // 0: the control's own height
    int tag = 0;    // the row's `ord`; 0 for a label
    bool operator==(const ConditionControl &) const = default;
};

inline constexpr int kSelectorButtonWidth = 30;
inline constexpr int kSelectorButtonHeight = 20;
inline constexpr int kDatePickerWidth = 22;
inline constexpr int kDatePickerHeight = 20;

// The controls of `rows` in creation order (label, edit, then its selector
// button or date picker) on a panel `panelWidth` wide; `labelWidth` measures
// a caption. A row of another `wobject` gets none.
QList<ConditionControl> LayOutConditions(const QList<ReadsetRow> &rows, int panelWidth,
                                         const std::function<int(const QString &)> &labelWidth);

// The text an edit of `row` starts with: "上一次的值" the last value,
// "当前日期" the business date, any other default as it stands.
QString ConditionStartText(const ReadsetRow &row, const QString &workDate);
// Whether a check box or radio button of `row` starts checked.
bool ConditionStartsChecked(const ReadsetRow &row);

} // namespace kalvo::client
