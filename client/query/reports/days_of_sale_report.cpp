#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunDaysOfSaleReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
