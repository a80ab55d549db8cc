/*
 * Measures the texts of a built page in millimetres and reports those that collide or do not fit.
 * Labels and memos become rectangles, compared in pairs within one band; header captions are also
 * held against the frame around their left edge. Data values are compared with their item's width
 * alone. The checks append to one list, which stays empty when nothing is found.
 */
#include "tests/client/print/print_look.h"

#include "platform/report/text_metrics.h"

#include <QRectF>

using namespace Qt::StringLiterals;
using kalvo::report::Band;
using kalvo::report::ItemKind;
using kalvo::report::ReportItem;

namespace kalvo::test {
namespace {

// Texts that only touch are apart.
constexpr double kTouch = 0.05;

struct PrintedText {
    QString text;
    QRectF area; // millimetres, in the band
};

// The item's own font wins over the band's. The result refers into the arguments, so both must
// outlive its use.
const report::FontSpec &FontOf(const ReportItem &item, const Band &band)
{
    return item.font ? *item.font : band.font;
}

// A label as wide as its text; a memo as its lines wrapped at its width.
std::optional<PrintedText> TextOf(const ReportItem &item, const Band &band)
{
    if (item.kind == ItemKind::Label) {
        const QSizeF size = report::NaturalSizeMm(item.text, FontOf(item, band));
        // A positive width caps the measured one: a 40 mm text in a 25 mm label counts as 25 mm, a
        // 10 mm text as 10 mm. Zero or less sets no cap.
        const double width = item.width > 0 ? std::min(item.width, size.width()) : size.width();
        return PrintedText{item.text, QRectF(item.left, item.top, width, size.height())};
    }
    if (item.kind == ItemKind::Memo) {
        const QString text = item.lines.join(u'\n');
        const QSizeF size = report::WrappedSizeMm(text, FontOf(item, band), item.width);
        return PrintedText{text, QRectF(item.left, item.top, size.width(), size.height())};
    }
    return std::nullopt;
}

void OverlappingTexts(const QString &name, const Band &band, QStringList &faults)
{
    QList<PrintedText> texts;
    for (const ReportItem &item : band.items)
        if (const auto text = TextOf(item, band); text && !text->text.isEmpty())
            texts << *text;
    // Starting at i + 1 compares each pair once and no text with itself.
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype k = i + 1; k < texts.size(); ++k) {
            const QRectF both = texts[i].area.intersected(texts[k].area);
            // Both sides must exceed the tolerance, so two long lines that share only 0.03 mm of
            // height are not reported.
            if (both.width() > kTouch && both.height() > kTouch)
                faults << u"%1: \"%2\" over \"%3\""_s.arg(name, texts[i].text, texts[k].text);
        }
}

// The cell of a text: the frame of the header or detail row that holds its left.
std::optional<QRectF> CellOf(const Band &band, double left)
{
    for (const ReportItem &item : band.items)
        if (item.kind == ItemKind::Rectangle && item.left < left && left < item.left + item.width)
            return QRectF(item.left, item.top, item.width, item.height);
    return std::nullopt;
}

void CaptionsOutOfTheirCells(const Band &header, QStringList &faults)
{
    for (const ReportItem &item : header.items) {
        const auto text = TextOf(item, header);
        const auto cell = text ? CellOf(header, item.left) : std::nullopt;
        // The cell grows by the tolerance on each side: one from 10 to 30 mm accepts a caption
        // that ends at 30.05 mm. Captions without a frame are skipped.
        if (cell && !cell->adjusted(-kTouch, -kTouch, kTouch, kTouch).contains(text->area))
            faults << u"caption \"%1\" leaves its cell"_s.arg(text->text);
    }
}

void DataWiderThanTheirCells(const report::ReportPage &page, QStringList &faults)
{
    if (!page.data)
        return;
    for (const ReportItem &item : page.detail.items) {
        const qsizetype column = page.data->columns.indexOf(item.field);
        // Skips items that are not bound to a column of this page's data, and those without a
        // width to compare with.
        if (item.kind != ItemKind::DataText || column < 0 || item.width <= 0)
            continue;
        for (const QStringList &row : page.data->rows) {
            // A row shorter than the column index yields an empty string instead of an
            // out-of-range access.
            const QString value = row.value(column);
            if (report::NaturalSizeMm(value, FontOf(item, page.detail)).width() > item.width + kTouch)
                faults << u"\"%1\" is cut in its cell (%2 mm)"_s.arg(value).arg(item.width);
        }
    }
}

} // namespace

QStringList PrintLookFaults(const report::ReportPage &page)
{
    // Faults are listed by check, overlaps first. The detail band takes part only in the width
    // check.
    QStringList faults;
    OverlappingTexts(u"title"_s, page.title, faults);
    OverlappingTexts(u"header"_s, page.columnHeader, faults);
    OverlappingTexts(u"summary"_s, page.summary, faults);
    OverlappingTexts(u"footer"_s, page.pageFooter, faults);
    CaptionsOutOfTheirCells(page.columnHeader, faults);
    DataWiderThanTheirCells(page, faults);
    return faults;
}

} // namespace kalvo::test
