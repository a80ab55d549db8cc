#pragma once
// The handlers of the detail window's buttons, on its client and view. Those on
// the current row do nothing on a row without key (an empty first cell).
// The print button is PrintDetail (client/query/detail/detail_print.h).

namespace kalvo::client {

class DetailContext;
class DetailView;

void ViewDocumentClick(DetailContext &context, DetailView &view);   // "查看凭证(&S)"
void ColumnSettingsClick(DetailContext &context, DetailView &view); // "显示设置(&X)"
void SortClick(DetailContext &context, DetailView &view);           // "排序(&P)"
void LedgerClick(DetailContext &context, DetailView &view);         // "明细帐(&D)"
void SetStoreLimitsClick(DetailContext &context, DetailView &view); // "设置库存上下限(&S)"
void SetTotalLimitsClick(DetailContext &context, DetailView &view); // "设置为合计值(&H)"
void AutoStocktakeClick(DetailContext &context, DetailView &view);  // "自动盘盈盘亏(&V)"
void PartnerRecordClick(DetailContext &context, DetailView &view);  // "详细资料(&S)"
void ChartClick(DetailContext &context, DetailView &view);          // "图形表示(&T)"

} // namespace kalvo::client
