/*
 * Measures text in millimetres before it is drawn. Both functions take font metrics against one
 * shared in-memory image, using the font mapping of the renderer, and convert dots to millimetres
 * by that image's resolution.
 */
#include "platform/report/text_metrics.h"

#include "platform/report/report_fonts.h"

#include <QFontMetricsF>
#include <QImage>

namespace kalvo::report {
namespace {

// Text is measured at the resolution PDFs are written at, so measured and
// drawn sizes agree.
const QImage &MeasuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage takes dots per metre: 1200 / 0.0254 rounds to 47244, which reads back as 1200
        // dpi, about 0.021 mm per dot.
        const int dotsPerMeter = qRound(1200 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QSizeF NaturalSizeMm(const QString &text, const FontSpec &font)
{
    const QImage &device = MeasuringDevice();
    const QFontMetricsF metrics(ReportFont(font), &device);
    const double mmPerDot = 25.4 / device.logicalDpiX();
    return {metrics.horizontalAdvance(text) * mmPerDot, metrics.height() * mmPerDot};
}

QSizeF WrappedSizeMm(const QString &text, const FontSpec &font, double widthMm)
{
    const QImage &device = MeasuringDevice();
    const QFontMetricsF metrics(ReportFont(font), &device);
    const double mmPerDot = 25.4 / device.logicalDpiX();
    // Only the width limits the text; a height of a million dots, some 21 metres, leaves room for
    // the wrapped lines.
    const QRectF room(0, 0, widthMm / mmPerDot, 1e6);
    const QRectF used = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return {used.width() * mmPerDot, used.height() * mmPerDot};
}

} // namespace kalvo::report
