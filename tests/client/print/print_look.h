#pragma once
// What a reader sees wrong on a printed page, found in the page as built:
// texts printed over each other within a band, column captions that leave
// their cells, and data texts wider than their cells.

#include "platform/report/report_page.h"

#include <QStringList>

namespace kalvo::test {

// One line per fault, naming the band and the texts.
QStringList PrintLookFaults(const report::ReportPage &page);

} // namespace kalvo::test
