#pragma once
// njc: the year-end close. The current balances of subjects, stock, partners
// and lending become the opening balances; "利润" and the income and expense
// subjects start from 0; "期初资本" takes the net assets read before anything
// changes; documents, months, the journal and the staff sign-ins are emptied
// and the set is back in its opening phase. All in one transaction, by the
// super user alone on the set.

#include <QString>
#include <QStringList>

namespace kalvo::server {

class Tglasses;

// No argument.
QString Njc(Tglasses &session, const QStringList &args);

} // namespace kalvo::server
