/*
 * Moves a cursor along the lines of a panel: placeLabel leaves it just behind the label, controlAt
 * and passRect in the header carry it over the field's controls, and endField adds the gap before
 * the next label.
 */
#include "client/shell/field_flow.h"

namespace kalvo::client {
namespace {

constexpr int kLeftMargin = 7;
constexpr int kLineStep = 30;
constexpr int kFieldGap = 35;

} // namespace

void FieldFlow::breakUnlessRoom(int room)
{
    if (x_ + room > width_) {
        x_ = kLeftMargin;
        y_ += kLineStep;
    }
}

QRect FieldFlow::placeLabel(const LayoutRow &row, QSize labelSize, int room)
{
    breakUnlessRoom(labelSize.width() + room);
    int left = x_;
    if (row.lft != 0) {
        left = row.lft;
        // With the cursor at 200, a fixed left of 150 goes down a line, because it is below 165,
        // while 170 stays on the line. After a break the cursor is at 7, so a positive left does
        // not move down twice.
        if (row.lft < x_ - kFieldGap)
            y_ += kLineStep;
    }
    const QRect label(QPoint(left, row.tp != 0 ? row.tp : y_), labelSize);
    x_ = label.left() + label.width() + 3;
    y_ = label.top();
    return label;
}

void FieldFlow::endField()
{
    x_ += kFieldGap;
}

} // namespace kalvo::client
