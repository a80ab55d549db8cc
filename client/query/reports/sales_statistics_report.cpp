#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunSalesStatisticsReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
