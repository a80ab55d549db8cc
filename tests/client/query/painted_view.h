#pragma once
// Waits for a table view's paint instead of timing it: a view whose rows have
// one fixed height reads only the rows it shows, however many the grid holds.

#include "tests/support/patience.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace kalvo::test {

// Scrolls `view` to its last row once it has been painted as it opened;
// true once the viewport was painted there too.
inline bool PaintsAtTheBottom(QTableView &view)
{
    struct PaintSeen : QObject {
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
        bool waitForPaint(QWidget &viewport)
        {
            painted = false;
            viewport.update();
            return QTest::qWaitFor([this] { return painted; }, kPatienceMs);
        }
        bool painted = false;
    } seen;
    view.viewport()->installEventFilter(&seen);
    const bool opened = seen.waitForPaint(*view.viewport());
    view.scrollToBottom();
    const bool painted = opened && seen.waitForPaint(*view.viewport());
    view.viewport()->removeEventFilter(&seen);
    return painted;
}

} // namespace kalvo::test
