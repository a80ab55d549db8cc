/*
 * Encodes a text with zint and paints the resulting vectors. BarcodeEncodable() and DrawBarcode()
 * pass the same two gates: TextFits() for length and digits, then Encode() for what zint itself
 * refuses. Drawing encodes twice: the first pass gives the symbol's natural size, from which the
 * scale and the bar height for the target rectangle follow, and the second makes the symbol that
 * is painted.
 */
#include "platform/report/barcode.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <memory>
#include <zint.h>

using namespace Qt::StringLiterals;

namespace kalvo::report {
namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

bool AllDigits(const QString &text)
{
    // ASCII digits only; QChar::isDigit() would also pass the digits of other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The length an EAN type takes; 0 for other types.
int EanLength(BarcodeType type)
{
    switch (type) {
    case BarcodeType::Ean8: return 8;
    case BarcodeType::Ean13: return 13;
    case BarcodeType::Code39: return 0;
    }
    return 0;
}

// The symbol of `text` encoded and laid out as vectors in units of one module
// (X), bars `barHeight` X high (0: zint's default); none when zint refuses
// the text.
Symbol Encode(BarcodeType type, const QByteArray &text, float barHeight)
{
    Symbol symbol(ZBarcode_Create());
    // The EANX_CHK symbology verifies the check digit instead of appending one, so a wrong last
    // digit is refused.
    symbol->symbology = type == BarcodeType::Code39 ? BARCODE_CODE39 : BARCODE_EANX_CHK;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    symbol->show_hrt = 1;
    symbol->height = barHeight;
    symbol->scale = 0.5f; // zint's vectors are 2 units per module at scale 1
    const auto *data = reinterpret_cast<const unsigned char *>(text.constData());
    // Results below ZINT_ERROR are warnings and still leave a symbol to draw.
    if (ZBarcode_Encode(symbol.get(), data, int(text.size())) >= ZINT_ERROR)
        return nullptr;
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        return nullptr;
    return symbol;
}

bool TextFits(BarcodeType type, const QString &text)
{
    const int length = EanLength(type);
    if (length == 0)
        return !text.isEmpty();
    return text.size() == length && AllDigits(text);
}

void DrawDigits(QPainter &painter, const zint_vector &vector, const QPointF &origin, double scale)
{
    const double dpi = painter.device()->logicalDpiY();
    for (const zint_vector_string *s = vector.strings; s; s = s->next) {
        QFont font(u"DejaVu Sans"_s);
        // fsize * scale is the text size in device units, and 72 / dpi turns it into points: 5 *
        // 20 at 1200 dpi gives 6 points.
        font.setPointSizeF(s->fsize * scale * 72 / dpi);
        painter.setFont(font);
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length);
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
        double x = origin.x() + s->x * scale;
        if (s->halign == 0)
            x -= width / 2;
        else if (s->halign == 2)
            x -= width;
        painter.drawText(QPointF(x, origin.y() + s->y * scale), text);
    }
}

} // namespace

bool BarcodeEncodable(BarcodeType type, const QString &text)
{
    // toLatin1() turns characters outside Latin-1 into "?", which Code 39 does not have, so zint
    // refuses them.
    return TextFits(type, text) && Encode(type, text.toLatin1(), 0) != nullptr;
}

bool DrawBarcode(QPainter &painter, const QRectF &rect, BarcodeType type, const QString &text)
{
    if (!TextFits(type, text) || rect.width() <= 0 || rect.height() <= 0)
        return false;
    const QByteArray data = text.toLatin1();
    Symbol symbol = Encode(type, data, 0);
    if (!symbol)
        return false;
    // Stretch the bars so the whole symbol, digits included, fills the height.
    const double scale = rect.width() / symbol->vector->width;
    // What the vector holds beyond the bars, such as the digits, keeps its height and the bars
    // take the rest. For a 200 by 100 rectangle, a vector 100 wide and 59 high and bars of 50, the
    // scale is 2 and the bars become 50 + (50 - 59) = 41.
    const float barHeight = symbol->height + float(rect.height() / scale - symbol->vector->height);
    // The floor of 1 keeps a flat rectangle from asking for 0, which would mean zint's default
    // height.
    symbol = Encode(type, data, std::max(barHeight, 1.0f));
    if (!symbol)
        return false;

    painter.save();
    // A pen would outline each bar, widening it and narrowing the gaps.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        painter.drawRect(
            QRectF(rect.left() + r->x * scale, rect.top() + r->y * scale, r->width * scale, r->height * scale));
    painter.setPen(Qt::black);
    DrawDigits(painter, *symbol->vector, rect.topLeft(), scale);
    painter.restore();
    return true;
}

} // namespace kalvo::report
