#pragma once
// xtcj: the system rebuild. Documents, months and the journal are emptied,
// the balances of stock, subjects, partners and lending go back to their
// opening values ("利润" and the income and expense subjects to 0), or with
// `pstring` exactly "true" every balance and opening to 0, and the set is
// back in its opening phase; the staff sign-ins stay. All in one
// transaction, by the super user alone on the set.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// Argument `pstring`: "true" zeroes the openings too.
QString Xtcj(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
