#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunFollowUpReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
