/*
 * Moves the balance of the header's partner and notes the move in the header. Both overloads
 * demand a partner, then go by its class: a supplier's balance follows what the shop owes, a
 * customer's runs the other way, and any other class moves nothing. The posting's direction
 * applies to the balance alone; the header columns are written by an audit and left as they are by
 * a reversal.
 */
#include "server/posting/partner_movement.h"

#include "server/transaction/refusal.h"

using namespace Qt::StringLiterals;

namespace kalvo::server::posting {
namespace {

Record &RequirePartner(Posting &posting, const QString &missingPartner)
{
    Record *partner = posting.partner();
    if (!partner)
        Refuse(missingPartner);
    return *partner;
}

// Moves the balance of a supplier or customer by `rise` (the other way on a reversal).
void MoveBalance(Posting &posting, Record &partner, PartnerClass kind, double rise)
{
    partner.add(kind == PartnerClass::Supplier ? u"yfmoney" : u"ysmoney", rise * posting.direction());
}

} // namespace

void RequireFittingPartner(Posting &posting)
{
    const Record *partner = posting.partner();
    if (!partner)
        return;
    const QString refusal =
        PartnerClassRefusal(KindNamed(posting.kind()), partner->text(u"name"), PartnerClassOf(partner->text(u"class")));
    if (!refusal.isEmpty())
        Refuse(refusal);
}

PartnerClass PartnerBalanceMovement(Posting &posting, double owed, const QString &missingPartner)
{
    Record &partner = RequirePartner(posting, missingPartner);
    const PartnerClass kind = PartnerClassOf(partner.text(u"class"));
    if (kind == PartnerClass::Other)
        return kind;
    const double rise = kind == PartnerClass::Supplier ? owed : -owed;
    MoveBalance(posting, partner, kind, rise);
    if (posting.isAudit()) {
        // A customer with `owed` 50 gives a rise of -50, so `decrease` gets 50. At 0 neither
        // column is written.
        if (rise > 0)
            posting.header().set(u"increase", rise);
        else if (rise < 0)
            posting.header().set(u"decrease", -rise);
    }
    return kind;
}

PartnerClass PartnerBalanceMovement(Posting &posting, double side, double amount, const QString &missingPartner)
{
    Record &partner = RequirePartner(posting, missingPartner);
    const PartnerClass kind = PartnerClassOf(partner.text(u"class"));
    if (kind == PartnerClass::Other)
        return kind;
    // The side alone picks the column: a supplier with side 1 and amount -30 falls by 30, and
    // `increase` gets -30.
    const double riseSide = kind == PartnerClass::Supplier ? side : -side;
    MoveBalance(posting, partner, kind, riseSide * amount);
    if (posting.isAudit())
        posting.header().set(riseSide > 0 ? u"increase" : u"decrease", amount);
    return kind;
}

} // namespace kalvo::server::posting
