#include "client/query/detail/detail_actions.h"

namespace kalvo::client {

void ViewDocumentClick(DetailWindow &) {}
void ColumnSettingsClick(DetailWindow &) {}
void SortClick(DetailWindow &) {}
void LedgerClick(DetailWindow &) {}
void SetStoreLimitsClick(DetailWindow &) {}
void SetTotalLimitsClick(DetailWindow &) {}
void AutoStocktakeClick(DetailWindow &) {}
void PartnerRecordClick(DetailWindow &) {}
void ChartClick(DetailWindow &) {}

} // namespace kalvo::client
