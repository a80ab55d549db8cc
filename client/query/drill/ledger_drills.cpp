#include "client/query/drill/drill_sections.h"

namespace kalvo::client {

void InstallLedgerDrills(QueryOperations &) {}

} // namespace kalvo::client
