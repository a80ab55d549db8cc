#include "platform/report/report_page.h"

namespace kalvo::report {

const QList<PaperSize> &NamedPaperSizes()
{
    static const QList<PaperSize> sizes = {
        {QStringLiteral("A3"), 420, 297},      {QStringLiteral("A4"), 297, 210}, {QStringLiteral("A4Small"), 297, 210},
        {QStringLiteral("A5"), 210, 148},      {QStringLiteral("B4"), 354, 250}, {QStringLiteral("B5"), 257, 182},
    };
    return sizes;
}

std::optional<PaperSize> FindPaperSize(const QString &name)
{
    for (const PaperSize &size : NamedPaperSizes())
        if (size.name == name)
            return size;
    return std::nullopt;
}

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

double PrintableLength(const ReportPage &page)
{
    return PageLength(page.paper) - page.margins.top - page.margins.bottom;
}

bool MarginsAccepted(const Paper &paper, const Margins &margins)
{
    if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0)
        return false;
    return PageWidth(paper) - margins.left - margins.right > 0 && PageLength(paper) - margins.top - margins.bottom > 0;
}

} // namespace kalvo::report
