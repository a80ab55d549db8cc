#include "server/posting/partner_movement.h"

#include "server/posting/refusal.h"

namespace kalvo::server::posting {

PartnerClass ClassOf(const QString &classPath)
{
    if (classPath.startsWith(QStringLiteral("/供货商")))
        return PartnerClass::Supplier;
    if (classPath.startsWith(QStringLiteral("/零售客户")) || classPath.startsWith(QStringLiteral("/批发客户")))
        return PartnerClass::Customer;
    return PartnerClass::Other;
}

PartnerClass PartnerBalanceMovement(Posting &posting, double owed, const QString &missingPartner)
{
    Record *partner = posting.partner();
    if (!partner)
        Refuse(missingPartner);
    const PartnerClass kind = ClassOf(partner->text(u"class"));
    if (kind == PartnerClass::Other)
        return kind;
    const double change = (kind == PartnerClass::Supplier ? owed : -owed) * posting.direction();
    partner->add(kind == PartnerClass::Supplier ? u"yfmoney" : u"ysmoney", change);
    if (posting.isAudit()) {
        if (change > 0)
            posting.header().set(u"increase", change);
        else if (change < 0)
            posting.header().set(u"decrease", -change);
    }
    return kind;
}

} // namespace kalvo::server::posting
