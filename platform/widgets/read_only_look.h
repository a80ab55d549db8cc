#pragma once
// Editors that take no typing are drawn on the window's ground instead of the
// white of a box that does: every line edit, memo and spin box of the
// application, whenever it is made or turns read-only or back.

#include <optional>

class QApplication;
class QWidget;

namespace kalvo::widgets {

// Whether an editor (line edit, memo, spin box) takes no typing; empty for a
// widget that is no editor of its own (the line edit inside a spin box or a
// combo box follows its owner).
std::optional<bool> EditorReadOnly(const QWidget &widget);

// Watches the application's editors for as long as it runs.
void UseReadOnlyLook(QApplication &application);

} // namespace kalvo::widgets
