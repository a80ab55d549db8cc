#pragma once
// The natural size of a text label in millimetres, as the renderer draws it
// in the font given (stored names mapped to installed fonts), so builders can
// centre and stack labels before anything is drawn.

#include "platform/report/report_page.h"

#include <QSizeF>

namespace kalvo::report {

QSizeF NaturalSizeMm(const QString &text, const FontSpec &font);

} // namespace kalvo::report
