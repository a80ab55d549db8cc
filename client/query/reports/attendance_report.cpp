#include "client/query/reports/report_sections.h"

namespace kalvo::client {

void RunAttendanceReport(QueryWindow &, const QString &) {}

} // namespace kalvo::client
