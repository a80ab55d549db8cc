#include "client/query/drill/detail_kind.h"

#include "client/query/query_kinds.h"
#include "client/shell/detail_kinds.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

bool IsCustomerClass(const QString &partnerClass)
{
    return partnerClass.startsWith(u"/零售客户") || partnerClass.startsWith(u"/批发客户");
}

QString LedgerDetailKind(const QString &queryKind, const QString &partnerClass)
{
    if (queryKind == qkind::kAttendance)
        return dkind::kAttendanceDetail;
    if (queryKind == qkind::kStocktake)
        return dkind::kStocktakeDifferences;
    if (queryKind == qkind::kReceivables)
        return IsCustomerClass(partnerClass) ? dkind::kReceivableDetail : dkind::kPayableDetail;
    return DetailStem(queryKind) + u"明细查询"_s;
}

} // namespace kalvo::client
