#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunDistributionReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
