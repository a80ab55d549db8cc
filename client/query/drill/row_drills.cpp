#include "client/query/drill/drill_sections.h"

namespace kalvo::client {

void InstallRowDrills(QueryOperations &) {}

} // namespace kalvo::client
