#pragma once
// Enter on the main keyboard or on the keypad: the key that moves on in the
// windows' fields, lists and grids.

#include <QEvent>
#include <QKeyEvent>

namespace kalvo::widgets {

inline bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key press of Enter.
inline bool IsEnterPress(const QEvent &event)
{
    return event.type() == QEvent::KeyPress && IsEnterKey(static_cast<const QKeyEvent &>(event).key());
}

} // namespace kalvo::widgets
