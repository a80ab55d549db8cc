#include "client/core/partner_entry.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

QString PartnerEntryName(const QString &partnerClass)
{
    QString entryName;
    for (const QString &kind : {u"零售客户"_s, u"批发客户"_s, u"供货商"_s})
        if (partnerClass.contains(kind))
            entryName = kind + u"录入"_s;
    return entryName;
}

} // namespace kalvo::client
