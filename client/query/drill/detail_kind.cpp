#include "client/query/drill/detail_kind.h"

#include "client/query/query_kinds.h"
#include "client/shell/detail_kinds.h"
#include "common/partner_classes.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString LedgerDetailKind(const QString &queryKind, const QString &partnerClass)
{
    if (queryKind == qkind::kAttendance)
        return dkind::kAttendanceDetail;
    if (queryKind == qkind::kStocktake)
        return dkind::kStocktakeDifferences;
    if (queryKind == qkind::kReceivables)
        return IsCustomer(PartnerClassOf(partnerClass)) ? dkind::kReceivableDetail : dkind::kPayableDetail;
    return DetailStem(queryKind) + u"明细查询"_s;
}

} // namespace kalvo::client
