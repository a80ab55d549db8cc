#pragma once
// Where the header fields of the entry window stand, in the flow of
// client/shell/field_flow.h over the scroll box's width. The pass above the grids takes the rows
// not marked "下", the pass below those not marked "上", so a row marked
// neither is laid out twice.

#include "client/documents/entry_layout.h"
#include "client/shell/field_flow.h"

#include <QRect>
#include <optional>

namespace kalvo::client {

inline constexpr QSize kChooseButtonSize{30, 20};
inline constexpr QSize kDatePickerSize{20, 21};

struct FieldPlacement {
    QRect label;
    QRect control;
    std::optional<QRect> button; // the choose button
    std::optional<QRect> picker; // the date picker of "日期选择"
};

// Whether a header row makes controls at all.
bool MakesControl(const LayoutRow &row);
bool InPass(const LayoutRow &row, bool below);

class HeaderFlow
{
public:
    explicit HeaderFlow(int scrollWidth) : flow_(scrollWidth) {}

    // Places `row` (which must make a control) with a label of `labelSize`
    // and an edit `controlHeight` high, and moves the cursor past it.
    FieldPlacement place(const LayoutRow &row, QSize labelSize, int controlHeight, bool below);

    QPoint cursor() const { return flow_.cursor(); }
    void setCursor(QPoint cursor) { flow_.setCursor(cursor); }

private:
    bool wantsButton(const LayoutRow &row, bool below) const;

    FieldFlow flow_;
};

} // namespace kalvo::client
