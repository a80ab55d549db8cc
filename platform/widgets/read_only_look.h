#pragma once
// Editors that take no typing are drawn on the window's ground instead of the
// white of a box that does: every line edit, memo and spin box of the
// application, whenever it is made or turns read-only or back.

class QApplication;

namespace kalvo::widgets {

// Watches the application's editors for as long as it runs.
void UseReadOnlyLook(QApplication &application);

} // namespace kalvo::widgets
