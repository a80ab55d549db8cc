#pragma once
// The partner ledger of 应收应付查询: a customer's receivable (应收明细查询) or
// a supplier's payable (应付明细查询), its balance before the period (the
// opening amount and the earlier documents' increases and decreases, summed
// on the server), then one row per document of the period with the running
// balance. A document settled on the spot (no increase, no decrease) shows
// its deal as the increase and the amount paid as the decrease, the other
// way round for a return; it is left out when zero balances are not shown.
// The partner's balance before a period is shared with the statement.

#include "client/query/drill/ledger_frame.h"

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

struct Partner {
    qint64 id = 0;
    QString name;
    QString partnerClass;
    bool customer = false;        // the class begins with "/零售客户" or "/批发客户"
    double openingReceivable = 0; // qcysmoney
    double openingPayable = 0;    // qcyfmoney
};

// The customer row of `id`; none when there is none.
std::optional<Partner> ReadPartner(ClientDataSet &set, qint64 id);

// The receivable (customer) or payable before the period.
double PartnerOpening(ClientDataSet &set, const Partner &partner, const LedgerPeriod &period);

// "往来客商", "此前应收余额", "此前应付余额" and the period.
ConditionContents PartnerContents(const Partner &partner, double opening, const LedgerPeriod &period);

QList<QVariantList> PartnerLedgerRows(const db::RowSet &documents, double opening, bool showZeroBalances);

Ledger PartnerLedger(ClientDataSet &set, const Partner &partner, const LedgerPeriod &period, bool showZeroBalances);

} // namespace kalvo::client
