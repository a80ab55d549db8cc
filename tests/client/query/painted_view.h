#pragma once
// Waits for a table view's paint instead of timing it: a view whose rows have
// one fixed height reads only the rows it shows, however many the grid holds.

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace kalvo::test {

// Scrolls `view` to its last row; true once the viewport was painted there.
inline bool PaintsAtTheBottom(QTableView &view)
{
    struct PaintSeen : QObject {
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
        bool painted = false;
    } seen;
    view.viewport()->installEventFilter(&seen);
    view.scrollToBottom();
    view.viewport()->update();
    const bool painted = QTest::qWaitFor([&seen] { return seen.painted; });
    view.viewport()->removeEventFilter(&seen);
    return painted;
}

} // namespace kalvo::test
