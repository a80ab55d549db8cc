#include "client/query/drill/detail_kind.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

bool IsCustomerClass(const QString &partnerClass)
{
    return partnerClass.startsWith(u"/零售客户") || partnerClass.startsWith(u"/批发客户");
}

QString LedgerDetailKind(const QString &queryKind, const QString &partnerClass)
{
    if (queryKind == u"迟到早退查询")
        return u"职员签到明细查询"_s;
    if (queryKind == u"库存盘点")
        return u"盘盈盘亏"_s;
    if (queryKind == u"应收应付查询")
        return IsCustomerClass(partnerClass) ? u"应收明细查询"_s : u"应付明细查询"_s;
    const QString stem = queryKind == u"进销存变动表" ? queryKind : queryKind.chopped(2);
    return stem + u"明细查询"_s;
}

} // namespace kalvo::client
