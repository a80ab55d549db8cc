#pragma once
// The natural size of a text label in millimetres, as the renderer draws it
// in the font given (stored names mapped to installed fonts), so builders can
// centre and stack labels before anything is drawn.

#include "platform/report/report_page.h"

#include <QSizeF>

namespace kalvo::report {

QSizeF NaturalSizeMm(const QString &text, const FontSpec &font);
// The size of `text` wrapped at `widthMm` as a memo item draws it (lines
// broken between words, and between the characters of Chinese text).
QSizeF WrappedSizeMm(const QString &text, const FontSpec &font, double widthMm);

} // namespace kalvo::report
