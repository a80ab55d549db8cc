#pragma once
// Labels of document lines, one per piece: the lines' rows (goods columns
// and `sl`) become the rows of the label sheet, each line once for every
// row of labels its pieces fill.

#include "platform/report/report_page.h"

namespace kalvo::client {

class PrintTable;

// The quantity of a line's text: empty is 1, text that is no number 0.
double QuantityOf(const QString &quantity);
// Whole pieces of a quantity: decimals round up, none below 0.
int PiecesOf(double quantity);

// Each row of `lines` repeated ceiling(`sl` / `perRow`) times, in order;
// rows with no pieces are left out.
report::ReportData ExpandLabelRows(const report::ReportData &lines, int perRow);

// Makes `page` anew with the columns of `lines` and fills it with their expansion.
void FillLabelPage(PrintTable &page, const report::ReportData &lines, int perRow);

} // namespace kalvo::client
