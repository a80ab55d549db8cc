#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunStockMovementReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
