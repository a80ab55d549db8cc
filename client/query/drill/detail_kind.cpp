/*
 * Chooses the detail kind by the query kind's ledger drill first and by its name only as the
 * fallback; the partner class is read for the receivables alone, so other kinds may leave it
 * empty.
 */
#include "client/query/drill/detail_kind.h"

#include "client/query/query_kinds.h"
#include "client/core/detail_kinds.h"
#include "common/partner_classes.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString LedgerDetailKind(const QString &queryKind, const QString &partnerClass)
{
    switch (QueryKindNamed(queryKind).ledger) {
    case LedgerDrill::SignIn: return dkind::kAttendanceDetail;
    case LedgerDrill::Stocktake: return dkind::kStocktakeDifferences;
    case LedgerDrill::Receivables:
        return IsCustomer(PartnerClassOf(partnerClass)) ? dkind::kReceivableDetail : dkind::kPayableDetail;
    default: return DetailStem(queryKind) + u"明细查询"_s;
    }
}

} // namespace kalvo::client
