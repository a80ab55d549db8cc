#pragma once
// The posting step on a trading partner's balance: what the shop owes a
// supplier (`yfmoney`) or what a customer owes the shop (`ysmoney`), chosen
// by the class path the partner belongs to.

#include "common/partner_classes.h"
#include "server/posting/posting.h"

namespace kalvo::server::posting {

// Refuses the audit of a document whose partner is of a class its kind does not fit
// (common/partner_classes.h), naming the partner; a document without a partner passes.
void RequireFittingPartner(Posting &posting);

// Moves the header's partner by `owed`, the change of what the shop owes it: a supplier's
// `yfmoney` rises by it, a customer's `ysmoney` falls by it; a reversal moves the other way.
// An audit records the balance's rise in the header's `increase` or its fall in `decrease`.
// A missing partner refuses with `missingPartner`. Answers the partner's class.
PartnerClass PartnerBalanceMovement(Posting &posting, double owed, const QString &missingPartner);

// The same movement by `side` * `amount` (`side` +1 or -1), recorded in a column fixed by the kind
// and the class: an audit writes `amount` as it is, also when negative, into `increase` when a
// positive amount would raise the balance (a supplier with `side` +1, a customer with -1) and into
// `decrease` otherwise, so that the header always shows the document's own amount.
PartnerClass PartnerBalanceMovement(Posting &posting, double side, double amount, const QString &missingPartner);

} // namespace kalvo::server::posting
