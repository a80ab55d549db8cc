#pragma once
// The one renderer of report pages, for printer, PDF and preview alike: it
// splits a page's bands over sheets of paper and draws their items.

#include "platform/report/report_page.h"

#include <QList>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace kalvo::report {

// A band as it lies on one sheet: its top in millimetres from the paper's
// top edge and the data row it prints (-1: none).
struct PlacedBand {
    const Band *band = nullptr;
    double top = 0;
    int row = -1;
};

using Sheet = QList<PlacedBand>;

// The sheets `page` fills on paper `paperLength` mm long: the title band
// once on the first, the column header on every sheet, the detail band once
// per data row (once without data), the summary after the last row, the page
// footer at the bottom of every sheet. Bands of height 0 or less take no room.
QList<Sheet> Paginate(const ReportPage &page, double paperLength);

// The paper of `page` without device margins (the page's own margins are
// kept by the renderer).
QPageLayout PaperLayout(const ReportPage &page);

// Lays `device` out for `page`: its paper, or on a printer asked for its own
// paper the printer's current size; no device margins.
void ApplyPaper(QPagedPaintDevice &device, const ReportPage &page);

// Draws the sheets of `page` on `device` through `painter` (already begun on
// it, laid out by ApplyPaper); `newSheetFirst` when a sheet precedes, in
// which case the device is laid out for `page` before it.
int DrawReport(QPainter &painter, QPagedPaintDevice &device, const ReportPage &page, bool newSheetFirst);

} // namespace kalvo::report
