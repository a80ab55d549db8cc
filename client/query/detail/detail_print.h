#pragma once
// "打印(&P)" of the detail window: its layout brought up to date with the
// condition strip, the totals and the grid's columns, the numbered rows
// copied into printtemp (hidden cost cells as their "..."), the print dialog
// shown, printtemp dropped.

#include <QString>

namespace kalvo::client {

class DetailContext;
class DetailView;

// The layout a detail kind prints on.
QString DetailPrintName(const QString &kind);

// Nothing when the last run gave no row.
void PrintDetail(DetailContext &context, DetailView &view);

} // namespace kalvo::client
