/*
 * Fills the query window's operations with its actions by calling the stock, partner and document
 * installers in turn.
 */
#include "client/query/actions/query_actions.h"

#include "client/query/actions/action_sections.h"

namespace kalvo::client {

void InstallQueryActions(QueryOperations &operations)
{
    InstallStockActions(operations);
    InstallPartnerActions(operations);
    InstallDocumentActions(operations);
}

} // namespace kalvo::client
