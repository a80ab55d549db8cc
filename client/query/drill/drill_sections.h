#pragma once
// The families of drill-downs; drill_downs.cpp installs each.

namespace kalvo::client {

class QueryOperations;

// ShowLedgerDetail (with the running-balance ledgers) and ShowAccountStatement.
void InstallLedgerDrills(QueryOperations &operations);
// OpenRowDocument, OpenRowRecord, ShowCollectionDetail, ShowPurchaseChannels,
// ShowChart, CompareByMonth, CompareEquityByMonth, AnalyseSingleGoods,
// ShowGoodsByStore.
void InstallRowDrills(QueryOperations &operations);

} // namespace kalvo::client
