#pragma once
// "打印(&P)" of the detail window: its layout brought up to date with the
// condition strip, the totals and the grid's columns, the numbered rows
// copied into printtemp, the print dialog shown, printtemp dropped.

namespace kalvo::client {

class DetailWindow;

void PrintDetail(DetailWindow &window);

} // namespace kalvo::client
