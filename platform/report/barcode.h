#pragma once
// Barcode symbols drawn by zint as vectors: Code 39, EAN-8 and EAN-13 with
// their human-readable digits, quiet zones inside the given width. A text a
// symbology cannot hold draws nothing, never another symbology.

#include "platform/report/report_page.h"

#include <QRectF>

class QPainter;

namespace kalvo::report {

// Whether `text` can be drawn as `type`: Code 39 characters; for EAN-8 and
// EAN-13 exactly 8 or 13 digits ending in their check digit.
bool BarcodeEncodable(BarcodeType type, const QString &text);

// Draws the symbol of `text` filling `rect` (device units); false, drawing
// nothing, when the text is not encodable.
bool DrawBarcode(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &text);

} // namespace kalvo::report
