#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunProfitLossReport(QueryWindow &, const QString &) {}

void RunBalanceSheetReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
