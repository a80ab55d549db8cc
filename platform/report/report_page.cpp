/*
 * Answers size questions about a page from its paper and margins, in millimetres. Sizes are stored
 * portrait, so the landscape swap happens in PageWidth and PageLength, and the printable sizes and
 * the margin check build on those two.
 */
#include "platform/report/report_page.h"

using namespace Qt::StringLiterals;

namespace kalvo::report {

const QList<PaperSize> &NamedPaperSizes()
{
    static const QList<PaperSize> sizes = {
        {u"A3"_s, 420, 297}, {u"A4"_s, 297, 210}, {u"A4Small"_s, 297, 210},
        {u"A5"_s, 210, 148}, {u"B4"_s, 354, 250}, {u"B5"_s, 257, 182},
    };
    return sizes;
}

std::optional<PaperSize> FindPaperSize(const QString &name)
{
    // The name must match exactly, case included: "a4" finds nothing.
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
    // A remainder of exactly 0 is refused too: on portrait A4, side margins of 105 each leave 210
    // - 105 - 105 = 0.
    return PageWidth(paper) - margins.left - margins.right > 0 && PageLength(paper) - margins.top - margins.bottom > 0;
}

} // namespace kalvo::report
