#pragma once
// The settlement of a money document with a partner, after its lines' walk:
// the part of the lines' total not settled at once (`sfmoney`) is owed to
// the partner (a paying document) or by it (a receiving one), and the part
// settled at once moves the header's account.

#include "server/posting/subject_movement.h"

namespace kalvo::server::posting {

enum class SettlementForm { Paying, Receiving };

// 应付款 (paying) or 应收款 (receiving).
const QString &SettlementSubject(SettlementForm form);

// When `sfmoney` differs from `total`, owed = `total` - `sfmoney`: the partner moves by it (a paying
// document raises a supplier's `yfmoney` and lowers a customer's `ysmoney`, a receiving one the
// other way), with owed as it is in the header column fixed by the form and the class; and the
// settlement subject rises by owed, with the journal row `owedJournal` gives. When `sfmoney` is
// not 0 it moves the header's account (out when paying, in when receiving). An audit refuses a
// missing partner or account.
void PartnerSettlement(Posting &posting, SettlementForm form, double total, JournalRule owedJournal);

} // namespace kalvo::server::posting
