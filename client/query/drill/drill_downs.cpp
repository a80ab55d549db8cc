/*
 * Passes one operations object to both installers, each of which registers its own family.
 */
#include "client/query/drill/drill_downs.h"

#include "client/query/drill/drill_sections.h"

namespace kalvo::client {

void InstallDrillDowns(QueryOperations &operations)
{
    InstallLedgerDrills(operations);
    InstallRowDrills(operations);
}

} // namespace kalvo::client
