/*
 * Gathers the limit, stocktake and price actions under one call, all registered in the same
 * operations object.
 */
#include "client/query/actions/action_sections.h"

#include "client/query/actions/stock_sections.h"

namespace kalvo::client {

void InstallStockActions(QueryOperations &operations)
{
    InstallLimitActions(operations);
    InstallStocktakeActions(operations);
    InstallPriceActions(operations);
}

} // namespace kalvo::client
