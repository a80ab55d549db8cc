#pragma once
// The cursor that lays the labelled fields of a layout out in lines, as the
// entry window's header and the record editor both place them: it starts at
// (7, 12); a label goes after the previous field, or at the start of a new
// line 30 pixels lower when the label and the room its field needs behind it
// would pass the panel's width. A row with a fixed left keeps it (and moves
// down a line when it lies more than 35 pixels left of the cursor); a fixed
// top is kept as it is. Controls stand 4 pixels above their label's line;
// fields are 35 pixels apart.

#include "client/shell/layout_row.h"

#include <QPoint>
#include <QRect>

namespace kalvo::client {

class FieldFlow
{
public:
    explicit FieldFlow(int width) : width_(width) {}

    // Places the label of `row`; `room` is what its field needs behind the
    // label. The cursor goes 3 pixels past the label, on its line.
    QRect placeLabel(const LayoutRow &row, QSize labelSize, int room);
    // Starts a new line unless `room` more pixels fit on this one.
    void breakUnlessRoom(int room);

    // Where a control of the current field goes: at the cursor, 4 above its line.
    QRect controlAt(QSize size, int shift = 0) const { return {QPoint(x_ + shift, y_ - 4), size}; }
    // Moves the cursor to the right edge of `rect`.
    void passRect(const QRect &rect) { x_ = rect.left() + rect.width(); }
    // Ends the field: the next one starts 35 pixels on.
    void endField();
    void moveDown(int pixels) { y_ += pixels; }

    QPoint cursor() const { return {x_, y_}; }
    void setCursor(QPoint cursor)
    {
        x_ = cursor.x();
        y_ = cursor.y();
    }

private:
    int width_;
    int x_ = 7;
    int y_ = 12;
};

} // namespace kalvo::client
