#pragma once
// The ledger drill-downs of the query window: "明细帐" (ShowLedgerDetail:
// the detail kind of the row with its conditions handed over, a condition
// for the server or, for the ledger kinds, a running-balance ledger in
// readtemp) and "往来对帐" of 应收应付查询 (ShowAccountStatement).

#include "client/query/drill/ledger_frame.h"

namespace kalvo::client {

class QueryContext;
class QueryView;

void ShowLedgerDetail(QueryContext &context, QueryView &view);
void ShowAccountStatement(QueryContext &context, QueryView &view);

// Writes the ledger's condition contents and readtemp, shows the detail
// window on it, and drops readtemp afterwards unless `keepReadTemp`.
void ShowLedger(QueryContext &context, const QString &detailKind, const Ledger &ledger, bool keepReadTemp = false);

// The detail window on `detailKind` with `detailWhere`.
void OpenDetailWindow(QueryContext &context, const QString &detailKind, const QString &detailWhere);

} // namespace kalvo::client
