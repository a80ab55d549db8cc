#include "platform/report/report_page.h"

namespace kalvo::report {

double PageWidth(const Paper &paper)
{
    return paper.landscape ? paper.length : paper.width;
}

double PageLength(const Paper &paper)
{
    return paper.landscape ? paper.width : paper.length;
}

double PrintableWidth(const ReportPage &page)
{
    return PageWidth(page.paper) - page.margins.left - page.margins.right;
}

} // namespace kalvo::report
