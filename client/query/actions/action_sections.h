#pragma once
// The families of the query window's actions; query_actions.cpp installs
// each.

namespace kalvo::client {

class QueryOperations;

// Stock limits, stocktake and goods prices.
void InstallStockActions(QueryOperations &operations);
// Partner terms and receivables, bulk SMS.
void InstallPartnerActions(QueryOperations &operations);
// Document corrections, drafts and automatic documents.
void InstallDocumentActions(QueryOperations &operations);

} // namespace kalvo::client
