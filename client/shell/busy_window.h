#pragma once
// A long call under the hourglass: the window is disabled, so a second click
// cannot start the work again, and both come back when the guard goes, also
// after a failure.

class QWidget;

namespace kalvo::client {

class BusyWindow
{
public:
    explicit BusyWindow(QWidget &window);
    ~BusyWindow();
    BusyWindow(const BusyWindow &) = delete;
    BusyWindow &operator=(const BusyWindow &) = delete;

private:
    QWidget &window_;
};

} // namespace kalvo::client
