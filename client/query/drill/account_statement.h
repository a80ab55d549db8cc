#pragma once
// The account statement of 应收应付查询 ("往来对帐"): a partner's balance
// before the period, then every goods line of each document that changed the
// balance in the period, the gap between the lines and the document's deal
// (a row only when it reaches half a cent) and the amount paid on it, each
// with the running balance. A goods document moves the balance by its deal
// less what was paid; a return shows its quantities and amounts negated. A
// document of another kind (a 收款单) books its increase and decrease once,
// on its first row.

#include "client/query/drill/ledger_frame.h"

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

struct Partner;

// 应收对帐查询 for a customer, 应付对帐查询 otherwise.
QString StatementKind(const Partner &partner);

QString StatementLinesSql(const Partner &partner, const LedgerPeriod &period);
// The readtemp rows of the lines read, from `opening` on.
QList<QVariantList> StatementRows(const db::RowSet &lines, double opening, bool receivable);

Ledger AccountStatement(ClientDataSet &set, const Partner &partner, const LedgerPeriod &period);

} // namespace kalvo::client
