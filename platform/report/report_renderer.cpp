/*
 * Splits a page's bands over sheets and paints them. Paginate works in millimetres without a
 * device: SheetFiller moves a position down the paper and records which band lies where and for
 * which row. DrawReport reads the paper length from the device, paginates, and passes the placed
 * bands to MmPainter, which scales them to dots. The device must be laid out before its length is
 * read, and its own margins are set to zero because the page's margins are added during placing
 * and drawing.
 */
#include "platform/report/report_renderer.h"

#include "platform/report/barcode.h"
#include "platform/report/report_fonts.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace kalvo::report {
namespace {

constexpr double kPenMm = 0.2;

bool TakesRoom(const Band &band)
{
    return band.height > 0;
}

// Fills sheets band by band, starting a sheet when the next band does not fit.
class SheetFiller
{
public:
    // limit_ is where the footer starts and the other bands must end: 297 mm paper with a 10 mm
    // bottom margin and an 8 mm footer gives 279. A negative footer height counts as 0, so it
    // can't push the limit down.
    SheetFiller(const ReportPage &page, double paperLength)
        : page_(page), limit_(paperLength - page.margins.bottom - std::max(page.pageFooter.height, 0.0))
    {
        startSheet();
    }

    // From now on every sheet starts with the column header.
    void startTable()
    {
        // The first sheet was started with this flag off, so its header is placed here, below the
        // title; later sheets get theirs from startSheet.
        withHeader_ = true;
        placeHeader();
    }

    void place(const Band &band, int row = -1)
    {
        if (!TakesRoom(band))
            return;
        // With the limit at 279, a 6 mm band at 274 would end at 280 and moves to a new sheet. The
        // tiny tolerance keeps rounding in the summed heights from pushing out a band that just
        // fits. A sheet without a body band takes the band whatever its height; otherwise one
        // taller than the paper would leave a sheet with no body behind it.
        if (y_ + band.height > limit_ + 1e-9 && hasBody_) {
            endSheet();
            startSheet();
        }
        // The sheet stores a pointer to the band, so the page must live as long as the sheets made
        // from it.
        sheet_.append({&band, y_, row});
        y_ += band.height;
        hasBody_ = true;
    }

    QList<Sheet> finish()
    {
        endSheet();
        return std::move(sheets_);
    }

private:
    void startSheet()
    {
        sheet_.clear();
        y_ = page_.margins.top;
        hasBody_ = false;
        if (withHeader_)
            placeHeader();
    }

    void placeHeader()
    {
        if (TakesRoom(page_.columnHeader)) {
            sheet_.append({&page_.columnHeader, y_, -1});
            y_ += page_.columnHeader.height;
        }
    }

    void endSheet()
    {
        // The footer goes at limit_ rather than at y_, so it stays at the bottom of a sheet that
        // is only partly filled.
        if (TakesRoom(page_.pageFooter))
            sheet_.append({&page_.pageFooter, limit_, -1});
        sheets_.append(sheet_);
    }

    const ReportPage &page_;
    double limit_;
    double y_ = 0;
    bool hasBody_ = false;
    bool withHeader_ = false;
    Sheet sheet_;
    QList<Sheet> sheets_;
};

// Millimetres on the device: positions from the paper's top-left corner.
class MmPainter
{
public:
    // One scale, taken from the horizontal resolution, serves both axes: at 1200 dpi a millimetre
    // is 1200 / 25.4, about 47.2 dots.
    MmPainter(QPainter &painter, const ReportPage &page, int pageNumber)
        : painter_(painter), page_(page), pageNumber_(pageNumber), dotsPerMm_(painter.device()->logicalDpiX() / 25.4)
    {}

    void drawBand(const PlacedBand &placed)
    {
        for (const ReportItem &item : placed.band->items)
            drawItem(item, *placed.band, placed.top, placed.row);
    }

private:
    QRectF rect(const ReportItem &item, double bandTop) const
    {
        // Only the left margin is added here; bandTop already contains the top margin, where
        // SheetFiller starts each sheet.
        return {(page_.margins.left + item.left) * dotsPerMm_, (bandTop + item.top) * dotsPerMm_,
                item.width * dotsPerMm_, item.height * dotsPerMm_};
    }

    QString value(const ReportItem &item, int row) const
    {
        // Bands outside the data rows carry row -1 and so have no value. An unknown column, or a
        // row with fewer cells than columns, gives an empty text as well.
        if (!page_.data || row < 0 || row >= page_.data->rows.size())
            return {};
        const qsizetype column = page_.data->columns.indexOf(item.field);
        return column < 0 ? QString() : page_.data->rows[row].value(column);
    }

    // Text is cut at the item's width when it has one; a single line is
    // never cut at its height.
    void drawText(QRectF area, const QString &text, int flags)
    {
        // An item without a width has nothing to cut at, so clipping is turned off for it. A
        // single line has its area raised to the font's height so that a low item doesn't cut the
        // letters.
        const int clip = area.width() > 0 ? 0 : Qt::TextDontClip;
        if (flags & Qt::TextSingleLine)
            area.setHeight(std::max(area.height(), painter_.fontMetrics().height() * 1.0));
        painter_.drawText(area, flags | clip | Qt::AlignLeft | Qt::AlignTop, text);
    }

    void drawShape(const ReportItem &item, QRectF area)
    {
        const double pen = kPenMm * dotsPerMm_;
        painter_.setPen(QPen(Qt::black, pen));
        painter_.setBrush(Qt::NoBrush);
        if (item.kind == ItemKind::HorizontalLine) {
            const double y = area.center().y();
            painter_.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
            return;
        }
        // The pen is centred on the outline, so half of its 0.2 mm would fall outside the item;
        // moving the frame in by 0.1 mm on each side keeps it within the bounds.
        if (item.insideFrame)
            area.adjust(pen / 2, pen / 2, -pen / 2, -pen / 2);
        painter_.drawRect(area);
    }

    void drawItem(const ReportItem &item, const Band &band, double bandTop, int row)
    {
        const QRectF area = rect(item, bandTop);
        painter_.setFont(ReportFont(item.font.value_or(band.font)));
        // Set again for each item, because a red data text or a shape before it leaves its own pen
        // in the painter.
        painter_.setPen(Qt::black);
        switch (item.kind) {
        case ItemKind::Label: drawText(area, item.text, Qt::TextSingleLine); break;
        case ItemKind::Memo: drawText(area, item.lines.join(u'\n'), Qt::TextWordWrap); break;
        case ItemKind::DataText:
            if (page_.data && page_.data->redRows.contains(row))
                painter_.setPen(Qt::red);
            drawText(area, value(item, row), Qt::TextSingleLine);
            break;
        case ItemKind::PageNumber: drawText(area, QString::number(pageNumber_), Qt::TextSingleLine); break;
        case ItemKind::Rectangle:
        case ItemKind::HorizontalLine: drawShape(item, area); break;
        case ItemKind::Barcode:
            DrawBarcode(painter_, area, item.barcode, item.field.isEmpty() ? item.text : value(item, row));
            break;
        }
    }

    QPainter &painter_;
    const ReportPage &page_;
    int pageNumber_;
    double dotsPerMm_;
};

} // namespace

QList<Sheet> Paginate(const ReportPage &page, double paperLength)
{
    SheetFiller filler(page, paperLength);
    filler.place(page.title);
    filler.startTable();
    // Missing data and empty data differ: without data the detail band is placed once with row -1,
    // with zero rows it isn't placed at all.
    if (!page.data) {
        filler.place(page.detail);
    } else {
        for (int row = 0; row < page.data->rows.size(); ++row)
            filler.place(page.detail, row);
    }
    filler.place(page.summary);
    return filler.finish();
}

QPageLayout PaperLayout(const ReportPage &page)
{
    // The size is given portrait and the orientation turns it. ExactMatch keeps a size that is
    // merely close to a standard one from being taken for it.
    const QPageSize size(QSizeF(page.paper.width, page.paper.length), QPageSize::Millimeter, page.paper.name,
                         QPageSize::ExactMatch);
    const auto orientation = page.paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

void ApplyPaper(QPagedPaintDevice &device, const ReportPage &page)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    // Full page mode puts the origin at the paper's corner, which the positions computed by
    // MmPainter start from.
    if (printer)
        printer->setFullPage(true);
    if (printer && page.paper.printerDefault) {
        printer->setPageOrientation(page.paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer->setPageMargins(QMarginsF(), QPageLayout::Millimeter);
        return;
    }
    device.setPageLayout(PaperLayout(page));
}

int DrawReport(QPainter &painter, QPagedPaintDevice &device, const ReportPage &page, bool newSheetFirst)
{
    if (newSheetFirst)
        ApplyPaper(device, page);
    // Taken from the device and not from page.paper, since a printer using its own paper may have
    // another length. The height follows the orientation: landscape A4 gives 210.
    const double paperLength = device.pageLayout().fullRect(QPageLayout::Millimeter).height();
    const QList<Sheet> sheets = Paginate(page, paperLength);
    for (int i = 0; i < sheets.size(); ++i) {
        // The painter already stands on a fresh sheet unless one precedes, so the first pass skips
        // newPage in that case. Page numbers start at 1 in each call.
        if (i > 0 || newSheetFirst)
            device.newPage();
        MmPainter mm(painter, page, i + 1);
        for (const PlacedBand &placed : sheets[i])
            mm.drawBand(placed);
    }
    return int(sheets.size());
}

} // namespace kalvo::report
