#pragma once
// The handlers of the detail window's buttons, on a DetailWindow. Those on
// the current row do nothing on a row without key (an empty first cell).
// The print button is PrintDetail (client/query/detail/detail_print.h).

namespace kalvo::client {

class DetailWindow;

void ViewDocumentClick(DetailWindow &window);   // "查看凭证(&S)"
void ColumnSettingsClick(DetailWindow &window); // "显示设置(&X)"
void SortClick(DetailWindow &window);           // "排序(&P)"
void LedgerClick(DetailWindow &window);         // "明细帐(&D)"
void SetStoreLimitsClick(DetailWindow &window); // "设置库存上下限(&S)"
void SetTotalLimitsClick(DetailWindow &window); // "设置为合计值(&H)"
void AutoStocktakeClick(DetailWindow &window);  // "自动盘盈盘亏(&V)"
void PartnerRecordClick(DetailWindow &window);  // "详细资料(&S)"
void ChartClick(DetailWindow &window);          // "图形表示(&T)"

} // namespace kalvo::client
