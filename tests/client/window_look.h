#pragma once
// What a person sees wrong in a window, found in its widgets: visible buttons
// drawn over each other, captions wider than their controls, and read-only or
// disabled editors drawn like editable ones; and the item views' warnings
// on standard error (an editor handed between views wrongly).

#include <QStringList>
#include <QtGlobal>

class QWidget;

namespace kalvo::test {

// One line per fault, naming the window's title and the controls.
QStringList LookFaults(QWidget &window);

// Collects the item views' warnings while it lives.
class ItemViewWarnings
{
public:
    ItemViewWarnings();
    ~ItemViewWarnings();
    ItemViewWarnings(const ItemViewWarnings &) = delete;
    ItemViewWarnings &operator=(const ItemViewWarnings &) = delete;
    // What was collected since this collector began.
    static QStringList &seen();

private:
    QtMessageHandler previous_ = nullptr;
};

} // namespace kalvo::test
