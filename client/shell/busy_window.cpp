/*
 * Disables a window and pushes a wait cursor for the guard's lifetime; Qt stacks override cursors,
 * so the destructor pops one.
 */
#include "client/shell/busy_window.h"

#include <QGuiApplication>
#include <QWidget>

namespace kalvo::client {

BusyWindow::BusyWindow(QWidget &window) : window_(window)
{
    window_.setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyWindow::~BusyWindow()
{
    QGuiApplication::restoreOverrideCursor();
    window_.setEnabled(true);
}

} // namespace kalvo::client
