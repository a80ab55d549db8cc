#pragma once
// The subject ledger of the six finance kinds: a subject, or a subject class
// with every subject below it (a key "类别" + path), its balance before the
// period (opening amount and the earlier movements, summed on the server),
// then its movements of the period in date and document order with the
// running balance. Increases and decreases count as stored, whatever the
// subject's class.

#include "client/query/drill/ledger_frame.h"

#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

// The subject condition of a key; none when it is neither a class key nor a whole number.
std::optional<QString> SubjectCondition(const QString &key);

// The readtemp rows of the movements read, from `opening` on.
QList<QVariantList> SubjectLedgerRows(const db::RowSet &movements, double opening);

Ledger SubjectLedger(ClientDataSet &set, const QString &key, const LedgerPeriod &period);

} // namespace kalvo::client
