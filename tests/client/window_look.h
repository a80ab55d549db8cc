#pragma once
// What a person sees wrong in a window, found in its widgets: visible buttons
// drawn over each other, captions wider than their controls, and read-only or
// disabled editors drawn like editable ones.

#include <QStringList>

class QWidget;

namespace kalvo::test {

// One line per fault, naming the window's title and the controls.
QStringList LookFaults(QWidget &window);

} // namespace kalvo::test
