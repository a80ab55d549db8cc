#pragma once
// Offscreen pictures of the client's windows and of its printed pages for
// people to look at: each lands as a PNG in the build folder's "screenshots".

#include <QString>

class QWidget;

namespace kalvo::test {

// Saves `widget` as `name` (".png"); a failure fails the test.
void SaveScreenshot(QWidget &widget, const QString &name);
// Saves `window` with the open pop-up `popup` drawn where it stands over it.
void SaveScreenshot(QWidget &window, QWidget &popup, const QString &name);
// Saves the first page of the PDF at `pdf` as `name` (".png"), rendered by pdftoppm at `dpi`.
void SavePdfScreenshot(const QString &pdf, const QString &name, int dpi = 60);

} // namespace kalvo::test
