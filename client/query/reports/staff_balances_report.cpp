#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunStaffBalancesReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
